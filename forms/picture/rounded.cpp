// Three significant digits from the double, checked against the exact value
// only where the double lies too close to a rounding boundary to decide; the
// vertex and the zeros so rounded for the line under the terminal picture.

#include "forms/picture/rounded.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "forms/picture/ticks.hpp"

namespace {

int sign_of(std::strong_ordering order) {
    if (order == std::strong_ordering::less) return -1;
    return order == std::strong_ordering::greater ? 1 : 0;
}

// m · 10^k as a Rational, m ≥ 0.
Rational scaled_integer(long long m, long k) {
    return Rational::from_decimal(std::to_string(m), k);
}

// The value z, whose nearest double is v, to three significant digits.
// compare(t) gives the sign of z − t exactly. The digits come from v scaled
// to [100, 1000) (one rounding, far below 10^-9 of a digit); only where that
// lies within 10^-9 of a boundary or of a three-digit value is the exact
// value asked.
template <class Compare>
Rounded round_three(double v, const Compare& compare) {
    if (v == 0) return {"0", compare(Rational(0)) == 0};
    const int s = v < 0 ? -1 : 1;
    const double magnitude = std::fabs(v);
    // The exponent of the leading digit, or one less; the loop corrects it.
    long exponent = decimal_exponent_below(magnitude);
    double scaled = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // 10^(2 − exponent) in two factors, each exact up to 10^22.
        const long shift = 2 - exponent;
        const long half = shift / 2;
        scaled = magnitude * power_of_ten(half) * power_of_ten(shift - half);
        if (scaled >= 1000) {
            ++exponent;
        } else if (scaled < 100) {
            --exponent;
        } else {
            break;
        }
    }
    auto leading = static_cast<long long>(scaled);
    const double fraction = scaled - static_cast<double>(leading);
    bool up = fraction >= 0.5;
    if (std::fabs(fraction - 0.5) < 1e-9) {
        // The boundary s·(leading + 1/2)·10^(exponent − 2).
        const Rational boundary = scaled_integer((2 * leading + 1) * 5, exponent - 3);
        up = compare(s < 0 ? -boundary : boundary) * s >= 0;
    }
    long long digits = leading + (up ? 1 : 0);
    if (digits == 1000) {
        digits = 100;
        ++exponent;
    }
    bool exact = false;
    if (fraction < 1e-9 || fraction > 1 - 1e-9) {
        const Rational candidate = scaled_integer(digits, exponent - 2);
        exact = compare(s < 0 ? -candidate : candidate) == 0;
    }
    return {decimal_text(Rational(static_cast<std::int64_t>(s * digits)), exponent - 2), exact};
}

}  // namespace

Rounded rounded(const Rational& q) {
    return round_three(*to_double(q), [&q](const Rational& t) { return sign_of(q <=> t); });
}

Rounded rounded_zero(double z, const Rational& a, const Rational& sx, const Rational& sy,
                     int sign) {
    return round_three(z, [&](const Rational& t) {
        const Rational w2 = -sy / a;  // the square of the distance from the vertex
        const Rational d = t - sx;
        // z − t = sign·w − d with w = √w2 > 0.
        if (sign > 0) return sgn(d) < 0 ? 1 : sign_of(w2 <=> d * d);
        return sgn(d) > 0 ? -1 : sign_of(d * d <=> w2);
    });
}

std::vector<std::string> rounded_values(const Rational& a, const Eigenschaften& e) {
    std::vector<std::string> values;
    values.reserve(3);
    const Rounded x = rounded(e.sx), y = rounded(e.sy);
    std::string& vertex = values.emplace_back(x.exact && y.exact ? "S = (" : "S ≈ (");
    vertex += x.text;
    vertex += " | ";
    vertex += y.text;
    vertex += ')';
    if (e.xn.size() == 1) {
        // The double zero is the vertex's x.
        values.emplace_back(x.exact ? "N = " : "N ≈ ") += x.text;
    } else if (e.xn.size() == 2) {
        for (std::size_t k = 0; k < 2; ++k) {
            const Rounded n = rounded_zero(e.xn[k], a, e.sx, e.sy, k == 0 ? 1 : -1);
            std::string& zero = values.emplace_back(k == 0 ? "N1" : "N2");
            zero += n.exact ? " = " : " ≈ ";
            zero += n.text;
        }
    }
    return values;
}
