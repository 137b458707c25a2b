// The 128-bit analysis against the GMP analysis on many random coefficients:
// where the fast path gives a record, it must be the one that the GMP path
// gives, bit for bit in the zeros. Fixed seed, so a failure repeats.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "analysis/analyse.hpp"

namespace {

class AnalyseSmallProperty : public ::testing::Test {
protected:
    std::mt19937_64 random{20261216};

    // A random integer of up to max_bits bits, or one at a seam where values
    // stop fitting machine words: 2^31, 2^32, 2^53, 2^62, 2^63 - 1.
    mpz_class integer(int max_bits) {
        static const char* const kSeams[] = {"2147483647",          "2147483648",
                                             "4294967296",          "9007199254740993",
                                             "4611686018427387904", "9223372036854775807"};
        if (random() % 16 == 0) return mpz_class(kSeams[random() % std::size(kSeams)]);
        const int length = 1 + static_cast<int>(random() % static_cast<unsigned>(max_bits));
        mpz_class z(static_cast<unsigned long>(random() >> (64 - length)));
        return z;
    }

    // Coefficients of the kinds people type: integers, decimals, fractions,
    // and wide ones, with zeros often enough to reach every case.
    Rational coefficient(bool nonzero) {
        Rational q;
        switch (random() % 5) {
            case 0:  // integer
                q = Rational(integer(12));
                break;
            case 1: {  // decimal n / 10^k
                mpz_class p;
                mpz_ui_pow_ui(p.get_mpz_t(), 10, random() % 8);
                q = Rational(integer(30), p);
                break;
            }
            case 2:  // everyday fraction
                q = Rational(integer(16), integer(16) + 1);
                break;
            default:  // anything up to 64 bits on either side
                q = Rational(integer(64), integer(64) + 1);
                break;
        }
        q.canonicalize();
        if (random() % 2) q = -q;
        if (!nonzero && random() % 6 == 0) q = 0;
        if (nonzero && q == 0) q = 1;
        return q;
    }
};

std::uint64_t bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

TEST_F(AnalyseSmallProperty, SameRecordAsTheGmpPath) {
    int fast = 0, with_zeros = 0;
    for (int i = 0; i < 100'000; ++i) {
        const Rational a = coefficient(true), b = coefficient(false), c = coefficient(false);
        SCOPED_TRACE("a=" + a.get_str() + " b=" + b.get_str() + " c=" + c.get_str());
        const auto small = analyse_small(a, b, c);
        const Eigenschaften general = analyse_general(a, b, c);
        if (!small) continue;
        ++fast;
        ASSERT_EQ(small->sx, general.sx);
        ASSERT_EQ(small->sy, general.sy);
        // Lowest terms, positive denominator, as the GMP values have.
        ASSERT_EQ(gcd(small->sy.get_num(), small->sy.get_den()), 1);
        ASSERT_GT(small->sy.get_den(), 0);
        ASSERT_EQ(small->m1, general.m1);
        ASSERT_EQ(small->xn.size(), general.xn.size());
        for (std::size_t k = 0; k < general.xn.size(); ++k) {
            ASSERT_EQ(bits(small->xn[k]), bits(general.xn[k])) << "xn[" << k << "]";
        }
        if (general.xn.size() == 2) ++with_zeros;
    }
    // The fast path must really be taken, and reach the zeros often.
    EXPECT_GT(fast, 60'000);
    EXPECT_GT(with_zeros, 20'000);
}

TEST(AnalyseSmall, DeclinesWhatDoesNotFit) {
    const Rational wide(mpz_class("9223372036854775808"));  // 2^63
    EXPECT_FALSE(analyse_small(wide, 1, 1).has_value());
    EXPECT_FALSE(analyse_small(1, 1, Rational(1, wide.get_num())).has_value());
    // 64-bit coefficients whose vertex needs more than 128 bits.
    const Rational big(mpz_class("9223372036854775807"), mpz_class("9223372036854775783"));
    const Rational other(mpz_class("9223372036854775643"), mpz_class("9223372036854775549"));
    EXPECT_FALSE(analyse_small(big, other, big).has_value());
    const Eigenschaften e = analyse(big, other, big);
    EXPECT_EQ(e.sx, -other / (2 * big));
}

}  // namespace
