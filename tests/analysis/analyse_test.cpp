// The case split: vertex, zeros and monotony for each kind of function.

#include "analysis/analyse.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

Rational q(const char* text) {
    Rational value(text);
    value.canonicalize();
    return value;
}

struct Row {
    const char *a, *b, *c, *sx, *sy;
    std::vector<double> xn;
    char m1;
};

// Zeros are compared bit for bit, so -0.0 and 0.0 differ.
void expect_same_doubles(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got[i]), std::bit_cast<std::uint64_t>(want[i]))
            << "xn[" << i << "]: got " << got[i] << ", want " << want[i];
    }
}

TEST(Analyse, CaseTable) {
    const Row rows[] = {
        {"1", "0", "0", "0", "0", {0.0}, 'f'},
        {"-2", "0", "0", "0", "0", {0.0}, 'w'},
        {"1", "0", "-4", "0", "-4", {2.0, -2.0}, 'f'},
        {"-1", "0", "-4", "0", "-4", {}, 'w'},
        {"1", "2", "1", "-1", "0", {-1.0, -1.0}, 'f'},
        {"2", "3", "-1", "-3/4", "-17/8", {0.28077640640441515, -1.7807764064044151}, 'f'},
        {"1", "-2", "0", "1", "-1", {2.0, 0.0}, 'f'},
        {"3", "-1", "0", "1/6", "-1/12", {0.3333333333333333, 0.0}, 'f'},
        {"1/2", "-3", "5/2", "3", "-2", {5.0, 1.0}, 'f'},
        {"-1", "4", "-5", "2", "-1", {}, 'w'},
        {"1/2", "1", "1", "-1", "1/2", {}, 'f'},
        // Case 3 computes the zero at 0 in doubles, like the other one.
        {"49", "1", "0", "-1/98", "-1/196", {1.734723475976807e-18, -0.020408163265306124}, 'f'},
        // Case 2 with -c/a too small for a double: 0 and -0.
        {"1",
         "0",
         "-1/10000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000",
         "0",
         "-1/1000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000",
         {0.0, -0.0},
         'f'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("a=") + row.a + " b=" + row.b + " c=" + row.c);
        const Eigenschaften e = analyse(q(row.a), q(row.b), q(row.c));
        EXPECT_EQ(e.sx, q(row.sx)) << e.sx.get_str();
        EXPECT_EQ(e.sy, q(row.sy)) << e.sy.get_str();
        expect_same_doubles(e.xn, row.xn);
        EXPECT_EQ(e.m1, row.m1);
    }
}

TEST(Analyse, PositiveAThatRoundsToZeroGivesW) {
    const Rational tiny = Rational(1) / Rational(mpz_class("1" + std::string(400, '0')));
    EXPECT_EQ(analyse(tiny, 0, 0).m1, 'w');
}

TEST(Analyse, ValuesBeyondTheRangeOfADoubleFail) {
    const Rational huge(mpz_class("1" + std::string(309, '0')));
    // a itself.
    EXPECT_THROW(analyse(huge, 1, 1), std::range_error);
    // -c/a in case 2.
    EXPECT_THROW(analyse(1, 0, -huge), std::range_error);
    // The radicand (b² - 4ac)/(4a²) once |b/a| is beyond about 2.7e154.
    const Rational b(mpz_class("3" + std::string(154, '0')));
    EXPECT_THROW(analyse(1, b, 1), std::range_error);
    const Rational b_fits(mpz_class("2" + std::string(154, '0')));
    const Eigenschaften e = analyse(1, b_fits, 1);
    ASSERT_EQ(e.xn.size(), 2u);
    EXPECT_EQ(e.xn[1], -2e154);
}

TEST(Analyse, ValuesThatAreNotNeededAreNotConverted) {
    // c = 1e400 is beyond a double, but a and c share a sign: no zeros to compute.
    const Rational huge(mpz_class("1" + std::string(400, '0')));
    const Eigenschaften e = analyse(1, 0, huge);
    EXPECT_TRUE(e.xn.empty());
    EXPECT_EQ(e.sy, huge);
    // a = 1e-400, b = 1, c = 1e400: sy > 0 like a, so m and s are never formed.
    const Rational tiny = 1 / huge;
    const Eigenschaften f = analyse(tiny, 1, huge);
    EXPECT_TRUE(f.xn.empty());
    EXPECT_EQ(f.sx, -huge / 2);
}

// The vertex of wide coefficients is reduced with gcds of small numbers
// where the structure of the values allows it (shared factors of the
// numerators, denominators of the form 2^i·5^j). It must still be exactly
// −b/(2a) and (4ac − b²)/(4a), in lowest terms: random values with shared
// factors, powers of ten, and all four sign combinations.
TEST(Analyse, WideVertexIsTheExactFormula) {
    std::mt19937_64 random(20261218);
    gmp_randclass bits(gmp_randinit_default);
    bits.seed(20261218);
    auto integer = [&](unsigned long max_bits) {
        return mpz_class(bits.get_z_bits(1 + random() % max_bits) + 1);
    };
    auto power = [](unsigned long base, unsigned long e) {
        mpz_class p;
        mpz_ui_pow_ui(p.get_mpz_t(), base, e);
        return p;
    };
    // A denominator: a power of ten, 2^i·5^j, or any number.
    auto denominator = [&]() {
        switch (random() % 3) {
            case 0:
                return power(10, random() % 300);
            case 1:
                return mpz_class(power(2, random() % 200) * power(5, random() % 200));
            default:
                return integer(400);
        }
    };
    int checked = 0;
    for (int i = 0; i < 3'000; ++i) {
        // Numerators of a and b share a factor now and then, and so do the
        // denominators.
        const mpz_class shared = random() % 2 ? integer(200) : mpz_class(1);
        Rational a(integer(500) * shared, denominator() * (random() % 2 ? shared : 1));
        Rational b(integer(500) * shared, denominator());
        Rational c(integer(500), denominator());
        a.canonicalize();
        b.canonicalize();
        c.canonicalize();
        if (random() % 2) a = -a;
        if (random() % 2) b = -b;
        if (random() % 2) c = -c;
        if (random() % 8 == 0) c = b * b / (4 * a);  // sy = 0
        SCOPED_TRACE("a=" + a.get_str() + " b=" + b.get_str() + " c=" + c.get_str());
        Eigenschaften e;
        try {
            e = analyse_general(a, b, c);
        } catch (const std::range_error&) {
            continue;  // zeros beyond the range of a double
        }
        ++checked;
        ASSERT_EQ(e.sx, -b / (2 * a));
        ASSERT_EQ(e.sy, (4 * a * c - b * b) / (4 * a));
        ASSERT_EQ(gcd(e.sx.get_num(), e.sx.get_den()), 1);
        ASSERT_EQ(gcd(e.sy.get_num(), e.sy.get_den()), 1);
        ASSERT_GT(e.sy.get_den(), 0);
    }
    EXPECT_GT(checked, 1'500);
}

}  // namespace
