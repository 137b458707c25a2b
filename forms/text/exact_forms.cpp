// The exact forms, each line a tree written by the textbook printer of
// forms/expr: a leading factor of 1 is left out and −1 is a bare minus, a
// fraction factor gets a middle dot, x − 0 is x, and a term + 0 is dropped.

#include "forms/text/exact_forms.hpp"

#include <string_view>

#include "analysis/exact_zeros.hpp"

Rational zero_radicand(const ExactZeros& zeros) {
    // The one place that reads the integer under the root.
    return zeros.m;
}

Expr::Id zero_root_term(Expr& ex, const ExactZeros& zeros) {
    return ex.root_term(zeros.r, zero_radicand(zeros));
}

std::string exact_forms(const Rational& a, const Rational& c, const Eigenschaften& e) {
    std::string block;
    block.reserve(512);  // the whole block of everyday entries
    {
        TextOut out(block);
        out.put("Exakte Formen:\n");
        // Each value is one leaf, written to text once however often it
        // appears: for huge entries the conversion to decimal is the block's
        // largest cost.
        // The nodes' memory serves every call; the texts are dropped at the end,
        // so that huge entries leave nothing large behind.
        static Expr ex;
        ex.clear();
        const Expr::Id a_leaf = ex.number(a);
        const Expr::Id sx = ex.number(e.sx);
        const Expr::Id sy = ex.number(e.sy);
        const Expr::Id vertex_square = ex.product({a_leaf, ex.square(ex.x_minus(sx))});

        out.put("Scheitelpunktform: f(x) = ");
        ex.append(out, sgn(e.sy) != 0 ? ex.sum({vertex_square, sy}) : vertex_square);
        out.put('\n');

        const Rational d = discriminant(a, e.sy);
        out.put("Diskriminante: D = b² - 4ac = ");
        ex.append(out, ex.number(d));
        out.put('\n');

        const ExactZeros zeros = exact_zeros(a, e.sx, d);
        switch (zeros.kind) {
            case ZeroKind::none:
                out.put("Nullstellen: keine reellen (D < 0)\n");
                break;
            case ZeroKind::double_zero:
                out.put("Doppelte Nullstelle: x = ");
                ex.append(out, sx);
                out.put("\nLinearfaktorform: f(x) = ");
                ex.append(out, vertex_square);
                out.put('\n');
                break;
            case ZeroKind::rational_pair: {
                const Expr::Id x1 = ex.number(zeros.x1);
                const Expr::Id x2 = ex.number(zeros.x2);
                out.put("Nullstellen: x1 = ");
                ex.append(out, x1);
                out.put(" x2 = ");
                ex.append(out, x2);
                // The factor x of a zero at 0 comes first.
                const bool swap = sgn(zeros.x2) == 0;
                out.put("\nLinearfaktorform: f(x) = ");
                ex.append(out, ex.product({a_leaf, ex.x_minus(swap ? x2 : x1),
                                           ex.x_minus(swap ? x1 : x2)}));
                out.put('\n');
                break;
            }
            case ZeroKind::irrational_pair:
                out.put("Nullstellen: x = ");
                ex.append(out, ex.plus_minus(sgn(e.sx) != 0 ? sx : Expr::kNone,
                                             zero_root_term(ex, zeros)));
                out.put('\n');
                break;
        }

        out.put("Schnittpunkt mit der y-Achse: Sy( 0 | ");
        ex.append(out, ex.number(c));
        out.put(" )\n");
        out.put(
            std::string_view(sgn(a) > 0 ? "Wertebereich: W = [ " : "Wertebereich: W = ( -∞ ; "));
        ex.append(out, sy);
        out.put(std::string_view(sgn(a) > 0 ? " ; +∞ )\n" : " ]\n"));
        out.put('\n');
        ex.clear();
    }
    return block;
}

void append_exact_forms(std::string& out, const Pass& pass) {
    out += exact_forms(pass.f().a, pass.f().c, pass.e());
}
