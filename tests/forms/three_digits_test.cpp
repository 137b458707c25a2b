// Three significant digits decided exactly, and their German text.

#include "forms/text/three_digits.hpp"

#include <gtest/gtest.h>

#include <string>

#include "entry.hpp"

namespace {

TEST(ThreeDigits, RationalsRoundHalfAwayFromZeroAndSayWhetherExact) {
    const struct {
        const char* value;
        const char* text;
        bool exact;
    } rows[] = {
        {"0", "0", true},
        {"-1/5", "-0,2", true},
        {"1/3", "0,333", false},
        {"2/3", "0,667", false},
        {"-2/3", "-0,667", false},
        {"1/2", "0,5", true},
        {"0.1235", "0,124", false},  // a tie goes away from zero
        {"-0.1235", "-0,124", false},
        {"0.12349999", "0,123", false},
        {"999.5", "1000", false},  // rounds up to the next power of ten
        {"999.49", "999", false},
        {"9.995e-5", "0,0001", false},
        {"9.9949e-5", "9,99·10⁻⁵", false},
        {"1e7", "1·10⁷", true},
        {"9999999", "1·10⁷", false},
        {"9994999", "9990000", false},
        {"1234567", "1230000", false},
        {"12345678", "1,23·10⁷", false},
        {"-2.5e-7", "-2,5·10⁻⁷", true},
        {"1e34", "1·10³⁴", true},
        {"-17/8", "-2,13", false},
        {"1e-400", "1·10⁻⁴⁰⁰", true},  // beyond a double
        {"12345e500", "1,23·10⁵⁰⁴", false},
    };
    for (const auto& row : rows) {
        const ThreeDigits r = three_digits(q(row.value));
        EXPECT_EQ(german_text(r), row.text) << row.value;
        EXPECT_EQ(r.exact, row.exact) << row.value;
    }
}

// Every power of ten whose double is not exact, on both sides of each: the
// double's rounding must never move the exponent or the digits.
TEST(ThreeDigits, PowersOfTenAndTheirNeighbours) {
    for (long k = -300; k <= 300; ++k) {
        const Rational p = Rational::from_decimal(std::uint64_t{1}, k);
        const ThreeDigits exact = three_digits(p);
        EXPECT_EQ(exact.digits, 100) << k;
        EXPECT_EQ(exact.exponent, k - 2) << k;
        EXPECT_TRUE(exact.exact) << k;
        // Just below: 0.9999 · 10^k rounds up to 10^k again, not exact.
        const ThreeDigits below = three_digits(Rational::from_decimal(std::uint64_t{9999}, k - 4));
        EXPECT_EQ(below.digits, 100) << k;
        EXPECT_EQ(below.exponent, k - 2) << k;
        EXPECT_FALSE(below.exact) << k;
        // Just above a tie: 9.995 · 10^k rounds to 10^(k+1).
        const ThreeDigits tie = three_digits(Rational::from_decimal(std::uint64_t{9995}, k - 3));
        EXPECT_EQ(tie.digits, 100) << k;
        EXPECT_EQ(tie.exponent, k - 1) << k;
    }
}

TEST(ThreeDigits, RootsDecidedWithoutCancellation) {
    const struct {
        const char *centre, *square;
        int sign;
        const char* text;
        bool exact;
    } rows[] = {
        {"0", "2", 1, "1,41", false},
        {"0", "2", -1, "-1,41", false},
        {"-3/4", "17/16", 1, "0,281", false},  // 2x² + 3x - 1
        {"-3/4", "17/16", -1, "-1,78", false},
        // x² - 100000000x + 1: the small zero, about 1.0000000000000001e-8.
        {"50000000", "2499999999999999", -1, "1·10⁻⁸", false},
        {"50000000", "2499999999999999", 1, "1·10⁸", false},
        // -11/6x² + 3/4x: a zero exactly 0, another exactly 9/22.
        {"9/44", "81/1936", -1, "0", true},
        {"9/44", "81/1936", 1, "0,409", false},
        {"2", "1", 1, "3", true},  // a rational pair
        {"2", "0", 1, "2", true},  // a double zero
    };
    for (const auto& row : rows) {
        const ThreeDigits r = three_digits_of_root(q(row.centre), q(row.square), row.sign);
        EXPECT_EQ(german_text(r), row.text) << row.centre << " " << row.square << " " << row.sign;
        EXPECT_EQ(r.exact, row.exact) << row.centre << " " << row.square << " " << row.sign;
    }
}

// Three digits of q ≠ 0 by exact comparisons alone, as a reference: the
// exponent by powers of ten, the digits by ⌊|q| / 10^(e−2)⌋, then half up.
ThreeDigits reference(const Rational& q) {
    const Rational m = sgn(q) < 0 ? -q : q;
    long e = 0;
    while (m < Rational::from_decimal(std::uint64_t{1}, e)) --e;
    while (m >= Rational::from_decimal(std::uint64_t{1}, e + 1)) ++e;
    const Rational unit = Rational::from_decimal(std::uint64_t{1}, e - 2);
    const Rational below = floor_of(m / unit);
    const auto n = static_cast<long long>(*to_double(below));
    const long long sign = sgn(q);
    ThreeDigits r{sign * n, e - 2, below * unit == m};
    if (m - below * unit >= unit / 2) {
        r = {sign * (n + 1), e - 2, false};
        if (n + 1 == 1000) r = {sign * 100, e - 1, false};
    }
    return r;
}

// Values on, and just beside, the bounds that each decision compares with
// (n·10^k and (n + 1/2)·10^k), at distances on both sides of what a double
// tells apart: as rationals and as rational roots centre + sign·√square,
// whose square is exact, decided alike with the reference.
TEST(ThreeDigits, BesideEveryBoundAsTheExactReference) {
    const Rational centre = q("7/3");
    for (long k = -40; k <= 40; k += 3) {
        for (const std::uint64_t bound : {1000, 1230, 1235, 9990, 9995}) {
            for (int j = 10; j <= 20; ++j) {
                const Rational t = Rational::from_decimal(bound, k - 1);
                for (const Rational& value :
                     {t, t + Rational::from_decimal(std::uint64_t{1}, k - j),
                      t - Rational::from_decimal(std::uint64_t{1}, k - j)}) {
                    for (const Rational& z : {value, -value}) {
                        const ThreeDigits expected = reference(z);
                        const auto same = [&](const ThreeDigits& r) {
                            return r.digits == expected.digits && r.exponent == expected.exponent &&
                                   r.exact == expected.exact;
                        };
                        const Rational d = z - centre;
                        EXPECT_TRUE(same(three_digits(z))) << k << " " << bound << " " << j;
                        EXPECT_TRUE(same(three_digits_of_root(centre, d * d, sgn(d))))
                            << k << " " << bound << " " << j;
                    }
                }
            }
        }
    }
}

TEST(ThreeDigits, EqualsSignSaysWhetherRounded) {
    EXPECT_EQ(german_equals(three_digits(q("1/2"))), "= 0,5");
    EXPECT_EQ(german_equals(three_digits(q("1/3"))), "≈ 0,333");
}

}  // namespace
