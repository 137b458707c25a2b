// The exact forms, each line a tree written by the textbook printer of
// forms/expr: a leading factor of 1 is left out and −1 is a bare minus, a
// fraction factor gets a middle dot, x − 0 is x, and a term + 0 is dropped.

#include "forms/text/exact_forms.hpp"

#include "analysis/exact_zeros.hpp"
#include "forms/expr/expr.hpp"

void append_exact_forms(std::string& out, const Pass& pass) {
    const Function& f = pass.f();
    const Eigenschaften& e = pass.e();
    // Each value is one leaf, converted to decimal once however often it
    // appears; the vertex takes the report's texts.
    Expr ex;
    const Expr::Id a = ex.number(f.a);
    const Expr::Id sx = ex.number(e.sx, pass.sx_text());
    const Expr::Id sy = ex.number(e.sy, pass.sy_text());
    const Expr::Id vertex_square = ex.product({a, ex.square(ex.x_minus(sx))});

    out += "Exakte Formen:\nScheitelpunktform: f(x) = ";
    ex.append(out, sgn(e.sy) != 0 ? ex.sum({vertex_square, sy}) : vertex_square);

    out += "\nDiskriminante: D = b² - 4ac = ";
    ex.append(out, ex.number(pass.discriminant()));
    out += '\n';

    const ExactZeros& zeros = pass.exact_zeros();
    // The zeros, and the factored form where they are rational.
    Expr::Id factored = Expr::kNone;
    switch (zeros.kind) {
        case ZeroKind::none:
            out += "Nullstellen: keine reellen (D < 0)\n";
            break;
        case ZeroKind::double_zero:
            out += "Doppelte Nullstelle: x = ";
            ex.append(out, sx);
            factored = vertex_square;
            break;
        case ZeroKind::rational_pair: {
            const Expr::Id x1 = ex.number(zeros.x1);
            const Expr::Id x2 = ex.number(zeros.x2);
            out += "Nullstellen: x1 = ";
            ex.append(out, x1);
            out += " x2 = ";
            ex.append(out, x2);
            // The factor x of a zero at 0 comes first.
            const bool swap = sgn(zeros.x2) == 0;
            factored = ex.product({a, ex.x_minus(swap ? x2 : x1), ex.x_minus(swap ? x1 : x2)});
            break;
        }
        case ZeroKind::irrational_pair:
            out += "Nullstellen: x = ";
            ex.append(out, ex.plus_minus(sgn(e.sx) != 0 ? sx : Expr::kNone,
                                         ex.root_term(zeros.r, zeros.m)));
            out += '\n';
            break;
    }
    if (factored != Expr::kNone) {
        out += "\nLinearfaktorform: f(x) = ";
        ex.append(out, factored);
        out += '\n';
    }

    out += "Schnittpunkt mit der y-Achse: Sy( 0 | ";
    ex.append(out, ex.number(f.c));
    out += sgn(f.a) > 0 ? " )\nWertebereich: W = [ " : " )\nWertebereich: W = ( -∞ ; ";
    ex.append(out, sy);
    out += sgn(f.a) > 0 ? " ; +∞ )\n\n" : " ]\n\n";
}
