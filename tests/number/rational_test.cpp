// Rational against plain GMP rationals as the oracle: every operation on
// inline operands, on the same operands forced into GMP form, and on mpq_class
// must give the same value, in lowest terms, held inline exactly when it fits.
// Fixed seeds, so a failure repeats.

#include "number/rational.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "power.hpp"

namespace {

Rational number(const mpq_class& q) {
    return Rational::from_integers(q.get_num(), q.get_den());
}

std::string text(const Rational& q) {
    std::string out;
    append_text(out, q);
    return out;
}

// Both parts within [-(2^63 - 1), 2^63 - 1]: the values that must be inline.
bool fits_words(const mpq_class& q) {
    return mpz_sizeinbase(q.get_num_mpz_t(), 2) <= 63 && mpz_sizeinbase(q.get_den_mpz_t(), 2) <= 63;
}

std::uint64_t bits(std::optional<double> x) {
    return x ? std::bit_cast<std::uint64_t>(*x) : 0x7ff8'dead'0000'0000;  // nullopt: a NaN
}

// got must be the value expected, reduced with a positive denominator, and
// inline exactly when it fits.
::testing::AssertionResult same(const Rational& got, const mpq_class& expected) {
    const mpz_class num = numerator(got), den = denominator(got);
    if (den <= 0 || gcd(num, den) != 1) {
        return ::testing::AssertionFailure() << "not in lowest terms: " << num << "/" << den;
    }
    if (mpq_class(num, den) != expected) {
        return ::testing::AssertionFailure() << "got " << text(got) << ", expected " << expected;
    }
    if (got.is_inline() != fits_words(expected)) {
        return ::testing::AssertionFailure()
               << expected << (got.is_inline() ? " is inline" : " is not inline");
    }
    return ::testing::AssertionSuccess();
}

const mpz_class k2_63 = power(2, 63);  // one past the largest inline part
const mpz_class kWordMax = k2_63 - 1;

// Every operation and comparison of x and y, in all four mixes of the two
// forms, against mpq_class.
void check_pair(const mpq_class& qx, const mpq_class& qy) {
    SCOPED_TRACE("x = " + qx.get_str() + ", y = " + qy.get_str());
    const Rational x = number(qx), y = number(qy);
    ASSERT_TRUE(same(x, qx));
    for (int mix = 0; mix < 4; ++mix) {
        SCOPED_TRACE(mix & 1 ? "x in GMP form" : "x inline if it fits");
        SCOPED_TRACE(mix & 2 ? "y in GMP form" : "y inline if it fits");
        const Rational a = mix & 1 ? Rational::big_form(x) : x;
        const Rational b = mix & 2 ? Rational::big_form(y) : y;
        EXPECT_TRUE(same(a + b, qx + qy));
        EXPECT_TRUE(same(a - b, qx - qy));
        EXPECT_TRUE(same(a * b, qx * qy));
        EXPECT_TRUE(same(-a, -qx));
        if (qy != 0) {
            EXPECT_TRUE(same(a / b, qx / qy));
            // The unreduced quotient's double is the reduced one's.
            EXPECT_EQ(bits(to_double(a, b)), bits(to_double(number(qx / qy))));
        }
        // The square skips the gcds: a value in GMP form that fits the
        // words must still come back inline, and a big one reduced.
        EXPECT_TRUE(same(square(a), qx * qx));
        EXPECT_TRUE(same(numerator_of(a), mpq_class(qx.get_num())));
        EXPECT_TRUE(same(denominator_of(a), mpq_class(qx.get_den())));
        EXPECT_EQ(a == b, qx == qy);
        EXPECT_EQ(a <=> b, cmp(qx, qy) <=> 0);
        EXPECT_EQ(sgn(a), sgn(qx));
        EXPECT_EQ(bits(to_double(a)), bits(to_double(x)));
        EXPECT_EQ(text(a), text(x));
    }
}

// The seams of the inline form: parts at 2^63 - 1 and one past, products
// that reach 2^126 and 2^127, and sums of the largest parts.
TEST(RationalTest, OperationsAcrossTheSeams) {
    const mpz_class k2_64 = power(2, 64), k2_127 = power(2, 127);
    const std::vector<mpq_class> values = {
        0,
        1,
        -1,
        3,
        mpq_class(1, 2),
        mpq_class(-7, 3),
        mpq_class(kWordMax),
        mpq_class(-kWordMax),
        mpq_class(k2_63),   // the smallest integer that is not inline
        mpq_class(-k2_63),  // int64's own minimum, still not inline
        mpq_class(k2_63 + 1),
        mpq_class(power(2, 62)),
        mpq_class(-k2_64),
        mpq_class(1, kWordMax),
        mpq_class(-1, kWordMax),
        mpq_class(1, k2_63),
        mpq_class(kWordMax, kWordMax - 1),
        mpq_class(-(kWordMax - 1), kWordMax - 2),
        mpq_class(kWordMax, power(2, 62)),
        mpq_class(k2_127 - 1),
        mpq_class(-k2_127),
        mpq_class(power(10, 40), 3),
    };
    for (const mpq_class& x : values) {
        for (const mpq_class& y : values) ASSERT_NO_FATAL_FAILURE(check_pair(x, y));
    }
}

// Results that land just inside or just outside the words, with the value
// each must have. The slips: a bound off by one (2^63 taken as inline), a
// product of 2^127 wrapped to -2^127, a zero sum not reset to 0/1.
TEST(RationalTest, ResultsAtTheBoundary) {
    const Rational max = number(mpq_class(kWordMax));
    const Rational min = -max;
    const Rational half_max = Rational::from_integers(1, kWordMax);
    struct Row {
        const char* name;
        Rational got;
        const char* expected;
        bool inline_expected;
    };
    const Row rows[] = {
        {"max + 1", max + 1, "9223372036854775808", false},
        {"min - 1", min - 1, "-9223372036854775808", false},
        {"max + 1 - 1", max + 1 - 1, "9223372036854775807", true},
        {"max + max", max + max, "18446744073709551614", false},
        {"max * max", max * max, "85070591730234615847396907784232501249", false},
        {"min * max", min * max, "-85070591730234615847396907784232501249", false},
        {"(max * 2^64) / 2^64", max * number(mpq_class(power(2, 64))) / number(power(2, 64)),
         "9223372036854775807", true},
        {"-2^63 * 2^64", Rational(INT64_MIN) * number(mpq_class(power(2, 64))),
         "-170141183460469231731687303715884105728", false},
        {"2^63 * -2^64", -Rational(INT64_MIN) * number(mpq_class(-power(2, 64))),
         "-170141183460469231731687303715884105728", false},
        {"1/max + 1/max", half_max + half_max, "2/9223372036854775807", true},
        {"1/max - 1/max", half_max - Rational::from_integers(1, kWordMax), "0", true},
        {"1/max * max", half_max * max, "1", true},
        {"1/max / -1/max", half_max / -half_max, "-1", true},
        {"1/6 + 1/3", Rational::from_integers(1, 6) + Rational::from_integers(1, 3), "1/2", true},
        {"-(1/2) / -(1/4)", -Rational::from_integers(1, 2) / Rational::from_integers(-1, 4), "2",
         true},
        {"1/(max-1) + 1/max",
         Rational::from_integers(1, kWordMax - 1) + Rational::from_integers(1, kWordMax),
         "18446744073709551613/85070591730234615838173535747377725442", false},
        {"-2^63", Rational(INT64_MIN), "-9223372036854775808", false},
        {"-(-2^63)", -Rational(INT64_MIN), "9223372036854775808", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(text(row.got), row.expected) << row.name;
        EXPECT_EQ(row.got.is_inline(), row.inline_expected) << row.name;
    }
}

// The sign of a denominator moves to the numerator, and the fraction is
// reduced, also where the parts only fit after the reduction.
TEST(RationalTest, FromIntegers) {
    const mpz_class min64(INT64_MIN);
    struct Row {
        mpz_class num, den;
        const char* expected;
        bool inline_expected;
    };
    const Row rows[] = {
        {3, -6, "-1/2", true},
        {-3, -6, "1/2", true},
        {-3, 6, "-1/2", true},
        {0, -5, "0", true},
        {min64, -1, "9223372036854775808", false},
        {min64, 2, "-4611686018427387904", true},
        {min64, min64, "1", true},
        {1, min64, "-1/9223372036854775808", false},
        {power(2, 64), 3 * power(2, 64), "1/3", true},
        {-power(10, 30), power(10, 29), "-10", true},
        {kWordMax, -kWordMax + 1, "-9223372036854775807/9223372036854775806", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.num.get_str() + " / " + row.den.get_str());
        const Rational q = Rational::from_integers(row.num, row.den);
        EXPECT_EQ(text(q), row.expected);
        EXPECT_EQ(q.is_inline(), row.inline_expected);
    }
}

// N · 10^scale: both the word path (up to 19 digits, |scale| <= 19) and the
// GMP path with its cancelling of 2s and 5s. The slips: a 5 or a 2 left
// uncancelled, surplus 5s of N dropped, 19 vs 20 digits, a zero with a scale.
TEST(RationalTest, FromDecimal) {
    struct Row {
        std::string digits;
        long scale;
        const char* expected;
    };
    const std::vector<Row> rows = {
        {"0", 0, "0"},
        {"000", 7, "0"},
        {"0", -1'200'000, "0"},
        {"125", -3, "1/8"},
        {"1000", -3, "1"},
        {"5", -1, "1/2"},
        {"0012", -1, "6/5"},
        {"25", 1, "250"},
        {"3", -19, "3/10000000000000000000"},
        {"1", -18, "1/1000000000000000000"},
        {"9223372036854775807", 0, "9223372036854775807"},
        {"9223372036854775808", 0, "9223372036854775808"},
        {"9999999999999999999", 19, "99999999999999999990000000000000000000"},
        {"9999999999999999999", -19, "9999999999999999999/10000000000000000000"},
        {"10000000000000000000", -1, "1000000000000000000"},  // 20 digits
        {"12345678901234567890", -20, "1234567890123456789/10000000000000000000"},
        {"1", 20, "100000000000000000000"},
        {"125", -25, "1/80000000000000000000000"},
        {"80", -20, "1/1250000000000000000"},
        // 5^30 over 10^3: 27 fives remain above the line.
        {"931322574615478515625", -3, "7450580596923828125/8"},
        // 2^70 over 10^5: 65 twos remain.
        {"1180591620717411303424", -5, "36893488147419103232/3125"},
        // 2^70 · 5^3 over 10^2: a surplus of both.
        {"147573952589676412928000", -2, "1475739525896764129280"},
        {"7" + std::string(40, '0'), -45, "7/100000"},
        {"123" + std::string(40, '0'), -40, "123"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.digits + " e" + std::to_string(row.scale));
        const Rational q = Rational::from_decimal(row.digits, row.scale);
        EXPECT_EQ(text(q), row.expected);
        mpq_class oracle{mpz_class(row.digits, 10)};
        const mpz_class ten = power(10, static_cast<unsigned long>(std::abs(row.scale)));
        oracle = row.scale >= 0 ? mpq_class(oracle * ten) : mpq_class(oracle / ten);
        EXPECT_TRUE(same(q, oracle));
    }
}

TEST(RationalTest, TextForm) {
    struct Row {
        mpq_class value;
        const char* expected;
    };
    const Row rows[] = {
        {0, "0"},
        {5, "5"},
        {-3, "-3"},
        {mpq_class(1, 6), "1/6"},
        {mpq_class(-17, 8), "-17/8"},
        {mpq_class(kWordMax), "9223372036854775807"},
        {mpq_class(-kWordMax, kWordMax - 1), "-9223372036854775807/9223372036854775806"},
        {mpq_class(-k2_63), "-9223372036854775808"},
        {mpq_class(1, k2_63), "1/9223372036854775808"},
        {mpq_class(power(10, 40) + 1, 3), "10000000000000000000000000000000000000001/3"},
        {mpq_class(-power(10, 40), power(10, 40) + 1),
         "-10000000000000000000000000000000000000000/10000000000000000000000000000000000000001"},
    };
    for (const Row& row : rows) {
        for (const Rational& q : {number(row.value), Rational::big_form(number(row.value))}) {
            std::string out = "x = ";
            append_text(out, q);
            EXPECT_EQ(out, std::string("x = ") + row.expected) << row.value;
        }
    }
}

// is_integer reads the denominator in both forms: a value that is a whole
// number after reduction counts, a fraction does not, however large.
TEST(RationalTest, IsInteger) {
    struct Row {
        mpq_class value;
        bool integer;
    };
    const Row rows[] = {
        {0, true},
        {-3, true},
        {mpq_class(6, 3), true},
        {mpq_class(1, 6), false},
        {mpq_class(-17, 8), false},
        {mpq_class(-k2_63), true},
        {mpq_class(1, k2_63), false},
        {mpq_class(power(10, 40) + 1, 3), false},
        {mpq_class(power(10, 40) * 3, 3), true},
    };
    for (const Row& row : rows) {
        for (const Rational& q : {number(row.value), Rational::big_form(number(row.value))}) {
            EXPECT_EQ(is_integer(q), row.integer) << row.value;
        }
    }
}

// floor_of rounds towards −∞ in both forms. The slips: truncating towards
// zero (−7/2 to −3), taking one off a negative integer (−3 to −4), and
// keeping a result in GMP form that fits the words.
TEST(RationalTest, FloorOf) {
    struct Row {
        mpq_class value, floor;
    };
    const Row rows[] = {
        {mpq_class(7, 2), 3},
        {mpq_class(-7, 2), -4},
        {-3, -3},
        {0, 0},
        {mpq_class(-1, 3), -1},
        {mpq_class(1, 3), 0},
        {mpq_class(-kWordMax, 2), mpq_class(-(k2_63 / 2))},
        {mpq_class(-(power(10, 30) + 1), 10), mpq_class(-power(10, 29) - 1)},
        {mpq_class(power(10, 30) + 1, 10), mpq_class(power(10, 29))},
        {mpq_class(k2_63 * 3 + 1, 3), mpq_class(k2_63)},
    };
    for (const Row& row : rows) {
        for (const Rational& q : {number(row.value), Rational::big_form(number(row.value))}) {
            EXPECT_TRUE(same(floor_of(q), row.floor)) << row.value;
        }
    }
}

// Copies and moves keep the value and its form. The slips: a copy that
// shares the GMP value of its source, an assignment that keeps the GMP value
// of its target, a moved-from value that is left unusable.
TEST(RationalTest, CopiesAndMoves) {
    struct Row {
        Rational value;
        const char* expected;
        bool inline_expected;
    };
    const Row rows[] = {
        {Rational(7), "7", true},
        {Rational::big_form(7), "7", false},
        {Rational(INT64_MIN), "-9223372036854775808", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        Rational source = row.value;
        const Rational copy = source;
        Rational into_big = Rational::from_integers(power(10, 30), 7);
        into_big = source;
        Rational into_inline = 5;
        into_inline = source;
        source = Rational::from_integers(power(10, 31), 9);  // the copies keep their own
        for (const Rational* q :
             std::initializer_list<const Rational*>{&copy, &into_big, &into_inline}) {
            EXPECT_EQ(text(*q), row.expected);
            EXPECT_EQ(q->is_inline(), row.inline_expected);
        }
        Rational moved = std::move(into_big);
        EXPECT_EQ(text(moved), row.expected);
        into_big = 3;  // a moved-from value takes a new one
        EXPECT_EQ(text(into_big), "3");
    }
}

// Random values with parts of random bit lengths, mostly up to 64 bits and
// now and then up to 130, so that the seams at 2^53, 2^63, 2^64 and 2^127 are
// crossed often. Half the pairs share a random factor of up to 40 bits across
// them, so that the gcds that the operations cancel are large as well.
TEST(RationalTest, RandomDifferential) {
    std::mt19937_64 random(20261215);
    gmp_randclass bits_source(gmp_randinit_default);
    bits_source.seed(20261215);
    const auto part = [&](unsigned long max_length) {
        const unsigned long length = 1 + random() % max_length;
        switch (random() % 6) {  // now and then right at a power of two
            case 0:
                return mpz_class(power(2, length - 1));
            case 1:
                return mpz_class(power(2, length - 1) - 1);
            default:
                return mpz_class(bits_source.get_z_bits(length));
        }
    };
    int both_inline = 0;
    for (int i = 0; i < 20'000; ++i) {
        const unsigned long max_length = random() % 4 ? 64 : 130;
        mpz_class parts[4];
        std::generate(std::begin(parts), std::end(parts), [&] { return part(max_length); });
        const mpz_class shared = part(40) + 1;
        if (random() % 2) {
            parts[1 + random() % 2] *= shared;  // x's denominator or y's numerator
            parts[3] *= shared;                 // y's denominator
        }
        mpq_class x(parts[0], parts[1] + 1), y(parts[2], parts[3] + 1);
        x.canonicalize();
        y.canonicalize();
        if (random() % 2) x = -x;
        if (random() % 2) y = -y;
        both_inline += fits_words(x) && fits_words(y);
        ASSERT_NO_FATAL_FAILURE(check_pair(x, y));
    }
    EXPECT_GT(both_inline, 5'000);  // the inline paths are well covered
}

}  // namespace
