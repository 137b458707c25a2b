// Exact zeros of random functions, checked in GMP's own rationals: rational
// zeros make f vanish, an irrational pair solves a·(x − sx)² = −sy, and the
// kind follows the sign of D = b² − 4ac.

#include "analysis/exact_roots.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "analysis/analyse.hpp"
#include "console/parse_rational.hpp"

namespace {

// mpq_class does not reduce a pair of integers itself, so this relies on numerator and denominator
// being in lowest terms with a positive denominator; GMP's comparisons need that form.
mpq_class gmp(const Rational& q) {
    return mpq_class(numerator(q), denominator(q));
}

TEST(ExactZeros, RandomFunctions) {
    std::mt19937 random(4711);
    // A small rational, never 0 when nonzero is set.
    auto number = [&](bool nonzero) {
        long num = 0;
        // The cast comes before the subtraction: random() is unsigned, so 0 - 20 would wrap
        // instead of giving -20.
        do num = static_cast<long>(random() % 41) - 20;
        while (nonzero && num == 0);
        return std::to_string(num) + "/" + std::to_string(1 + random() % 12);
    };
    int seen[4] = {};
    for (int trial = 0; trial < 4000; ++trial) {
        const Rational a = *parse_rational(number(true));
        Rational b = *parse_rational(number(false));
        Rational c = *parse_rational(number(false));
        // Expands a·(x − u)(x − v): a = 2, u = 1, v = 3 gives b = -8, c = 6. Every eighth trial
        // sets v = u, since random coefficients seldom give D = 0.
        if (trial % 2 == 0) {  // from two rational zeros, or a double one
            const Rational u = *parse_rational(number(false));
            const Rational v = trial % 8 == 0 ? u : *parse_rational(number(false));
            b = -a * (u + v);
            c = a * u * v;
        }
        const Eigenschaften e = analyse(a, b, c);
        const Rational d = discriminant(a, e.sy);
        const ExactZeros zeros = exact_zeros(a, e.sx, d);
        const std::string input =
            "a = " + gmp(a).get_str() + ", b = " + gmp(b).get_str() + ", c = " + gmp(c).get_str();
        ASSERT_TRUE(d == b * b - Rational(4) * a * c) << input;
        // The kind's numeric value is the index, so the enumerators must stay within 0 to 3.
        ++seen[static_cast<int>(zeros.kind)];
        const mpq_class ga = gmp(a), gb = gmp(b), gc = gmp(c);
        // The explicit mpq_class forces evaluation; a deduced return type would be a GMP
        // expression referring to temporaries that are already gone.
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
                ASSERT_FALSE(mpz_perfect_square_p(zeros.m.get_mpz_t())) << input;
                // Putting x = sx ± r·√m into a·(x − sx)² = −sy leaves a·r²·m = −sy, which needs no
                // root. For x² − 2, r = 1 and m = 2 give 2 = −(−2).
                ASSERT_EQ(ga * gmp(zeros.r) * gmp(zeros.r) * zeros.m, -gmp(e.sy)) << input;
                break;
        }
    }
    // Guards against a branch above passing only because its kind hardly ever came up.
    for (const int count : seen) EXPECT_GT(count, 100);
}

}  // namespace
