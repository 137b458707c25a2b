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

void append_magnitude(std::string& out, const Fraction& f) {
    const std::size_t at = out.size();
    append_fraction(out, f);
    if (out[at] == '-') out.erase(at, 1);
}

// The factor a before a bracket or x: "" for 1, "-" for −1, "2", "1/2·".
std::string leading_factor(const Rational& a) {
    if (a == 1) return "";
    if (a == -1) return "-";
    std::string text = format_rational(a);
    if (text.find('/') != std::string::npos) text += "·";
    return text;
}

// x − v: "x" for v = 0, else "(x - v)" or "(x + |v|)".
void append_linear(std::string& out, const Fraction& v) {
    const int sign = sgn(v.num);
    if (sign == 0) {
        out += 'x';
        return;
    }
    out += sign > 0 ? "(x - " : "(x + ";
    append_magnitude(out, v);
    out += ')';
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

void append_zeros(std::string& out, const ExactZeros& zeros, const Fraction& vertex) {
    switch (zeros.kind) {
        case ZeroKind::none:
            out += "Nullstellen: keine reellen (D < 0)\n";
            return;
        case ZeroKind::double_zero:
            out += "Doppelte Nullstelle: x = ";
            append_fraction(out, vertex);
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
            if (vertex.num != 0) {
                append_fraction(out, vertex);
                out += " ± ";
            } else {
                out += "±";
            }
            append_root_term(out, zeros.r, zeros.m);
            break;
    }
    out += '\n';
}

// a(x − x1)(x − x2), with the factor x first when a zero is 0, and a(x − x1)²
// for a double zero.
void append_factored(std::string& out, const std::string& lead, const ExactZeros& zeros) {
    out += "Linearfaktorform: f(x) = ";
    out += lead;
    if (zeros.kind == ZeroKind::double_zero) {
        append_linear(out, zeros.x1);
        out += "²\n";
        return;
    }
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
    const std::string_view sy_magnitude = std::string_view(sy).substr(sy[0] == '-' ? 1 : 0);
    const Fraction vertex = to_fraction(e.sx);

    out += "Scheitelpunktform: f(x) = ";
    out += lead;
    append_linear(out, vertex);
    out += "²";
    if (sgn(e.sy) != 0) {
        out += sgn(e.sy) > 0 ? " + " : " - ";
        out += sy_magnitude;
    }
    out += '\n';

    out += "Diskriminante: D = b² - 4ac = ";
    out += format_rational(discriminant(a, e.sy));
    out += '\n';

    const ExactZeros zeros = exact_zeros(a, e.sx, e.sy);
    append_zeros(out, zeros, vertex);
    if (zeros.kind == ZeroKind::double_zero || zeros.kind == ZeroKind::rational_pair) {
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
