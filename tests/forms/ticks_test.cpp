// Round steps and the exact text of labels and values.

#include "forms/picture/ticks.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "entry.hpp"
#include "forms/picture/rounded.hpp"
#include "forms/picture/svg.hpp"

namespace {

// The smallest of 1, 2, 5 times a power of ten at or above the bound: a
// bound just above a step goes to the next one, a bound on a step stays.
TEST(Ticks, StepAtLeast) {
    struct Row {
        double at_least;
        int mantissa, exponent;
    };
    const Row rows[] = {
        {1, 1, 0},     {1.0000001, 2, 0}, {0.3, 5, -1},      {2, 2, 0},    {2.5, 5, 0},
        {5, 5, 0},     {5.01, 1, 1},      {7, 1, 1},         {10, 1, 1},   {99, 1, 2},
        {1e-7, 1, -7}, {3e-300, 5, -300}, {1.5e300, 2, 300}, {0.1, 1, -1}, {0.2, 2, -1},
        {1000, 1, 3},  {999.999, 1, 3},   {0.00049, 5, -4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.at_least);
        const Step step = step_at_least(row.at_least);
        EXPECT_EQ(step.mantissa, row.mantissa);
        EXPECT_EQ(step.exponent, row.exponent);
        EXPECT_GE(step.value, row.at_least * (1 - 1e-12));
    }
    Step step{5, 2, 500};
    step = next_step(step);
    EXPECT_EQ(step.mantissa, 1);
    EXPECT_EQ(step.exponent, 3);
    EXPECT_DOUBLE_EQ(step.value, 1000);
}

// The exact value of a finite double x > 0.
Rational exact_value(double x) {
    int e = 0;
    const double fraction = std::frexp(x, &e);
    Rational value(static_cast<std::int64_t>(std::ldexp(fraction, 53)));
    e -= 53;
    const Rational factor = e > 0 ? Rational(2) : Rational(1) / 2;
    for (int i = 0; i < std::abs(e); ++i) value = value * factor;
    return value;
}

// ⌊log10 x⌋ or one less, held against the exact value, at the doubles around
// every power of ten, subnormals and the largest double included. The
// slips: an estimate one too high at a power of ten, or two low.
TEST(Ticks, DecimalExponentBelow) {
    std::vector<double> xs = {std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::max(),
                              3,
                              0.3,
                              7e-310};
    for (int k = -323; k <= 308; ++k) {
        const double power = std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);
        xs.insert(xs.end(), {power, std::nextafter(power, 0.0),
                             std::nextafter(power, std::numeric_limits<double>::infinity())});
    }
    for (const double x : xs) {
        if (!(x > 0) || !std::isfinite(x)) continue;
        const long r = decimal_exponent_below(x);
        const Rational value = exact_value(x);
        EXPECT_LE(Rational::from_decimal("1", r), value) << x;
        EXPECT_LT(value, Rational::from_decimal("1", r + 2)) << x;
    }
}

TEST(Ticks, DecimalText) {
    struct Row {
        long long n;
        long k;
        const char* text;
    };
    const Row rows[] = {
        {0, 5, "0"},
        {-5, -1, "-0.5"},
        {15, 2, "1500"},
        {2, -3, "0.002"},
        {1, -4, "0.0001"},
        {1, -5, "1e-5"},
        {9999999, 0, "9999999"},
        {1, 7, "1e7"},
        {15, 9, "1.5e10"},
        {-2, -7, "-2e-7"},
        {1500, -2, "15"},
        {120, -1, "12"},
        {123, -2, "1.23"},
        {-1234567, 14, "-1.234567e20"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(decimal_text(row.n, row.k), row.text) << row.n << "e" << row.k;
        const Rational n(row.n);
        EXPECT_EQ(decimal_text(n, row.k), row.text);
        EXPECT_EQ(decimal_text(Rational::big_form(n), row.k), row.text);
    }
    const Rational offset = -Rational::from_decimal("1234567890123399", 0);
    EXPECT_EQ(decimal_text(offset, 5, 40), "-123456789012339900000");
    EXPECT_EQ(decimal_text(offset, 5, 10), "-1.234567890123399e20");
    // Beyond a machine word, and with trailing zeros to move into the exponent.
    const Rational wide = Rational::from_decimal("12345678901234567890123000", 0);
    EXPECT_EQ(decimal_text(wide, -2, 40), "123456789012345678901230");
    EXPECT_EQ(decimal_text(-wide, -28), "-0.0012345678901234567890123");
    EXPECT_EQ(decimal_text(wide, 0), "1.2345678901234567890123e25");
}

// One form along an axis: the same decimals and the same exponent; zero
// alone reads 0, with no decimals and no exponent.
TEST(Ticks, FixedText) {
    struct Row {
        long long n;
        long k, power;
        const char* text;
    };
    const Row rows[] = {
        {15, -1, 0, "1.5"},   {10, -1, 0, "1.0"},    {0, -1, 0, "0"},     {5, -2, 0, "0.05"},
        {-5, -2, 0, "-0.05"}, {10, 0, 0, "10"},      {0, 0, 0, "0"},      {15, 9, 10, "1.5e10"},
        {5, 9, 10, "0.5e10"}, {20, 9, 10, "2.0e10"}, {3, 10, 10, "3e10"}, {-15, 9, 10, "-1.5e10"},
        {2, -6, -6, "2e-6"},  {0, -6, -6, "0"},      {4, 2, 0, "400"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(fixed_text(row.n, row.k, row.power), row.text)
            << row.n << " " << row.k << " " << row.power;
    }
}

// The labels appended in place, plain and German, and their characters
// counted without writing them, as fixed_text and german_form write them:
// signs, decimals within and before the digits, the 40-place bound, and
// exponents of one to three digits of either sign.
TEST(Ticks, FixedTextAppendedAndCounted) {
    for (const long long n : {0LL, 7LL, -7LL, 120LL, -98765LL, 999999999999LL}) {
        for (const long k : {-45L, -41L, -40L, -12L, -3L, -1L, 0L, 1L, 5L, 40L, 45L}) {
            for (const long power : {0L, 3L, -3L, 10L, -120L, 300L}) {
                const std::string text = fixed_text(n, k, power);
                std::string plain = "x", german = "x";
                append_fixed_text(plain, n, k, power, false);
                append_fixed_text(german, n, k, power, true);
                EXPECT_EQ(plain.substr(1), text) << n << " " << k << " " << power;
                EXPECT_EQ(german.substr(1), german_form(text)) << n << " " << k << " " << power;
                EXPECT_EQ(fixed_text_characters(n, k, power, false), text.size())
                    << n << " " << k << " " << power;
                EXPECT_EQ(fixed_text_characters(n, k, power, true), characters(german) - 1)
                    << n << " " << k << " " << power;
            }
        }
    }
}

// Three significant digits, half away from zero, decided on the exact value
// where the double lies next to the boundary: 0.2815 rounds to 0.282 and
// 0.001555 to 0.00156 (the doubles just below them would give 0.281 and
// 0.00155 when read on their own); −2.125 to −2.13 (half to even would give
// −2.12); 999.5 to 1000, with the carry into a new digit.
TEST(Ticks, RoundedValues) {
    struct Row {
        const char* value;
        const char* text;
        bool exact;
    };
    const Row rows[] = {
        {"-17/8", "-2,13", false},
        {"17/8", "2,13", false},
        {"-3/4", "-0,75", true},
        {"0.0015", "0,0015", true},
        {"0.00155", "0,00155", true},
        {"0.001555", "0,00156", false},
        {"1/3", "0,333", false},
        {"2/3", "0,667", false},
        {"999.5", "1000", false},
        {"-999.5", "-1000", false},
        {"12345678", "1,23·10⁷", false},
        {"1e7", "1·10⁷", true},
        {"0", "0", true},
        {"1e-5", "1·10⁻⁵", true},
        {"123456/1000", "123", false},
        {"1234.5", "1230", false},
        {"0.28150", "0,282", false},
        // Powers of ten stay where they are, however far out.
        {"1e34", "1·10³⁴", true},
        {"-1e-300", "-1·10⁻³⁰⁰", true},
        {"9995e296", "1·10³⁰⁰", false},
    };
    for (const Row& row : rows) {
        const Rounded r = rounded(q(row.value));
        EXPECT_EQ(r.text, row.text) << row.value;
        EXPECT_EQ(r.exact, row.exact) << row.value;
    }
}

// The German form of the labels: a comma for the point, "·10" and the
// exponent in superscript digits for "e".
TEST(Ticks, GermanForm) {
    EXPECT_EQ(german_form(fixed_text(15, -1, 0)), "1,5");
    EXPECT_EQ(german_form(fixed_text(-15, 9, 10)), "-1,5·10¹⁰");
    EXPECT_EQ(german_form(fixed_text(2, -6, -6)), "2·10⁻⁶");
    EXPECT_EQ(german_form(decimal_text(q("-123456789"), -3)), "-123456,789");
    EXPECT_EQ(german_form(decimal_text(q("7"), 130)), "7·10¹³⁰");
    EXPECT_EQ(german_form("0"), "0");
    EXPECT_EQ(characters("-1,5·10¹⁰"), 9u);
}

TEST(Svg, TextHelpers) {
    EXPECT_EQ(xml_escaped("a < b & c > \"d\" 'e'"),
              "a &lt; b &amp; c &gt; &quot;d&quot; &apos;e&apos;");
    EXPECT_EQ(equation_text(2, 3, -1), "f(x) = 2x² + 3x - 1");
    EXPECT_EQ(equation_text(1, 0, 0), "f(x) = x²");
    EXPECT_EQ(equation_text(-1, -1, 0), "f(x) = -x² - x");
    EXPECT_EQ(equation_text(Rational::from_decimal("5", -1), Rational(-3) / 2, Rational(5) / 2),
              "f(x) = 1/2·x² - 3/2·x + 5/2");
    // As the worked solution writes it: the one expression printer.
    EXPECT_EQ(equation_text(Rational(-1) / 2, 1, Rational(-1) / 3), "f(x) = -1/2·x² + x - 1/3");
}

}  // namespace
