// The JSON line of one pass, written straight into the caller's buffer.

#include "forms/json.hpp"

#include <charconv>

#include "analysis/exact_roots.hpp"
#include "number/double_text.hpp"

namespace {

// "key":"q", with a comma before it unless first.
void append_exact(std::string& out, const char* key, const Rational& q, bool first = false) {
    // Without first, the pair continues an open object. Passing true for a later pair would drop
    // its comma, and false right after a brace would leave a stray one.
    if (!first) out += ',';
    out += '"';
    out += key;
    out += "\":\"";
    // The value goes in quotes because JSON has no number form for a fraction.
    append_text(out, q);
    out += '"';
}

// "key":x, with a comma before it unless first.
void append_number(std::string& out, const char* key, double x, bool first = false) {
    if (!first) out += ',';
    out += '"';
    out += key;
    out += "\":";
    // JSON has no literal for infinity or NaN, so x must be finite.
    append_double(out, x);
}

// The exact zeros as the exact forms give them; sx is the vertex's x, the
// center of an irrational pair.
void append_exact_zeros(std::string& out, const ExactZeros& zeros, const Rational& sx) {
    out += ",\"exact_zeros\":{\"kind\":";
    switch (zeros.kind) {
        case ZeroKind::none:
            out += "\"none\"";
            break;
        case ZeroKind::double_zero:
            out += "\"double\"";
            // No first flag here or in the other cases: "kind" already stands in the object.
            append_exact(out, "xn", zeros.x1);
            break;
        case ZeroKind::rational_pair:
            out += "\"rational\"";
            append_exact(out, "xn1", zeros.x1);
            append_exact(out, "xn2", zeros.x2);
            break;
        case ZeroKind::irrational_pair:
            out += "\"irrational\"";
            append_exact(out, "center", sx);
            append_exact(out, "coefficient", zeros.r);
            // The integer m becomes a Rational over 1, so that it is written as a quoted string
            // like the other exact values.
            append_exact(out, "radicand", Rational::from_integers(zeros.m, 1));
            break;
    }
    out += '}';
}

}  // namespace

void append_json(std::string& out, const Rational& a, const Rational& b, const Rational& c,
                 const Eigenschaften& e, bool exakt) {
    out += '{';
    append_exact(out, "a", a, true);
    append_exact(out, "b", b);
    append_exact(out, "c", c);
    out += ",\"vertex\":{";
    append_exact(out, "x", e.sx, true);
    append_exact(out, "y", e.sy);
    out += "},\"zeros\":{";
    // With no zeros neither branch runs and the object stays empty: "zeros":{}.
    if (e.xn.size() == 1) append_number(out, "xn", e.xn[0], true);
    if (e.xn.size() == 2) {
        append_number(out, "xn1", e.xn[0], true);
        append_number(out, "xn2", e.xn[1]);
    }
    // The vertex's x, written once and copied to both intervals.
    out += "},\"monotony\":[{\"from\":\"-inf\",\"to\":\"";
    // An offset, not a pointer: later appends may reallocate the buffer.
    const std::size_t sx_at = out.size();
    append_text(out, e.sx);
    const std::size_t sx_length = out.size() - sx_at;
    // Any m1 other than 'f' counts as rising first. The second interval takes the opposite trend,
    // so both texts hang on this one flag.
    const bool falling_first = e.m1 == 'f';
    out += falling_first ? "\",\"trend\":\"decreasing\"},{\"from\":\""
                         : "\",\"trend\":\"increasing\"},{\"from\":\"";
    out.append(out, sx_at, sx_length);
    out += falling_first ? "\",\"to\":\"+inf\",\"trend\":\"increasing\"}]"
                         : "\",\"to\":\"+inf\",\"trend\":\"decreasing\"}]";
    if (exakt) {
        // Computed once from a and the vertex's y, then used both as a field and to find the exact
        // zeros.
        const Rational d = discriminant(a, e.sy);
        append_exact(out, "discriminant", d);
        append_exact_zeros(out, exact_zeros(a, e.sx, d), e.sx);
        append_exact(out, "y_intercept", c);
        out += ",\"range\":{";
        // An upward parabola has its minimum at the vertex: x² - 2x - 3 has its vertex at (1, -4),
        // so the range runs from -4 to +inf.
        if (sgn(a) > 0) {
            append_exact(out, "from", e.sy, true);
            out += ",\"to\":\"+inf\"}";
        } else {
            out += "\"from\":\"-inf\"";
            append_exact(out, "to", e.sy);
            out += '}';
        }
    }
    out += "}\n";
}

void append_json_failed_entry(std::string& out, char coefficient, std::size_t line, bool zero_a) {
    out += zero_a ? "{\"error\":\"a_is_zero\",\"coefficient\":\""
                  : "{\"error\":\"invalid_entry\",\"coefficient\":\"";
    // Copied without escaping, so it must not be a quote, a backslash or a control character.
    out += coefficient;
    out += "\",\"line\":";
    // A 64-bit line number has at most 20 digits, so to_chars has room and its error code needs no
    // check.
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, line).ptr);
    out += "}\n";
}

void append_json_out_of_range(std::string& out, const Rational& a, const Rational& b,
                              const Rational& c) {
    out += "{\"error\":\"out_of_range\"";
    append_exact(out, "a", a);
    append_exact(out, "b", b);
    append_exact(out, "c", c);
    out += "}\n";
}
