// Tests of the text forms of numbers in the report: the shortest round-trip
// form of a double, in plain or exponent notation, and the exact form of a
// Rational.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/parse_rational.hpp"
#include "forms/text/number_text.hpp"
#include "number/rational.hpp"

namespace {

std::uint64_t bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

struct DoubleCase {
    double value;
    std::string text;
};

TEST(FormatDoubleTest, WritesTheShortestFormInEitherNotation) {
    const std::vector<DoubleCase> cases = {
        // Zero and its sign.
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        // Plain notation, with ".0" after an integral value.
        {2.0, "2.0"},
        {-1.25, "-1.25"},
        {123.456, "123.456"},
        {0.001234, "0.001234"},
        {std::sqrt(2.0), "1.4142135623730951"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        {0.28077640640441515, "0.28077640640441515"},
        {-1.7807764064044151, "-1.7807764064044151"},
        {123456789012345.6, "123456789012345.6"},
        // The lower end of plain notation is 1e-4.
        {0.0001, "0.0001"},
        {-0.0001, "-0.0001"},
        {std::nextafter(0.0001, 0.0), "9.999999999999999e-05"},
        {0.00001, "1e-05"},
        {1e-10, "1e-10"},
        {1.25e-5, "1.25e-05"},
        // The upper end is 1e16, with integers up to it written in full.
        {1e15, "1000000000000000.0"},
        {1e15 + 0.25, "1000000000000000.2"},  // tie between ...0.2 and ...0.3: even digit
        {9999999999999998.0, "9999999999999998.0"},
        {1e16, "1e+16"},
        {-1e16, "-1e+16"},
        {1e16 + 2, "1.0000000000000002e+16"},
        // Exponent notation: at least two exponent digits, three when needed.
        {1.5e-7, "1.5e-07"},
        {1.734723475976807e-18, "1.734723475976807e-18"},
        {1e-100, "1e-100"},
        {1e21, "1e+21"},
        {1e23, "1e+23"},
        {1e100, "1e+100"},
        {1e300, "1e+300"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {-std::numeric_limits<double>::max(), "-1.7976931348623157e+308"},
        {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {-std::numeric_limits<double>::denorm_min(), "-5e-324"},
        {7e-320, "7e-320"},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE("expected " + c.text);
        EXPECT_EQ(format_double(c.value), c.text);
    }
}

// The significant digits D (no leading or trailing zeros) and the exponent k
// with |x| = 0.D * 10^k, read off a text in either notation.
struct Digits {
    std::string digits;
    int k = 0;
};

Digits digits_of(const std::string& text) {
    std::string mantissa = text;
    int exponent = 0;
    if (const auto e = text.find('e'); e != std::string::npos) {
        mantissa = text.substr(0, e);
        exponent = std::stoi(text.substr(e + 1));
    }
    if (!mantissa.empty() && mantissa[0] == '-') mantissa.erase(0, 1);
    const auto point = mantissa.find('.');
    const int integral_digits =
        static_cast<int>(point == std::string::npos ? mantissa.size() : point);
    if (point != std::string::npos) mantissa.erase(point, 1);
    const auto first = mantissa.find_first_not_of('0');
    const auto last = mantissa.find_last_not_of('0');
    Digits d;
    d.digits = mantissa.substr(first, last - first + 1);
    d.k = integral_digits - static_cast<int>(first) + exponent;
    return d;
}

// The double that 0.D * 10^k reads back to.
double read_back(const std::string& digits, int k) {
    const std::string text = digits + "e" + std::to_string(k - static_cast<int>(digits.size()));
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The number of decimal digits at the start of text.
std::size_t digit_run(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
    return n;
}

// Plain notation: "-"?, digits, ".", digits.
bool is_plain(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    const std::size_t integral = digit_run(text);
    if (integral == 0 || integral >= text.size() || text[integral] != '.') return false;
    text.remove_prefix(integral + 1);
    return !text.empty() && digit_run(text) == text.size();
}

// Exponent notation: "-"?, a non-zero digit, optionally "." and digits
// ending in a non-zero one, "e", a sign, and two digits or three without a
// leading zero.
bool is_exponent_form(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    if (text.empty() || text[0] < '1' || text[0] > '9') return false;
    text.remove_prefix(1);
    if (text.starts_with('.')) {
        text.remove_prefix(1);
        const std::size_t fraction = digit_run(text);
        if (fraction == 0 || text[fraction - 1] == '0') return false;
        text.remove_prefix(fraction);
    }
    if (text.size() < 4 || text[0] != 'e' || (text[1] != '+' && text[1] != '-')) return false;
    text.remove_prefix(2);
    if (digit_run(text) != text.size()) return false;
    return text.size() == 2 || (text.size() == 3 && text[0] != '0');
}

class FormatDoubleRoundTripTest : public ::testing::Test {
protected:
    std::mt19937_64 rng{20240611};

    // A finite double from random bits. Every fourth one is subnormal, and
    // every fourth one has an exponent inside or near the plain-notation range.
    double random_finite(int i) {
        std::uint64_t pattern = rng();
        const std::uint64_t exponent_mask = std::uint64_t{0x7ff} << 52;
        switch (i % 4) {
            case 0:  // subnormal
                pattern &= ~exponent_mask;
                break;
            case 1: {  // about 1e-6 to 1e18
                const std::uint64_t biased = 1023 - 20 + rng() % 81;
                pattern = (pattern & ~exponent_mask) | (biased << 52);
                break;
            }
            default:
                break;
        }
        double x = std::bit_cast<double>(pattern);
        if (!std::isfinite(x)) x = std::bit_cast<double>(pattern & ~(std::uint64_t{1} << 62));
        return x;
    }

    void check(double x) {
        const std::string text = format_double(x);
        SCOPED_TRACE(text);

        // std::from_chars reads it back to the same bits, sign included.
        double back = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(ec, std::errc());
        ASSERT_EQ(end, text.data() + text.size());
        EXPECT_EQ(bits(back), bits(x));

        // The exact entry parser and to_double read it back to the same value.
        // A Rational has no negative zero, so -0.0 can only come back as 0.
        const std::optional<Rational> exact = parse_rational(text);
        ASSERT_TRUE(exact.has_value());
        const std::optional<double> converted = to_double(*exact);
        ASSERT_TRUE(converted.has_value());
        if (x == 0) {
            EXPECT_EQ(bits(*converted), bits(0.0));
            return;
        }
        EXPECT_EQ(bits(*converted), bits(x));

        // Plain notation exactly from 1e-4 up to below 1e16.
        const double magnitude = std::fabs(x);
        if (magnitude >= 1e-4 && magnitude < 1e16) {
            EXPECT_TRUE(is_plain(text));
        } else {
            EXPECT_TRUE(is_exponent_form(text));
        }

        // Shortest: at most 17 significant digits, and neither neighbour with
        // one digit fewer reads back to x.
        const Digits d = digits_of(text);
        ASSERT_LE(d.digits.size(), 17u);
        ASSERT_NE(d.digits.front(), '0');
        ASSERT_NE(d.digits.back(), '0');
        if (d.digits.size() > 1) {
            const std::string shorter = d.digits.substr(0, d.digits.size() - 1);
            const int k = d.k;
            EXPECT_NE(read_back(shorter, k), magnitude) << "shorter: " << shorter;
            const std::string raised = mpz_class(mpz_class(shorter) + 1).get_str();
            // A carry (99 -> 100) adds a digit and raises k by one.
            const int raised_k = k + static_cast<int>(raised.size() - shorter.size());
            EXPECT_NE(read_back(raised, raised_k), magnitude) << "shorter: " << raised;
        }
    }
};

TEST_F(FormatDoubleRoundTripTest, RandomBitPatternsReadBackExactly) {
    for (int i = 0; i < 20000; ++i) {
        check(random_finite(i));
        if (HasFatalFailure()) return;
    }
}

TEST_F(FormatDoubleRoundTripTest, SeamsReadBackExactly) {
    for (double x : {0.0, -0.0, 1e-4, 1e16, 1e15, 1e23, 5e-324, 2.2250738585072014e-308,
                     std::nextafter(2.2250738585072014e-308, 0.0),
                     std::numeric_limits<double>::max(), 0x1p53, 0x1p53 + 2}) {
        for (double y : {x, std::nextafter(x, 0.0), std::nextafter(x, 1e300)}) {
            check(y);
            check(-y);
        }
    }
}

struct RationalCase {
    Rational value;
    std::string text;
};

TEST(FormatRationalTest, WritesAllDigitsInLowestTerms) {
    mpz_class ten50;
    mpz_ui_pow_ui(ten50.get_mpz_t(), 10, 50);
    mpz_class ten30;
    mpz_ui_pow_ui(ten30.get_mpz_t(), 10, 30);
    const Rational big = Rational::from_integers(ten50 + 1, 3);

    const std::vector<RationalCase> cases = {
        {Rational(0), "0"},
        {Rational(5), "5"},
        {Rational(-3), "-3"},
        {Rational::from_integers(1, 6), "1/6"},
        {Rational::from_integers(-3, 4), "-3/4"},
        {Rational::from_integers(17, -8), "-17/8"},
        {big, "100000000000000000000000000000000000000000000000001/3"},
        {-big, "-100000000000000000000000000000000000000000000000001/3"},
        {Rational::from_integers(ten30 - 1, 1), "999999999999999999999999999999"},
        {Rational::from_integers(1, ten30), "1/1000000000000000000000000000000"},
        {Rational::from_integers(-99, ten30 + 1), "-99/1000000000000000000000000000001"},
    };
    for (const RationalCase& c : cases) {
        SCOPED_TRACE("expected " + c.text);
        EXPECT_EQ(format_rational(c.value), c.text);
    }
}

// Values held inline are written with to_chars, wider ones by GMP:
// both must agree with GMP's own text form, "n" or "n/d", on each side of
// the seam at 2^63.
TEST(FormatRationalTest, WordSizedAndWideValuesAgreeWithGmp) {
    std::mt19937_64 random(20261217);
    const mpz_class two63("9223372036854775808");
    const mpz_class near[] = {two63 - 2, two63 - 1, two63, two63 + 1, mpz_class(1), mpz_class(10)};
    std::vector<mpq_class> values;
    for (const mpz_class& n : near) {
        std::transform(std::begin(near), std::end(near), std::back_inserter(values),
                       [&n](const mpz_class& d) { return mpq_class(n, d); });
    }
    for (int i = 0; i < 20'000; ++i) {
        const auto bits_n = 1 + static_cast<unsigned>(random() % 70);
        const auto bits_d = 1 + static_cast<unsigned>(random() % 70);
        mpz_class n(static_cast<unsigned long>(random())), d(static_cast<unsigned long>(random()));
        n = (n << 6) >> (70 - bits_n);
        d = ((d << 6) >> (70 - bits_d)) + 1;
        values.emplace_back(n, d);
    }
    for (mpq_class& q : values) {
        q.canonicalize();
        for (const mpq_class& v : {q, mpq_class(-q)}) {
            const Rational value = Rational::from_integers(v.get_num(), v.get_den());
            ASSERT_EQ(format_rational(value), v.get_str());
            ASSERT_EQ(format_rational(Rational::big_form(value)), v.get_str());
        }
    }
}

}  // namespace
