// Three significant digits decided exactly: a double near the value only
// proposes the decimal exponent and the digits; each is then confirmed or
// moved by exact comparisons of the value with decimal bounds, so that no
// rounding of the estimate (a cancelling sum, a power of ten that rounds to
// 1000) can show in the result.

#include "forms/text/three_digits.hpp"

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <optional>

namespace {

int sign_of(std::strong_ordering order) {
    if (order == std::strong_ordering::less) return -1;
    return order == std::strong_ordering::greater ? 1 : 0;
}

// n · 10^k for n ≥ 0.
Rational decimal(long long n, long k) {
    return Rational::from_decimal(static_cast<std::uint64_t>(n), k);
}

// The rounding of z to three digits, decided on a double x that is within
// a relative 10⁻¹⁴ of z: nullopt unless x lies so clearly inside one digit's
// interval, away from its bounds and its middle by a relative 10⁻⁹, that z
// rounds as x does. A zero with a root is decided so for almost every
// everyday entry, sparing the exact comparisons: some 3,900 instructions
// of an everyday pass with -r (8 %), most of what these two zeros cost.
std::optional<ThreeDigits> clear_rounding(double x) {
    const double m = std::fabs(x);
    if (!std::isnormal(m)) return std::nullopt;
    const long e = static_cast<long>(std::floor(std::log10(m)));
    const double unit = std::pow(10.0, static_cast<double>(e - 2));
    if (!std::isnormal(unit * 1e-3) || !std::isfinite(unit * 1e4)) return std::nullopt;
    const double n = std::floor(m / unit);
    if (n < 100 || n > 999) return std::nullopt;
    constexpr double kMargin = 1e-9;
    const double low = n * unit, high = (n + 1) * unit, middle = (n + 0.5) * unit;
    if (m <= low * (1 + kMargin) || m >= high * (1 - kMargin)) return std::nullopt;
    if (std::fabs(m - middle) <= middle * kMargin) return std::nullopt;
    auto digits = static_cast<long long>(n);
    long exponent = e - 2;
    if (m > middle && ++digits == 1000) {
        digits = 100;
        ++exponent;
    }
    return ThreeDigits{x < 0 ? -digits : digits, exponent, false};
}

// The value z given by compare(t) = sign of z − t, and a double near it
// (0 or not finite when none is known), to three significant digits.
template <class Compare>
ThreeDigits round_three(double estimate, long exponent_guess, const Compare& compare) {
    const int s = compare(Rational(0));
    if (s == 0) return {0, 0, true};
    // The sign of |z| − t, for t ≥ 0.
    const auto compare_magnitude = [&](const Rational& t) {
        return s > 0 ? compare(t) : -compare(-t);
    };
    const double m = std::fabs(estimate);
    const bool usable = std::isnormal(m);
    // The estimate proposes the exponent e of the leading digit and the
    // digits n, with n · 10^(e−2) ≤ |z| < (n + 1) · 10^(e−2); two exact
    // comparisons confirm them, which they almost always do.
    long e = usable ? static_cast<long>(std::floor(std::log10(m))) : exponent_guess;
    long long n = 100;
    if (usable) {
        const double scaled = std::floor(m / std::pow(10.0, static_cast<double>(e - 2)));
        if (std::isfinite(scaled)) n = std::clamp(static_cast<long long>(scaled), 100LL, 999LL);
    }
    int at_n = compare_magnitude(decimal(n, e - 2));
    if (at_n < 0 || compare_magnitude(decimal(n + 1, e - 2)) >= 0) {
        // Otherwise searched exactly: e with 10^e ≤ |z| < 10^(e+1), then n.
        while (compare_magnitude(decimal(1, e)) < 0) --e;
        while (compare_magnitude(decimal(1, e + 1)) >= 0) ++e;
        long long low = 100, high = 999;  // low · 10^(e−2) ≤ |z| throughout
        while (low < high) {
            const long long middle = (low + high + 1) / 2;
            if (compare_magnitude(decimal(middle, e - 2)) >= 0) {
                low = middle;
            } else {
                high = middle - 1;
            }
        }
        n = low;
        at_n = compare_magnitude(decimal(n, e - 2));
    }
    const long unit = e - 2;
    bool exact = at_n == 0;
    // Half away from zero: up from (n + 1/2) · 10^unit on.
    long exponent = unit;
    if (compare_magnitude(decimal(10 * n + 5, unit - 1)) >= 0) {
        ++n;
        exact = false;
        if (n == 1000) {
            n = 100;
            ++exponent;
        }
    }
    return {s * n, exponent, exact};
}

// ⌊log10 |q|⌋ or one off, for q ≠ 0, from the lengths of its integers.
long exponent_of_lengths(const Rational& q) {
    const mpz_class num = numerator(q), den = denominator(q);
    return static_cast<long>(mpz_sizeinbase(num.get_mpz_t(), 10)) -
           static_cast<long>(mpz_sizeinbase(den.get_mpz_t(), 10));
}

constexpr const char* kSuperscriptDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};

std::string superscript(long n) {
    std::string text = n < 0 ? "⁻" : "";
    const std::string plain = std::to_string(n < 0 ? -n : n);
    for (const char c : plain) text += kSuperscriptDigits[c - '0'];
    return text;
}

}  // namespace

ThreeDigits three_digits(const Rational& q) {
    if (sgn(q) == 0) return {0, 0, true};
    const std::optional<double> estimate = to_double(q);
    return round_three(estimate.value_or(0.0), exponent_of_lengths(q),
                       [&q](const Rational& t) { return sign_of(q <=> t); });
}

ThreeDigits three_digits_of_root(const Rational& centre, const Rational& square, int sign) {
    // z − t = (centre − t) + sign·√square: its sign, exactly.
    const auto compare = [&](const Rational& t) {
        const Rational d = centre - t;
        const int ds = sgn(d);
        if (sgn(square) == 0) return ds;
        if (ds == 0 || ds == sign) return sign;
        // Opposite signs: the larger square wins. square(), not d * d: the
        // square of a fraction in lowest terms needs no gcds, which for
        // million-digit values were most of the worked solution's pass.
        const Rational d_squared = ::square(d);
        return sign > 0 ? sign_of(square <=> d_squared) : sign_of(d_squared <=> square);
    };
    // An estimate without cancellation: where the centre and the root have
    // opposite signs, z = (centre² − square) / (centre − sign·√square).
    const std::optional<double> c_double = to_double(centre), square_double = to_double(square);
    const double c = c_double.value_or(0.0);
    const double r = std::sqrt(square_double.value_or(0.0));
    double estimate = c + sign * r;
    std::optional<double> numerator = 1.0;  // of the estimate below, where used
    if (sgn(centre) != 0 && sgn(centre) != sign) {
        numerator = to_double(::square(centre) - square);
        estimate = numerator.value_or(0.0) / (c - sign * r);
    }
    // Each double that went into the estimate is its value correctly
    // rounded, and no sum in it cancels: it is within a few units in the
    // last place of z unless a part was out of range or subnormal.
    const auto normal_or_zero = [](const std::optional<double>& x, const Rational& q) {
        return sgn(q) == 0 || (x && std::isnormal(*x));
    };
    if (normal_or_zero(c_double, centre) && normal_or_zero(square_double, square) && numerator &&
        std::isnormal(*numerator)) {
        if (const std::optional<ThreeDigits> clear = clear_rounding(estimate)) return *clear;
    }
    // Only where the estimate fails: the size of the larger part.
    const long guess = sgn(centre) != 0   ? exponent_of_lengths(centre)
                       : sgn(square) != 0 ? exponent_of_lengths(square) / 2
                                          : 0;
    return round_three(estimate, guess, compare);
}

std::string german_text(const ThreeDigits& value) {
    if (value.digits == 0) return "0";
    long long n = value.digits < 0 ? -value.digits : value.digits;
    long k = value.exponent;
    while (n % 10 == 0) {
        n /= 10;
        ++k;
    }
    const std::string digits = std::to_string(n);
    const auto length = static_cast<long>(digits.size());
    const long leading = k + length - 1;  // the exponent of the first digit
    std::string text;
    if (value.digits < 0) text += '-';
    if (leading < -4 || leading >= 7) {
        text.append(digits, 0, 1);
        if (length > 1) text.append(",").append(digits, 1);
        return text.append("·10").append(superscript(leading));
    }
    if (k >= 0) return text.append(digits).append(static_cast<std::size_t>(k), '0');
    const long before_comma = length + k;
    if (before_comma > 0) {
        const auto cut = static_cast<std::size_t>(before_comma);
        return text.append(digits, 0, cut).append(",").append(digits, cut);
    }
    return text.append("0,").append(static_cast<std::size_t>(-before_comma), '0').append(digits);
}

std::string german_equals(const ThreeDigits& value) {
    std::string text = value.exact ? "= " : "≈ ";
    return text.append(german_text(value));
}
