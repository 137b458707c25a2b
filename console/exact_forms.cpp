// The exact forms, written the way a textbook writes them: a leading factor
// of 1 is left out and −1 is a bare minus, a fraction factor gets a middle
// dot, x − 0 is x, and a term + 0 is dropped. Every number goes straight
// into the block's text.

#include "console/exact_forms.hpp"

#include <string_view>

#include "analysis/exact_roots.hpp"

namespace {

// z ≥ 0 in decimal.
void append_integer(std::string& out, const mpz_class& z) {
    const std::size_t at = out.size();
    out.resize(at + mpz_sizeinbase(z.get_mpz_t(), 10) + 1);  // exact or one too many
    mpz_get_str(out.data() + at, 10, z.get_mpz_t());
    out.resize(at + std::char_traits<char>::length(out.data() + at));
}

// The text of |q|.
void append_magnitude(std::string& out, const Rational& q) {
    const std::size_t at = out.size();
    append_text(out, q);
    if (out[at] == '-') out.erase(at, 1);
}

// The factor a before a bracket or x: "" for 1, "-" for −1, "2", "1/2·".
void append_leading_factor(std::string& out, const Rational& a) {
    if (a == 1) return;
    if (a == -1) {
        out += '-';
        return;
    }
    const std::size_t at = out.size();
    append_text(out, a);
    if (out.find('/', at) != std::string::npos) out += "·";
}

// x − v: "x" for v = 0, else "(x - |v|)" or "(x + |v|)".
void append_linear(std::string& out, const Rational& v) {
    if (sgn(v) == 0) {
        out += 'x';
        return;
    }
    out += sgn(v) > 0 ? "(x - " : "(x + ";
    append_magnitude(out, v);
    out += ')';
}

// a(x − sx)², the vertex form without its sy term and the factored form of a
// double zero.
void append_square(std::string& out, const Rational& a, const Rational& sx) {
    append_leading_factor(out, a);
    append_linear(out, sx);
    out += "²";
}

// r·√m as a textbook writes it, for r = u/v > 0: √17/4, 3√17/4, 2√5, √2.
void append_root_term(std::string& out, const Rational& r, const mpz_class& m) {
    std::string text;
    append_text(text, r);
    const std::string_view r_text = text;
    const std::size_t slash = r_text.find('/');
    if (r_text.substr(0, slash) != "1") out += r_text.substr(0, slash);
    out += "√";
    append_integer(out, m);
    if (slash != std::string_view::npos) out += r_text.substr(slash);
}

void append_zeros(std::string& out, const ExactZeros& zeros, const Rational& sx) {
    switch (zeros.kind) {
        case ZeroKind::none:
            out += "Nullstellen: keine reellen (D < 0)\n";
            return;
        case ZeroKind::double_zero:
            out += "Doppelte Nullstelle: x = ";
            append_text(out, sx);
            break;
        case ZeroKind::rational_pair:
            out += "Nullstellen: x1 = ";
            append_text(out, zeros.x1);
            out += " x2 = ";
            append_text(out, zeros.x2);
            break;
        case ZeroKind::irrational_pair:
            out += "Nullstellen: x = ";
            // ±√2 alone, and -3/4 ± √17/4 as a sum.
            if (sgn(sx) != 0) {
                append_text(out, sx);
                out += " ± ";
            } else {
                out += "±";
            }
            append_root_term(out, zeros.r, zeros.m);
            break;
    }
    out += '\n';
}

// a(x − x1)(x − x2) for rational zeros, with the factor x first when a zero
// is 0.
void append_factored(std::string& out, const Rational& a, const ExactZeros& zeros) {
    out += "Linearfaktorform: f(x) = ";
    append_leading_factor(out, a);
    const bool swap = sgn(zeros.x2) == 0;
    append_linear(out, swap ? zeros.x2 : zeros.x1);
    append_linear(out, swap ? zeros.x1 : zeros.x2);
    out += '\n';
}

}  // namespace

std::string exact_forms(const Rational& a, const Rational& c, const Eigenschaften& e) {
    std::string out;
    out.reserve(512);  // the whole block of everyday entries
    out += "Exakte Formen:\n";

    out += "Scheitelpunktform: f(x) = ";
    append_square(out, a, e.sx);
    if (sgn(e.sy) != 0) {
        out += sgn(e.sy) > 0 ? " + " : " - ";
        append_magnitude(out, e.sy);
    }
    out += '\n';

    const Rational d = discriminant(a, e.sy);
    out += "Diskriminante: D = b² - 4ac = ";
    append_text(out, d);
    out += '\n';

    const ExactZeros zeros = exact_zeros(a, e.sx, d);
    append_zeros(out, zeros, e.sx);
    if (zeros.kind == ZeroKind::double_zero) {
        out += "Linearfaktorform: f(x) = ";
        append_square(out, a, e.sx);
        out += '\n';
    } else if (zeros.kind == ZeroKind::rational_pair) {
        append_factored(out, a, zeros);
    }

    out += "Schnittpunkt mit der y-Achse: Sy( 0 | ";
    append_text(out, c);
    out += " )\n";
    out += sgn(a) > 0 ? "Wertebereich: W = [ " : "Wertebereich: W = ( -∞ ; ";
    append_text(out, e.sy);
    out += sgn(a) > 0 ? " ; +∞ )\n" : " ]\n";
    out += '\n';
    return out;
}
