// The square factor of n: a table of known answers, and random numbers built
// from chosen factors, checked for k²·m = n and for no square of a prime
// below the bound left in m.

#include "number/square_part.hpp"

#include <gtest/gtest.h>

#include <random>

namespace {

mpz_class power(unsigned long base, unsigned long exponent) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), base, exponent);
    return p;
}

// The primes 1009 and 10^18 + 9, both above the bound (1013 is one too).
const mpz_class kLarge = 1009;
const mpz_class kHuge("1000000000000000009");

TEST(SquarePart, KnownCases) {
    struct Row {
        mpz_class n, k, m;
    };
    const Row rows[] = {
        {1, 1, 1},
        {2, 1, 2},
        {4, 2, 1},
        {8, 2, 2},
        {12, 2, 3},
        {17, 1, 17},
        {18, 3, 2},
        {72, 6, 2},
        {997 * 997, 997, 1},                                  // the largest prime below the bound
        {kLarge * kLarge, kLarge, 1},                         // a square rest in a word
        {kLarge * kLarge * 2, kLarge, 2},                     // a square rest below the bound cubed
        {kLarge * kLarge * 1013, 1, kLarge * kLarge * 1013},  // keeps a large prime squared
        {kHuge * kHuge, kHuge, 1},                            // a square rest beyond a word
        {kHuge * kHuge * 72 * 5, 6 * kHuge, 10},              // small factors and a large square
        {kHuge * 3 * kLarge, 1, kHuge * 3 * kLarge},
        {power(2, 200) * power(3, 101), power(2, 100) * power(3, 50), 3},
    };
    for (const Row& row : rows) {
        const SquarePart part = square_part(row.n);
        EXPECT_EQ(part.k, row.k) << "n = " << row.n;
        EXPECT_EQ(part.m, row.m) << "n = " << row.n;
        if (mpz_sizeinbase(row.n.get_mpz_t(), 2) <= 128) {  // the same in words
            const UInt128 n = (UInt128(mpz_getlimbn(row.n.get_mpz_t(), 1)) << 64) |
                              mpz_getlimbn(row.n.get_mpz_t(), 0);
            const WordSquarePart word = square_part(n);
            EXPECT_EQ(to_mpz(word.k), row.k) << "n = " << row.n << " in words";
            EXPECT_EQ(to_mpz(word.m), row.m) << "n = " << row.n << " in words";
        }
    }
}

std::vector<unsigned long> primes_below_bound() {
    std::vector<unsigned long> primes;
    for (unsigned long p = 2; p < kSquareTrialBound; ++p) {
        bool prime = true;
        for (unsigned long d = 2; d * d <= p && prime; ++d) prime = p % d != 0;
        if (prime) primes.push_back(p);
    }
    return primes;
}

// n is a product of random small primes to random powers, times random
// factors of up to 200 bits (so both the word path and the GMP path run),
// and sometimes times the square of a random number.
TEST(SquarePart, RandomProducts) {
    const std::vector<unsigned long> primes = primes_below_bound();
    ASSERT_EQ(primes.size(), 168u);
    ASSERT_EQ(primes.back(), 997u);
    gmp_randclass random(gmp_randinit_mt);
    random.seed(20240611);
    std::mt19937 pick(7);
    for (int trial = 0; trial < 3000; ++trial) {
        mpz_class n = 1;
        const int small_factors = static_cast<int>(pick() % 6);
        for (int i = 0; i < small_factors; ++i)
            n *= power(primes[pick() % primes.size()], pick() % 5);
        const unsigned long bits = pick() % 200;
        if (bits > 0) n *= random.get_z_bits(bits) + 1;
        if (pick() % 3 == 0) {
            const mpz_class s = random.get_z_bits(pick() % 100) + 1;
            n *= s * s;
        }
        const SquarePart part = square_part(n);
        ASSERT_GE(part.k, 1) << "n = " << n;
        ASSERT_GE(part.m, 1) << "n = " << n;
        ASSERT_EQ(part.k * part.k * part.m, n) << "n = " << n;
        for (const unsigned long p : primes) {
            ASSERT_FALSE(mpz_divisible_ui_p(part.m.get_mpz_t(), p * p))
                << "n = " << n << ", p = " << p;
        }
        if (mpz_perfect_square_p(n.get_mpz_t())) {
            ASSERT_EQ(part.m, 1) << "n = " << n;
        }
    }
}

}  // namespace
