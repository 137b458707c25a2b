// Exact zeros of random functions, checked in GMP's own rationals: rational
// zeros make f vanish, an irrational pair solves a·(x − sx)² = −sy, and the
// kind follows the sign of D = b² − 4ac.

#include "analysis/exact_zeros.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "analysis/analyse.hpp"
#include "entry.hpp"
#include "power.hpp"

namespace {

mpq_class gmp(const Rational& q) {
    return mpq_class(numerator(q), denominator(q));
}

TEST(ExactZeros, RandomFunctions) {
    std::mt19937 random(4711);
    // A small rational, never 0 when nonzero is set.
    auto number = [&](bool nonzero) {
        long num = 0;
        do num = static_cast<long>(random() % 41) - 20;
        while (nonzero && num == 0);
        return std::to_string(num) + "/" + std::to_string(1 + random() % 12);
    };
    int seen[4] = {};
    for (int trial = 0; trial < 4000; ++trial) {
        const Rational a = q(number(true));
        Rational b = q(number(false));
        Rational c = q(number(false));
        if (trial % 2 == 0) {  // from two rational zeros, or a double one
            const Rational u = q(number(false));
            const Rational v = trial % 8 == 0 ? u : q(number(false));
            b = -a * (u + v);
            c = a * u * v;
        }
        const Eigenschaften e = analyse(a, b, c);
        const Rational d = discriminant(a, e.sy);
        const ExactZeros zeros = exact_zeros(a, e.sx, d);
        const std::string input =
            "a = " + gmp(a).get_str() + ", b = " + gmp(b).get_str() + ", c = " + gmp(c).get_str();
        ASSERT_TRUE(d == b * b - Rational(4) * a * c) << input;
        ++seen[static_cast<int>(zeros.kind)];
        const mpq_class ga = gmp(a), gb = gmp(b), gc = gmp(c);
        auto f = [&](const mpq_class& x) { return mpq_class(ga * x * x + gb * x + gc); };
        switch (zeros.kind) {
            case ZeroKind::none:
                ASSERT_LT(d, 0) << input;
                break;
            case ZeroKind::double_zero:
                ASSERT_EQ(d, 0) << input;
                ASSERT_EQ(f(gmp(zeros.x1)), 0) << input;
                break;
            case ZeroKind::rational_pair:
                ASSERT_GT(d, 0) << input;
                ASSERT_GT(gmp(zeros.x1), gmp(zeros.x2)) << input;
                ASSERT_EQ(f(gmp(zeros.x1)), 0) << input;
                ASSERT_EQ(f(gmp(zeros.x2)), 0) << input;
                break;
            case ZeroKind::irrational_pair:
                ASSERT_GT(d, 0) << input;
                ASSERT_GT(gmp(zeros.r), 0) << input;
                ASSERT_GT(zeros.m, 1) << input;
                ASSERT_EQ(denominator(zeros.m), 1) << input;
                ASSERT_FALSE(mpz_perfect_square_p(numerator(zeros.m).get_mpz_t())) << input;
                ASSERT_EQ(ga * gmp(zeros.r) * gmp(zeros.r) * gmp(zeros.m), -gmp(e.sy)) << input;
                break;
        }
    }
    for (const int count : seen) EXPECT_GT(count, 100);
}

// Discriminants whose numerator or denominator lies at the edge of a machine
// word, 2^63: a denominator of 2^63 or 2^65 taken for a word would lose its
// top bits and give r = k/0 or a wrong k. Here a = 1 and sx = 0, so the
// zeros are ±√d/2 = ±r·√m.
TEST(ExactZeros, DiscriminantsAtTheEdgeOfAWord) {
    auto pow2 = [](unsigned long e) { return Rational::from_integers(power(2, e), 1); };
    const Rational max = pow2(63) - 1;  // 7²·73·127·337·92737·649657
    const struct {
        Rational d, r, m;
    } rows[] = {
        {1 / pow2(63), 1 / pow2(33), 2},  // c = −2^−65
        {1 / pow2(65), 1 / pow2(34), 2},    {pow2(63), pow2(30), 2},
        {1 / pow2(64), 1 / pow2(33), 1},    {1 / (pow2(62) * 9), 1 / (pow2(32) * 3), 1},
        {1 / max, 7 / (2 * max), max / 49}, {4 * max * max, max, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("d = " + gmp(row.d).get_str());
        for (const Rational& d : {row.d, Rational::big_form(row.d)}) {
            const ExactZeros zeros = exact_zeros(1, 0, d);
            EXPECT_EQ(zeros.r, row.r);
            EXPECT_EQ(zeros.m, row.m);
            EXPECT_EQ(zeros.kind, row.m == 1 ? ZeroKind::rational_pair : ZeroKind::irrational_pair);
        }
    }
}

}  // namespace
