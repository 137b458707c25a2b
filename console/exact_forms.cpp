// The exact forms, written the way a textbook writes them: a leading factor
// of 1 is left out and −1 is a bare minus, a fraction factor gets a middle
// dot, x − 0 is x, and a term + 0 is dropped.

#include "console/exact_forms.hpp"

#include <string_view>

#include "analysis/exact_roots.hpp"
#include "console/report.hpp"

namespace {

void append_integer(std::string& out, const mpz_class& z) {
    const std::size_t at = out.size();
    out.resize(at + mpz_sizeinbase(z.get_mpz_t(), 10) + 2);  // exact or one too many, and a sign
    mpz_get_str(out.data() + at, 10, z.get_mpz_t());
    out.resize(at + std::char_traits<char>::length(out.data() + at));
}

// f in the text form of format_rational.
void append_fraction(std::string& out, const Fraction& f) {
    append_integer(out, f.num);
    if (f.den != 1) {
        out += '/';
        append_integer(out, f.den);
    }
}

// text without its sign.
std::string_view magnitude(std::string_view text) {
    return text.substr(text[0] == '-' ? 1 : 0);
}

// The factor a before a bracket or x: "" for 1, "-" for −1, "2", "1/2·".
std::string leading_factor(const Rational& a) {
    if (a == 1) return "";
    if (a == -1) return "-";
    std::string text = format_rational(a);
    if (text.find('/') != std::string::npos) text += "·";
    return text;
}

// x − v for v with the given sign and the text of |v|: "x" for v = 0, else
// "(x - |v|)" or "(x + |v|)".
void append_linear(std::string& out, int sign, std::string_view v_magnitude) {
    if (sign == 0) {
        out += 'x';
        return;
    }
    out += sign > 0 ? "(x - " : "(x + ";
    out += v_magnitude;
    out += ')';
}

void append_linear(std::string& out, const Fraction& v) {
    std::string text;
    append_fraction(text, v);
    append_linear(out, sgn(v.num), magnitude(text));
}

// r·√m as a textbook writes it, for r = u/v > 0: √17/4, 3√17/4, 2√5, √2.
void append_root_term(std::string& out, const Fraction& r, const mpz_class& m) {
    if (r.num != 1) append_integer(out, r.num);
    out += "√";
    append_integer(out, m);
    if (r.den != 1) {
        out += '/';
        append_integer(out, r.den);
    }
}

// The zeros; sx is the text of the vertex's x coordinate.
void append_zeros(std::string& out, const ExactZeros& zeros, const std::string& sx) {
    switch (zeros.kind) {
        case ZeroKind::none:
            out += "Nullstellen: keine reellen (D < 0)\n";
            return;
        case ZeroKind::double_zero:
            out += "Doppelte Nullstelle: x = ";
            out += sx;
            break;
        case ZeroKind::rational_pair:
            out += "Nullstellen: x1 = ";
            append_fraction(out, zeros.x1);
            out += " x2 = ";
            append_fraction(out, zeros.x2);
            break;
        case ZeroKind::irrational_pair:
            out += "Nullstellen: x = ";
            // ±√2 alone, and -3/4 ± √17/4 as a sum.
            if (sx != "0") {
                out += sx;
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
void append_factored(std::string& out, const std::string& lead, const ExactZeros& zeros) {
    out += "Linearfaktorform: f(x) = ";
    out += lead;
    const bool swap = zeros.x2.num == 0;
    append_linear(out, swap ? zeros.x2 : zeros.x1);
    append_linear(out, swap ? zeros.x1 : zeros.x2);
    out += '\n';
}

}  // namespace

std::string exact_forms(const Rational& a, const Rational& c, const Eigenschaften& e) {
    std::string out = "Exakte Formen:\n";
    const std::string lead = leading_factor(a);
    const std::string sy = format_rational(e.sy);
    const std::string sx = format_rational(e.sx);

    // a(x − sx)², the vertex form without its sy term and the factored form
    // of a double zero.
    std::string square = lead;
    append_linear(square, sgn(e.sx), magnitude(sx));
    square += "²";

    out += "Scheitelpunktform: f(x) = ";
    out += square;
    if (sgn(e.sy) != 0) {
        out += sgn(e.sy) > 0 ? " + " : " - ";
        out += magnitude(sy);
    }
    out += '\n';

    const Rational d = discriminant(a, e.sy);
    out += "Diskriminante: D = b² - 4ac = ";
    out += format_rational(d);
    out += '\n';

    const ExactZeros zeros = exact_zeros(a, e.sx, d);
    append_zeros(out, zeros, sx);
    if (zeros.kind == ZeroKind::double_zero) {
        out += "Linearfaktorform: f(x) = ";
        out += square;
        out += '\n';
    } else if (zeros.kind == ZeroKind::rational_pair) {
        append_factored(out, lead, zeros);
    }

    out += "Schnittpunkt mit der y-Achse: Sy( 0 | ";
    out += format_rational(c);
    out += " )\n";
    out += sgn(a) > 0 ? "Wertebereich: W = [ " : "Wertebereich: W = ( -∞ ; ";
    out += sy;
    out += sgn(a) > 0 ? " ; +∞ )\n" : " ]\n";
    out += '\n';
    return out;
}
