// The case split: vertex, zeros and monotony for each kind of function, for
// values held inline and for values far beyond a machine word.

#include "analysis/analyse.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "power.hpp"

namespace {

// "n" or "n/d" in ASCII digits.
Rational q(const std::string& text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) return Rational::from_integers(mpz_class(text), 1);
    return Rational::from_integers(mpz_class(text.substr(0, slash)),
                                   mpz_class(text.substr(slash + 1)));
}

std::string text(const Rational& x) {
    std::string out;
    append_text(out, x);
    return out;
}

// prefix, then lead and n zeros. Built by appending: g++ 12 warns wrongly
// (-Wrestrict) on some "text" + std::string forms.
std::string digits(const char* prefix, char lead, std::size_t n) {
    std::string written(prefix);
    written += lead;
    written.append(n, '0');
    return written;
}

struct Row {
    std::string a, b, c, sx, sy;
    std::vector<double> xn;
    char m1;  // the pattern's letter
};

const std::vector<Row>& case_table() {
    static const std::vector<Row> rows = {
        {"1", "0", "0", "0", "0", {0.0}, 'f'},
        {"-2", "0", "0", "0", "0", {0.0}, 'w'},
        {"1", "0", "-4", "0", "-4", {2.0, -2.0}, 'f'},
        {"-1", "0", "-4", "0", "-4", {}, 'w'},
        {"1", "2", "1", "-1", "0", {-1.0, -1.0}, 'f'},
        // a < 0 with a double zero: sy = 0 shares no sign with a.
        {"-1", "2", "-1", "1", "0", {1.0, 1.0}, 'w'},
        {"2", "3", "-1", "-3/4", "-17/8", {0.28077640640441515, -1.7807764064044151}, 'f'},
        {"1", "-2", "0", "1", "-1", {2.0, 0.0}, 'f'},
        {"3", "-1", "0", "1/6", "-1/12", {0.3333333333333333, 0.0}, 'f'},
        {"1/2", "-3", "5/2", "3", "-2", {5.0, 1.0}, 'f'},
        {"-1", "4", "-5", "2", "-1", {}, 'w'},
        {"1/2", "1", "1", "-1", "1/2", {}, 'f'},
        // Case 3 computes the zero at 0 in doubles, like the other one.
        {"49", "1", "0", "-1/98", "-1/196", {1.734723475976807e-18, -0.020408163265306124}, 'f'},
        // Case 2 with -c/a too small for a double: 0 and -0.
        {"1", "0", digits("-1/", '1', 380), "0", digits("-1/", '1', 380), {0.0, -0.0}, 'f'},
        // A double zero far from the origin: the zeros come from m and s, not
        // from the vertex alone.
        {"1",
         digits("", '2', 20),
         digits("", '1', 40),
         digits("-", '1', 20),
         "0",
         {-1e20, -1e20},
         'f'},
        // 2a = -2^64 and sx = 2^-95: the products cross the 128-bit seam.
        {"-9223372036854775808",
         "1/2147483648",
         "1",
         "1/39614081257132168796771975168",
         "170141183460469231731687303715884105729/170141183460469231731687303715884105728",
         {3.2927225399135965e-10, -3.2927225399135965e-10},
         'w'},
    };
    return rows;
}

// Zeros are compared bit for bit, so -0.0 and 0.0 differ.
void expect_row(const Row& row, const Rational& scale) {
    SCOPED_TRACE("a=" + row.a + " b=" + row.b + " c=" + row.c + " scaled by " + text(scale));
    const Eigenschaften e = analyse(q(row.a) * scale, q(row.b) * scale, q(row.c) * scale);
    EXPECT_EQ(text(e.sx), row.sx);
    EXPECT_EQ(text(e.sy), text(q(row.sy) * scale));
    ASSERT_EQ(e.xn.size(), row.xn.size());
    for (std::size_t i = 0; i < row.xn.size(); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(e.xn[i]), std::bit_cast<std::uint64_t>(row.xn[i]))
            << "xn[" << i << "]: got " << e.xn[i] << ", want " << row.xn[i];
    }
    EXPECT_EQ(static_cast<char>(e.m1), row.m1);
}

TEST(Analyse, CaseTable) {
    for (const Row& row : case_table()) expect_row(row, 1);
}

// f scaled by k has the same vertex x, the same zeros and the same monotony,
// and k·sy: the same table with every coefficient far beyond 64 bits.
TEST(Analyse, CaseTableScaledBeyondMachineWords) {
    const Rational k = q(digits("", '1', 40));
    for (const Row& row : case_table()) expect_row(row, k);
}

TEST(Analyse, PositiveAThatRoundsToZeroGivesW) {
    EXPECT_EQ(analyse(q(digits("1/", '1', 400)), 0, 0).m1, Monotonie::w);
}

TEST(Analyse, ValuesBeyondTheRangeOfADoubleFailNamingTheValue) {
    const Rational huge = q(digits("", '1', 309));
    const struct {
        Rational a, b, c;
        DoubleOf names;
    } rows[] = {
        {huge, 1, 1, DoubleOf::coefficient_a},
        {1, 0, -huge, DoubleOf::radicand_c},
        // The radicand (b² - 4ac)/(4a²) once |b/a| is beyond about 2.7e154.
        {1, q(digits("", '3', 154)), 1, DoubleOf::radicand_d},
        {q(digits("1/", '1', 300)), q(digits("", '1', 10)), -1, DoubleOf::vertex_x},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.names));
        try {
            analyse(row.a, row.b, row.c);
            ADD_FAILURE() << "no failure";
        } catch (const BeyondDouble& failure) {
            EXPECT_EQ(failure.value, row.names);
        }
    }
    const Eigenschaften e = analyse(1, q(digits("", '2', 154)), 1);
    ASSERT_EQ(e.xn.size(), 2u);
    EXPECT_EQ(e.xn[1], -2e154);
}

TEST(Analyse, ValuesThatAreNotNeededAreNotConverted) {
    // c = 1e400 is beyond a double, but a and c share a sign: no zeros to compute.
    const Rational huge = q(digits("", '1', 400));
    const Eigenschaften e = analyse(1, 0, huge);
    EXPECT_TRUE(e.xn.empty());
    EXPECT_EQ(e.sy, huge);
    // a = 1e-400, b = 1, c = 1e400: sy > 0 like a, so m and s are never formed.
    const Eigenschaften f = analyse(1 / huge, 1, huge);
    EXPECT_TRUE(f.xn.empty());
    EXPECT_EQ(text(f.sx), digits("-", '5', 399));
}

// The vertex of random wide and narrow coefficients against GMP's own
// rationals with the textbook formulas sx = −b/(2a), sy = (4ac − b²)/(4a):
// denominators that are powers of ten, 2^i·5^j or anything, shared factors,
// all sign combinations and sy = 0.
TEST(Analyse, VertexAgreesWithGmpRationals) {
    std::mt19937_64 random(20261218);
    gmp_randclass bits(gmp_randinit_default);
    bits.seed(20261218);
    auto integer = [&](unsigned long max_bits) {
        return mpz_class(bits.get_z_bits(1 + random() % max_bits) + 1);
    };
    auto denominator = [&]() {
        switch (random() % 3) {
            case 0:
                return power(10, random() % 60);
            case 1:
                return mpz_class(power(2, random() % 100) * power(5, random() % 40));
            default:
                return integer(200);
        }
    };
    auto rational = [](const mpq_class& x) {
        return Rational::from_integers(x.get_num(), x.get_den());
    };
    int wide = 0;
    for (int i = 0; i < 4'000; ++i) {
        const unsigned long size = i % 2 ? 300 : 40;  // half of them inline
        const mpz_class shared = random() % 2 ? integer(size / 2) : mpz_class(1);
        mpq_class a(integer(size) * shared, denominator() * (random() % 2 ? shared : 1));
        mpq_class b(integer(size) * shared, denominator());
        mpq_class c(integer(size), denominator());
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
            e = analyse(rational(a), rational(b), rational(c));
        } catch (const std::range_error&) {
            continue;  // zeros beyond the range of a double
        }
        wide += e.sy.is_inline() ? 0 : 1;
        const mpq_class sx = -b / (2 * a), sy = (4 * a * c - b * b) / (4 * a);
        ASSERT_EQ(text(e.sx), sx.get_str());
        ASSERT_EQ(text(e.sy), sy.get_str());
        ASSERT_EQ(e.xn.empty(), sgn(sy) * sgn(a) > 0);
    }
    EXPECT_GT(wide, 1'000);
}

}  // namespace
