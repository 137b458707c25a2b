// Three significant digits from the double, checked against the exact value
// only where the double lies too close to a rounding boundary to decide.

#include "forms/rounded.hpp"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "forms/ticks.hpp"

namespace {

int sign_of(std::strong_ordering order) {
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// m · 10^k as a Rational, m ≥ 0.
Rational scaled(long long m, long k) {
    return Rational::from_decimal(std::to_string(m), k);
}

// The value z, whose nearest double is v, to three significant digits.
// compare(t) gives the sign of z − t exactly.
template <class Compare>
Rounded round_three(double v, const Compare& compare) {
    if (v == 0) return {"0", compare(Rational(0)) == 0};
    // d.ddd…e±x with 22 digits after the point: digits beyond the 17th of a
    // double's exact value show its distance from a boundary.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v),
                                   std::chars_format::scientific, 22)
                         .ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const int leading = ((text[0] - '0') * 10 + (text[2] - '0')) * 10 + (text[3] - '0');
    const std::string_view rest = text.substr(4, 12);
    long exponent = std::stol(std::string(text.substr(text.find('e') + 1)));
    const int s = v < 0 ? -1 : 1;
    bool up = rest[0] >= '5';
    if (rest.substr(0, 11) == "49999999999" || rest.substr(0, 11) == "50000000000") {
        // The boundary s·(leading + 1/2)·10^(exponent − 2).
        const Rational boundary = scaled((2LL * leading + 1) * 5, exponent - 3);
        up = compare(s < 0 ? -boundary : boundary) * s >= 0;
    }
    long long digits = leading + (up ? 1 : 0);
    if (digits == 1000) {
        digits = 100;
        ++exponent;
    }
    bool exact = false;
    if (rest.substr(0, 11) == "00000000000" || rest.substr(0, 11) == "99999999999") {
        const Rational candidate = scaled(digits, exponent - 2);
        exact = compare(s < 0 ? -candidate : candidate) == 0;
    }
    return {decimal_text(s * digits, exponent - 2), exact};
}

}  // namespace

Rounded rounded(const Rational& q) {
    return round_three(*to_double(q), [&q](const Rational& t) { return sign_of(q <=> t); });
}

Rounded rounded_zero(double z, const Rational& a, const Rational& sx, const Rational& sy,
                     int sign) {
    const Rational w2 = -sy / a;  // the square of the distance from the vertex
    return round_three(z, [&](const Rational& t) {
        const Rational d = t - sx;
        // z − t = sign·w − d with w = √w2 > 0.
        if (sign > 0) return sgn(d) < 0 ? 1 : sign_of(w2 <=> d * d);
        return sgn(d) > 0 ? -1 : sign_of(d * d <=> w2);
    });
}
