// Three significant digits decided exactly: a double near the value only
// proposes the decimal exponent and the digits; each is then confirmed or
// moved by exact comparisons of the value with decimal bounds, so that no
// rounding of the estimate (a cancelling sum, a power of ten that rounds to
// 1000) can show in the result.

#include "forms/text/three_digits.hpp"

#include <gmpxx.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

int sign_of(std::strong_ordering order) {
    if (order == std::strong_ordering::less) return -1;
    return order == std::strong_ordering::greater ? 1 : 0;
}

// n · 10^k for n ≥ 0.
Rational decimal(long long n, long k) {
    return Rational::from_decimal(static_cast<std::uint64_t>(n), k);
}

// A double near a value z, and a bound on its relative error that is proven
// from how it was computed; 0 where no bound is known.
struct Estimate {
    double value = 0;
    double error = 0;
};

// 10^0 to 10^22, the powers of ten that a double holds exactly.
constexpr auto kExactPowers = [] {
    std::array<double, 23> powers{};
    double p = 1;
    for (double& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

// The sign of m − n·10^k for |z| = m within the relative error given, where
// the double alone decides it (m normal, |k| ≤ 22), else 0. n·10^k as a
// double is one rounding off (a product or quotient of exact doubles), and
// the margin is twice both errors, far above the rounding of the test.
int settled_sign(double m, double error, long long n, long k) {
    if (k < -22 || k > 22) return 0;
    const auto power = kExactPowers[static_cast<std::size_t>(k < 0 ? -k : k)];
    const double t = k < 0 ? static_cast<double>(n) / power : static_cast<double>(n) * power;
    const double margin = 2 * error * m + 0x1p-51 * t;
    if (m - t > margin) return 1;
    return t - m > margin ? -1 : 0;
}

// The value z given by compare(t) = sign of z − t, and an estimate of it,
// to three significant digits; exponent_guess() gives the exponent to
// search from when the estimate is not a normal double.
//
// Every decision is a sign of z − t for a decimal t. Where the estimate's
// error bound settles it, the double decides, and only the signs it cannot
// settle (z at t, as a value of three digits is at its own, or within a
// few units in a double's last place of it) are computed exactly. For the
// graph's values line this saves 5,400 of the 48,500 instructions of an
// everyday -xg pass.
template <class Compare, class Guess>
ThreeDigits round_three(const Estimate& estimate, const Guess& exponent_guess,
                        const Compare& compare) {
    const double m = std::fabs(estimate.value);
    const bool usable = std::isnormal(m);
    const bool bounded = usable && estimate.error > 0;
    // A relative error below 1 keeps the estimate's sign.
    const int s = bounded ? (estimate.value > 0 ? 1 : -1) : compare(Rational(0));
    if (s == 0) return {0, 0, true};
    // The sign of |z| − n·10^k, for n ≥ 0.
    const auto compare_magnitude = [&](long long n, long k) {
        if (bounded) {
            if (const int settled = settled_sign(m, estimate.error, n, k); settled != 0)
                return settled;
        }
        const Rational t = decimal(n, k);
        return s > 0 ? compare(t) : -compare(-t);
    };
    // The estimate proposes the exponent e of the leading digit and the
    // digits n, with n · 10^(e−2) ≤ |z| < (n + 1) · 10^(e−2); two
    // comparisons confirm them, which they almost always do.
    long e = usable ? static_cast<long>(std::floor(std::log10(m))) : exponent_guess();
    long long n = 100;
    if (usable) {
        const double scaled = std::floor(m / std::pow(10.0, static_cast<double>(e - 2)));
        if (std::isfinite(scaled)) n = std::clamp(static_cast<long long>(scaled), 100LL, 999LL);
    }
    int at_n = compare_magnitude(n, e - 2);
    if (at_n < 0 || compare_magnitude(n + 1, e - 2) >= 0) {
        // Otherwise searched: e with 10^e ≤ |z| < 10^(e+1), then n.
        while (compare_magnitude(1, e) < 0) --e;
        while (compare_magnitude(1, e + 1) >= 0) ++e;
        long long low = 100, high = 999;  // low · 10^(e−2) ≤ |z| throughout
        while (low < high) {
            const long long middle = (low + high + 1) / 2;
            if (compare_magnitude(middle, e - 2) >= 0) {
                low = middle;
            } else {
                high = middle - 1;
            }
        }
        n = low;
        at_n = compare_magnitude(n, e - 2);
    }
    const long unit = e - 2;
    bool exact = at_n == 0;
    // Half away from zero: up from (n + 1/2) · 10^unit on.
    long exponent = unit;
    if (compare_magnitude(10 * n + 5, unit - 1) >= 0) {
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

void append_superscript(std::string& out, long n) {
    char buffer[24] = {};
    const char* const end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
    for (const char* at = buffer; at != end; ++at)
        out += *at == '-' ? "⁻" : kSuperscriptDigits[*at - '0'];
}

// centre + sign·√radicand as a double, without cancellation: where the
// centre and the root have opposite signs, (centre² − radicand) /
// (centre − sign·√radicand).
// Each double below is correctly rounded (half a unit in the last place, u)
// while it is normal: the root of one is within 1.5u, a sum of two of the
// same sign within 2.5u, the quotient within 4.5u, which the error of 8u
// given covers. Any other double leaves the estimate without a bound.
Estimate estimate_of_root(const Rational& centre, const Rational& radicand, int sign) {
    const std::optional<double> c = to_double(centre), w = to_double(radicand);
    const double r = std::sqrt(w.value_or(0.0));
    const bool normal = (!c || sgn(centre) == 0 || std::isnormal(*c)) &&
                        (!w || sgn(radicand) == 0 || std::isnormal(*w));
    Estimate estimate{.value = c.value_or(0.0) + sign * r,
                      .error = c && w && normal ? 0x1p-50 : 0.0};
    if (sgn(centre) != 0 && sgn(centre) != sign) {
        const std::optional<double> top = to_double(square(centre) - radicand);
        const double bottom = c.value_or(0.0) - sign * r;
        estimate.value = top.value_or(0.0) / bottom;
        if (!top || !std::isnormal(*top) || !std::isnormal(bottom)) estimate.error = 0;
    }
    return estimate;
}

}  // namespace

ThreeDigits three_digits(const Rational& q) {
    if (sgn(q) == 0) return {0, 0, true};
    // The correctly rounded double: half a unit in the last place, 2^-53.
    const std::optional<double> value = to_double(q);
    return round_three(
        Estimate{.value = value.value_or(0.0), .error = value ? 0x1p-52 : 0.0},
        [&q] { return exponent_of_lengths(q); },
        [&q](const Rational& t) { return sign_of(q <=> t); });
}

ThreeDigits three_digits_of_root(const Rational& centre, const Rational& square, int sign) {
    // z − t = (centre − t) + sign·√square: its sign, exactly.
    const auto compare = [&](const Rational& t) {
        const Rational d = centre - t;
        const int ds = sgn(d);
        if (sgn(square) == 0) return ds;
        if (ds == 0 || ds == sign) return sign;
        // Opposite signs: the larger square wins.
        return sign > 0 ? sign_of(square <=> d * d) : sign_of(d * d <=> square);
    };
    return round_three(
        estimate_of_root(centre, square, sign),
        [&] {
            // Where the estimate fails: the size of the larger part.
            return sgn(centre) != 0   ? exponent_of_lengths(centre)
                   : sgn(square) != 0 ? exponent_of_lengths(square) / 2
                                      : 0;
        },
        compare);
}

std::string german_text(const ThreeDigits& value) {
    std::string text;
    append_german_text(text, value);
    return text;
}

void append_german_text(std::string& out, const ThreeDigits& value) {
    if (value.digits == 0) {
        out += '0';
        return;
    }
    long long n = value.digits < 0 ? -value.digits : value.digits;
    long k = value.exponent;
    while (n % 10 == 0) {
        n /= 10;
        ++k;
    }
    char buffer[24];
    const std::string_view digits(
        buffer,
        static_cast<std::size_t>(std::to_chars(buffer, buffer + sizeof buffer, n).ptr - buffer));
    const auto length = static_cast<long>(digits.size());
    const long leading = k + length - 1;  // the exponent of the first digit
    if (value.digits < 0) out += '-';
    if (leading < -4 || leading >= 7) {
        out += digits[0];
        if (length > 1) out.append(",").append(digits.substr(1));
        out += "·10";
        return append_superscript(out, leading);
    }
    if (k >= 0) {
        out.append(digits).append(static_cast<std::size_t>(k), '0');
        return;
    }
    const long before_comma = length + k;
    if (before_comma > 0) {
        const auto cut = static_cast<std::size_t>(before_comma);
        out.append(digits.substr(0, cut)).append(",").append(digits.substr(cut));
        return;
    }
    out.append("0,").append(static_cast<std::size_t>(-before_comma), '0').append(digits);
}

std::string german_equals(const ThreeDigits& value) {
    std::string text = value.exact ? "= " : "≈ ";
    return text.append(german_text(value));
}
