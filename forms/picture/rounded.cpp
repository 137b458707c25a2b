// The rounded values of the terminal picture, all from three_digits: the
// vertex from its exact coordinates, the zeros from sx ± √(−sy/a) exactly,
// whatever the report's doubles of them say.

#include "forms/picture/rounded.hpp"

#include "forms/text/three_digits.hpp"

namespace {

Rounded from(const ThreeDigits& value) {
    return {german_text(value), value.exact};
}

}  // namespace

Rounded rounded(const Rational& q) {
    return from(three_digits(q));
}

std::vector<std::string> rounded_values(const Rational& a, const Eigenschaften& e,
                                        const ExactZeros* zeros) {
    std::vector<std::string> values;
    rounded_values(values, a, e, zeros);
    return values;
}

void rounded_values(std::vector<std::string>& values, const Rational& a, const Eigenschaften& e,
                    const ExactZeros* zeros) {
    const bool double_zero = e.xn.size() == 1 || (!e.xn.empty() && sgn(e.sy) == 0);
    values.resize(double_zero ? 2 : 1 + e.xn.size());
    const ThreeDigits x = three_digits(e.sx), y = three_digits(e.sy);
    std::string& vertex = values[0];
    vertex = x.exact && y.exact ? "S = (" : "S ≈ (";
    append_german_text(vertex, x);
    vertex += " | ";
    append_german_text(vertex, y);
    vertex += ')';
    if (double_zero) {
        // The double zero is the vertex's x.
        values[1] = x.exact ? "N = " : "N ≈ ";
        append_german_text(values[1], x);
    } else if (e.xn.size() == 2) {
        const bool rational = zeros != nullptr && zeros->kind == ZeroKind::rational_pair;
        const Rational radicand =
            rational ? Rational(0) : -e.sy / a;  // the zeros are sx ± √radicand
        for (std::size_t k = 0; k < 2; ++k) {
            const ThreeDigits n = rational ? three_digits(k == 0 ? zeros->x1 : zeros->x2)
                                           : three_digits_of_root(e.sx, radicand, k == 0 ? 1 : -1);
            std::string& zero = values[1 + k];
            zero = k == 0 ? "N1" : "N2";
            zero += n.exact ? " = " : " ≈ ";
            append_german_text(zero, n);
        }
    }
}
