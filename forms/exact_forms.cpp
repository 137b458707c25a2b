// The exact forms, written the way a textbook writes them: a leading factor
// of 1 is left out and −1 is a bare minus, a fraction factor gets a middle
// dot, x − 0 is x, and a term + 0 is dropped.

#include "forms/exact_forms.hpp"

#include <string_view>

#include "analysis/exact_zeros.hpp"

namespace {

// The text form of q: 0, 5, -3/4.
std::string text_of(const Rational& q) {
    std::string text;
    append_text(text, q);
    return text;
}

// text without its sign.
std::string_view magnitude(std::string_view text) {
    return text.substr(text[0] == '-' ? 1 : 0);
}

// The factor a before a bracket or x: "" for 1, "-" for −1, "2", "1/2·".
std::string leading_factor(const Rational& a) {
    if (a == 1) return "";
    if (a == -1) return "-";
    std::string text = text_of(a);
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

// a(x − sx)², the vertex form without its sy term and the factored form of a
// double zero, from the texts of the leading factor and of sx.
void append_square(std::string& out, std::string_view lead, int sx_sign, std::string_view sx) {
    out += lead;
    append_linear(out, sx_sign, magnitude(sx));
    out += "²";
}

// r·√m as a textbook writes it, for r = u/v > 0: √17/4, 3√17/4, 2√5, √2.
void append_root_term(std::string& out, const Rational& r, const Rational& m) {
    std::string text;
    append_text(text, r);
    const std::string_view r_text = text;
    const std::size_t slash = r_text.find('/');
    if (r_text.substr(0, slash) != "1") out += r_text.substr(0, slash);
    out += "√";
    append_text(out, m);
    if (slash != std::string_view::npos) out += r_text.substr(slash);
}

// The zeros; sx is the text of the vertex's x coordinate, x1 and x2 those of
// a rational pair.
void append_zeros(std::string& out, const ExactZeros& zeros, const std::string& sx,
                  const std::string& x1, const std::string& x2) {
    switch (zeros.kind) {
        case ZeroKind::none:
            out += "Nullstellen: keine reellen (D < 0)\n";
            return;
        case ZeroKind::double_zero:
            out.append("Doppelte Nullstelle: x = ").append(sx);
            break;
        case ZeroKind::rational_pair:
            out.append("Nullstellen: x1 = ").append(x1).append(" x2 = ").append(x2);
            break;
        case ZeroKind::irrational_pair:
            // ±√2 alone, and -3/4 ± √17/4 as a sum.
            out += "Nullstellen: x = ";
            if (sx != "0") out.append(sx).append(" ");
            out += sx != "0" ? "± " : "±";
            append_root_term(out, zeros.r, zeros.m);
            break;
    }
    out += '\n';
}

// a(x − x1)(x − x2) for rational zeros, with the factor x first when a zero
// is 0.
void append_factored(std::string& out, std::string_view lead, const ExactZeros& zeros,
                     const std::string& x1, const std::string& x2) {
    out += "Linearfaktorform: f(x) = ";
    out += lead;
    const bool swap = sgn(zeros.x2) == 0;
    append_linear(out, sgn(swap ? zeros.x2 : zeros.x1), magnitude(swap ? x2 : x1));
    append_linear(out, sgn(swap ? zeros.x1 : zeros.x2), magnitude(swap ? x1 : x2));
    out += '\n';
}

}  // namespace

std::string exact_forms(const Rational& a, const Rational& c, const Eigenschaften& e) {
    std::string out;
    out.reserve(512);  // the whole block of everyday entries
    out += "Exakte Formen:\n";
    // The values that recur are written to text once: for huge entries the
    // conversion to decimal is the block's largest cost.
    const std::string lead = leading_factor(a);
    const std::string sy = text_of(e.sy);
    const std::string sx = text_of(e.sx);

    out += "Scheitelpunktform: f(x) = ";
    append_square(out, lead, sgn(e.sx), sx);
    if (sgn(e.sy) != 0) {
        out += sgn(e.sy) > 0 ? " + " : " - ";
        out += magnitude(sy);
    }
    out += '\n';

    const Rational d = discriminant(a, e.sy);
    out += "Diskriminante: D = b² - 4ac = ";
    append_text(out, d);
    out += '\n';

    const ExactZeros zeros = exact_zeros(a, e.sx, d);
    const bool rational = zeros.kind == ZeroKind::rational_pair;
    const std::string x1 = rational ? text_of(zeros.x1) : std::string();
    const std::string x2 = rational ? text_of(zeros.x2) : std::string();
    append_zeros(out, zeros, sx, x1, x2);
    if (zeros.kind == ZeroKind::double_zero) {
        out += "Linearfaktorform: f(x) = ";
        append_square(out, lead, sgn(e.sx), sx);
        out += '\n';
    } else if (rational) {
        append_factored(out, lead, zeros, x1, x2);
    }

    out += "Schnittpunkt mit der y-Achse: Sy( 0 | ";
    append_text(out, c);
    out += " )\n";
    out += sgn(a) > 0 ? "Wertebereich: W = [ " : "Wertebereich: W = ( -∞ ; ";
    out += sy;
    out += sgn(a) > 0 ? " ; +∞ )\n" : " ]\n";
    out += '\n';
    return out;
}
