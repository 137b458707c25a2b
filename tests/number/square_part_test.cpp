// The square factor of d: a table of known answers for integers and
// fractions, in both forms of a value, and random numbers built from chosen
// factors, checked for k²·m = n and for no square of a prime below the bound
// left in m.

#include "number/square_part.hpp"

#include <gtest/gtest.h>

#include <random>

#include "power.hpp"

namespace {

Rational integer(const mpz_class& n) {
    return Rational::from_integers(n, 1);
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
        // Rests beyond the primes of 127 and 128 bits: 2^127 − 1 and
        // 2^128 − 159 are prime.
        {power(2, 127) - 1, 1, power(2, 127) - 1},
        {(power(2, 127) - 1) * 4, 2, power(2, 127) - 1},
        {power(2, 128) - 159, 1, power(2, 128) - 159},
        {(power(2, 128) - 159) * 9, 3, power(2, 128) - 159},
        {(power(2, 127) - 1) * (power(2, 127) - 1), power(2, 127) - 1, 1},
    };
    for (const Row& row : rows) {
        for (const Rational& n : {integer(row.n), Rational::big_form(integer(row.n))}) {
            const SquarePart part = square_part(n);
            EXPECT_EQ(part.k, integer(row.k)) << "n = " << row.n;
            EXPECT_EQ(part.m, integer(row.m)) << "n = " << row.n;
        }
    }
}

// Fractions d = p/q go through p·q = s²·m, with k = s/q in lowest terms: in
// words while p and q are below 2^63, through GMP beyond.
TEST(SquarePart, Fractions) {
    const mpz_class two63 = power(2, 63), max = two63 - 1;
    struct Row {
        mpq_class d, k;
        mpz_class m;
    };
    const Row rows[] = {
        {mpq_class(1, 4), mpq_class(1, 2), 1},
        {mpq_class(1, 8), mpq_class(1, 4), 2},
        {mpq_class(9, 2), mpq_class(3, 2), 2},
        {mpq_class(17, 16), mpq_class(1, 4), 17},
        {mpq_class(27, 12), mpq_class(3, 2), 1},  // 9/4 once reduced
        // The largest word parts, p·q just below 2^126; 2^63 − 1 = 7²·….
        {mpq_class(max, max - 1), mpq_class(7, max - 1), max * (max - 1) / 49},
        {mpq_class(1, max), mpq_class(7, max), max / 49},
        // q = 2^63 is one past a word, and so is p = 2^63.
        {mpq_class(1, two63), mpq_class(1, power(2, 32)), 2},
        {mpq_class(two63, 1), power(2, 31), 2},
        {mpq_class(1, power(2, 65)), mpq_class(1, power(2, 33)), 2},
        {mpq_class(1, power(2, 64) * 9), mpq_class(1, power(2, 32) * 3), 1},
    };
    for (Row row : rows) {
        row.d.canonicalize();
        row.k.canonicalize();
        const Rational d = Rational::from_integers(row.d.get_num(), row.d.get_den());
        for (const Rational& form : {d, Rational::big_form(d)}) {
            const SquarePart part = square_part(form);
            EXPECT_EQ(part.k, Rational::from_integers(row.k.get_num(), row.k.get_den()))
                << "d = " << row.d;
            EXPECT_EQ(part.m, integer(row.m)) << "d = " << row.d;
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
        const SquarePart part = square_part(integer(n));
        const mpz_class k = numerator(part.k), m = numerator(part.m);
        ASSERT_EQ(denominator(part.k), 1) << "n = " << n;
        ASSERT_EQ(denominator(part.m), 1) << "n = " << n;
        ASSERT_GE(k, 1) << "n = " << n;
        ASSERT_GE(m, 1) << "n = " << n;
        ASSERT_EQ(k * k * m, n) << "n = " << n;
        for (const unsigned long p : primes) {
            ASSERT_FALSE(mpz_divisible_ui_p(m.get_mpz_t(), p * p)) << "n = " << n << ", p = " << p;
        }
        if (mpz_perfect_square_p(n.get_mpz_t())) {
            ASSERT_EQ(m, 1) << "n = " << n;
        }
    }
}

// Random fractions, in words and in GMP form alike: numerator and
// denominator are taken apart, so their parts must combine to k²·m = d with m
// free of the small primes' squares, and m = 1 for the square of a fraction.
TEST(SquarePart, RandomFractions) {
    const std::vector<unsigned long> primes = primes_below_bound();
    gmp_randclass random(gmp_randinit_mt);
    random.seed(20261215);
    std::mt19937 pick(11);
    const auto random_integer = [&] {
        mpz_class n = 1;
        for (int i = static_cast<int>(pick() % 4); i > 0; --i)
            n *= power(primes[pick() % primes.size()], pick() % 5);
        const unsigned long bits = pick() % 120;
        if (bits > 0) n *= random.get_z_bits(bits) + 1;
        return n;
    };
    for (int trial = 0; trial < 2000; ++trial) {
        mpq_class d(random_integer(), random_integer());
        if (pick() % 4 == 0) d *= d;
        d.canonicalize();
        const Rational exact = Rational::from_integers(d.get_num(), d.get_den());
        for (const Rational& form : {exact, Rational::big_form(exact)}) {
            const SquarePart part = square_part(form);
            ASSERT_EQ(part.k * part.k * part.m, exact) << "d = " << d;
            ASSERT_GT(part.k, 0) << "d = " << d;
            const mpz_class m = numerator(part.m);
            ASSERT_EQ(denominator(part.m), 1) << "d = " << d;
            for (const unsigned long p : primes) {
                ASSERT_FALSE(mpz_divisible_ui_p(m.get_mpz_t(), p * p))
                    << "d = " << d << ", p = " << p;
            }
            if (mpz_perfect_square_p(d.get_num_mpz_t()) &&
                mpz_perfect_square_p(d.get_den_mpz_t())) {
                ASSERT_EQ(m, 1) << "d = " << d;
            }
        }
    }
}

}  // namespace
