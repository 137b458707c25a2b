// Tests of the correctly rounded conversion from Rational to double: the
// rounding seams (ties, zero, subnormals, overflow), huge numerators and
// denominators, and a random comparison against a slow exact oracle. The
// values are written as mpq_class, the oracle's numbers; each one is
// converted through both forms of Rational, the inline one (when it fits)
// and the GMP one, which take different routines.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "number/rational.hpp"

namespace {

std::uint64_t bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

// q as a Rational, inline when it fits.
Rational number(const mpq_class& q) {
    return Rational::from_integers(q.get_num(), q.get_den());
}

// Whether a result is there and its bits, for comparing two results.
std::optional<std::uint64_t> bits(std::optional<double> x) {
    return x ? std::optional(bits(*x)) : std::nullopt;
}

// to_double(x / y) for integers x and y, through both forms of each; all
// must agree.
std::optional<double> quotient_both_ways(const mpz_class& x, const mpz_class& y) {
    const Rational a = number(mpq_class(x)), b = number(mpq_class(y));
    const std::optional<double> got = to_double(a, b);
    EXPECT_EQ(bits(to_double(Rational::big_form(a), b)), bits(got)) << x << " / " << y;
    EXPECT_EQ(bits(to_double(a, Rational::big_form(b))), bits(got)) << x << " / " << y;
    return got;
}

// to_double(q) through both forms of q, which must agree.
std::optional<double> to_double_both_ways(const mpq_class& q) {
    const Rational r = number(q);
    const std::optional<double> got = to_double(r);
    EXPECT_EQ(bits(to_double(Rational::big_form(r))), bits(got)) << q;
    return got;
}

// Exactly 2^e, also for negative e.
mpq_class pow2(long e) {
    mpq_class r(1);
    if (e >= 0) {
        mpq_mul_2exp(r.get_mpq_t(), r.get_mpq_t(), static_cast<mp_bitcnt_t>(e));
    } else {
        mpq_div_2exp(r.get_mpq_t(), r.get_mpq_t(), static_cast<mp_bitcnt_t>(-e));
    }
    return r;
}

// Exactly 10^e, also for negative e.
mpq_class pow10(long e) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(e >= 0 ? e : -e));
    return e >= 0 ? mpq_class(p) : mpq_class(1) / mpq_class(p);
}

// n / d in lowest terms.
mpq_class fraction(const mpz_class& n, const mpz_class& d) {
    mpq_class q(n, d);
    q.canonicalize();
    return q;
}

const double kMax = std::numeric_limits<double>::max();
const double kTiny = std::numeric_limits<double>::denorm_min();  // 2^-1074
const double kInf = std::numeric_limits<double>::infinity();

// Exact value of DBL_MAX, and half its ulp (2^970): the overflow bound is
// their sum.
const mpq_class kMaxExact(kMax);
const mpq_class kOverflowBound = kMaxExact + pow2(970);

std::string show(const mpq_class& q) {
    std::string text = q.get_str();
    if (text.size() > 80) text.replace(40, text.size() - 70, "...");  // first 40, last 30
    return text;
}

std::string show(std::optional<double> x) {
    if (!x) return "nullopt";
    std::ostringstream out;
    out.precision(17);
    out << *x << " (bits 0x" << std::hex << bits(*x) << ")";
    return out.str();
}

// The slow exact check: x is the correctly rounded double of v when no
// neighbour of x lies nearer to v, and on a tie x has an even significand. A
// neighbour beyond DBL_MAX stands for 2^1024 = DBL_MAX + 2^971, the next value
// on the grid of the top binade. nullopt is right exactly when
// |v| >= DBL_MAX + 2^970. The sign of a zero result must be the sign of v.
::testing::AssertionResult rounds_correctly(const mpq_class& v, std::optional<double> got) {
    const mpq_class magnitude = abs(v);
    if (!got) {
        if (magnitude >= kOverflowBound) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "nullopt for " << show(v) << ", below the bound";
    }
    const double x = *got;
    if (!std::isfinite(x)) return ::testing::AssertionFailure() << "non-finite " << show(got);
    if (magnitude >= kOverflowBound) {
        return ::testing::AssertionFailure()
               << show(got) << " for " << show(v) << ", expected nullopt";
    }
    if (std::signbit(x) != (sgn(v) < 0)) {
        return ::testing::AssertionFailure() << "wrong sign: " << show(got) << " for " << show(v);
    }
    const auto exact = [](double d) {
        if (std::isinf(d)) return d > 0 ? pow2(1024) : -pow2(1024);
        return mpq_class(d);  // mpq_set_d is exact
    };
    const mpq_class distance = abs(v - mpq_class(x));
    const mpq_class below = abs(v - exact(std::nextafter(x, -kInf)));
    const mpq_class above = abs(v - exact(std::nextafter(x, kInf)));
    if (distance > below || distance > above) {
        return ::testing::AssertionFailure() << show(got) << " is not nearest to " << show(v);
    }
    if ((distance == below || distance == above) && (bits(x) & 1) != 0) {
        return ::testing::AssertionFailure()
               << show(got) << " has an odd significand on a tie for " << show(v);
    }
    return ::testing::AssertionSuccess();
}

struct Case {
    std::string name;
    mpq_class value;
    std::optional<double> expected;
};

void check_table(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " = " + show(c.value));
        const std::optional<double> got = to_double_both_ways(c.value);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << "got " << show(got);
        if (got) {
            EXPECT_EQ(bits(*got), bits(*c.expected))
                << "got " << show(got) << ", expected " << show(c.expected);
        }
        // The table itself must agree with the oracle.
        EXPECT_TRUE(rounds_correctly(c.value, c.expected));
    }
}

// Three rows for a midpoint: a hair nearer to zero, on it, and a hair farther
// from zero. The hair is a relative 2^-200, far below any ulp. Where the
// midpoint n/d has parts below 2^54, also a coarser hair of 1/(256·d), and
// for an integer of 56 to 63 bits a hair of 1: these keep the rows inline and
// so take them through the 128-bit routine.
void add_triplet(std::vector<Case>& cases, const std::string& name, const mpq_class& mid,
                 std::optional<double> nearer, std::optional<double> at,
                 std::optional<double> farther) {
    std::vector<mpq_class> hairs = {mid * pow2(-200)};
    const std::size_t num_bits = mpz_sizeinbase(mid.get_num_mpz_t(), 2);
    if (num_bits <= 54 && mpz_sizeinbase(mid.get_den_mpz_t(), 2) <= 54) {
        hairs.emplace_back(sgn(mid) * mpq_class(1, 256 * mid.get_den()));
    } else if (mid.get_den() == 1 && num_bits >= 56 && num_bits <= 63) {
        hairs.emplace_back(sgn(mid));
    }
    if (hairs.size() > 1) {
        EXPECT_TRUE(number(mid + hairs.back()).is_inline()) << name;
    }
    for (const mpq_class& hair : hairs) {
        cases.push_back({name + ", a hair nearer to 0", mid - hair, nearer});
        cases.push_back({name, mid, at});
        cases.push_back({name + ", a hair farther from 0", mid + hair, farther});
    }
}

TEST(ToDoubleTest, HalfwayCasesAroundEachSeam) {
    std::vector<Case> cases;
    const double one_up = std::nextafter(1.0, 2.0);  // 1 + 2^-52

    // A tie goes to the even significand: 1.0 below, 1 + 2^-51 above.
    add_triplet(cases, "1 + 2^-53", 1 + pow2(-53), 1.0, 1.0, one_up);
    add_triplet(cases, "1 + 3*2^-53", 1 + 3 * pow2(-53), one_up, 1 + 0x1p-51, 1 + 0x1p-51);
    add_triplet(cases, "-(1 + 2^-53)", -(1 + pow2(-53)), -1.0, -1.0, -one_up);
    // At the bottom of a binade the lower neighbour is a step of 2^-53 away.
    add_triplet(cases, "1 - 2^-54", 1 - pow2(-54), 1 - 0x1p-53, 1.0, 1.0);
    // Integers past 2^53.
    add_triplet(cases, "2^53 + 1", pow2(53) + 1, 0x1p53, 0x1p53, 0x1p53 + 2);
    add_triplet(cases, "2^53 + 3", pow2(53) + 3, 0x1p53 + 2, 0x1p53 + 4, 0x1p53 + 4);
    // Integers so wide that the 128-bit routine shifts bits out of them,
    // which must still count towards the rounding.
    add_triplet(cases, "2^62 + 2^9", pow2(62) + pow2(9), 0x1p62, 0x1p62, 0x1p62 + 0x1p10);
    add_triplet(cases, "-(2^62 + 3*2^9)", -(pow2(62) + 3 * pow2(9)), -(0x1p62 + 0x1p10),
                -(0x1p62 + 0x1p11), -(0x1p62 + 0x1p11));

    // Between +0 and the smallest subnormal: the tie goes to zero, whose
    // significand is even, and zero keeps the sign of the value.
    add_triplet(cases, "2^-1075", pow2(-1075), 0.0, 0.0, kTiny);
    add_triplet(cases, "-2^-1075", -pow2(-1075), -0.0, -0.0, -kTiny);
    // Between one and two ulps of the subnormals, and between two and three.
    add_triplet(cases, "3*2^-1075", 3 * pow2(-1075), kTiny, 2 * kTiny, 2 * kTiny);
    add_triplet(cases, "5*2^-1075", 5 * pow2(-1075), 2 * kTiny, 2 * kTiny, 3 * kTiny);
    add_triplet(cases, "-3*2^-1075", -3 * pow2(-1075), -kTiny, -2 * kTiny, -2 * kTiny);

    // Between the largest subnormal and DBL_MIN. Rounding first to 53 bits and
    // then to the subnormal grid would get the row below the tie wrong.
    const double largest_subnormal = std::nextafter(DBL_MIN, 0.0);
    add_triplet(cases, "(2^52 - 1/2)*2^-1074", (pow2(52) - mpq_class(1, 2)) * pow2(-1074),
                largest_subnormal, DBL_MIN, DBL_MIN);
    add_triplet(cases, "2^-1022 + 2^-1075", pow2(-1022) + pow2(-1075), DBL_MIN, DBL_MIN,
                std::nextafter(DBL_MIN, 1.0));

    // The top of the range: DBL_MAX + 2^970 is the first value with no double.
    add_triplet(cases, "DBL_MAX + 2^970", kOverflowBound, kMax, std::nullopt, std::nullopt);
    add_triplet(cases, "-(DBL_MAX + 2^970)", -kOverflowBound, -kMax, std::nullopt, std::nullopt);
    // The tie below DBL_MAX goes down, to the even neighbour.
    const double below_max = std::nextafter(kMax, 0.0);
    add_triplet(cases, "DBL_MAX - 2^970", kMaxExact - pow2(970), below_max, below_max, kMax);

    cases.push_back({"DBL_MAX", kMaxExact, kMax});
    cases.push_back({"DBL_MAX + 2^969", kMaxExact + pow2(969), kMax});
    cases.push_back({"-(DBL_MAX + 2^969)", -(kMaxExact + pow2(969)), -kMax});
    cases.push_back({"2^1024", pow2(1024), std::nullopt});
    cases.push_back({"-2^1024", -pow2(1024), std::nullopt});
    cases.push_back({"2^1024 - 1", pow2(1024) - 1, std::nullopt});
    cases.push_back({"2^1025", pow2(1025), std::nullopt});
    cases.push_back({"10^309", pow10(309), std::nullopt});
    cases.push_back({"-10^5000", -pow10(5000), std::nullopt});

    check_table(cases);
}

TEST(ToDoubleTest, HugeNumeratorsAndDenominators) {
    const mpz_class ten1000 = pow10(1000).get_num();
    const mpz_class ten400 = pow10(400).get_num();
    const mpz_class ten399 = pow10(399).get_num();
    const mpz_class two2000 = pow2(2000).get_num();

    check_table({
        {"(10^400 + 1)/10^399", fraction(ten400 + 1, ten399), 10.0},
        {"(10^400 + 1)/(3*10^399)", fraction(ten400 + 1, 3 * ten399), 10.0 / 3.0},
        {"(10^1000 + 1)/10^1000", fraction(ten1000 + 1, ten1000), 1.0},
        {"(10^1000 - 1)/10^1000", fraction(ten1000 - 1, ten1000), 1.0},
        {"(2^2000 - 1)/2^2001", fraction(two2000 - 1, 2 * two2000), 0.5},
        {"(2^2000 + 1)/2^2000", fraction(two2000 + 1, two2000), 1.0},
        {"1/3", mpq_class(1, 3), 1.0 / 3.0},
        {"2/3", mpq_class(2, 3), 2.0 / 3.0},
        {"-2/3", mpq_class(-2, 3), -2.0 / 3.0},
        {"1/10", mpq_class(1, 10), 0.1},
        {"10^-400", pow10(-400), 0.0},
        {"-10^-400", -pow10(-400), -0.0},
        {"7*10^-320", 7 * pow10(-320), 7e-320},
        {"-7*10^-320", -7 * pow10(-320), -7e-320},
        {"4.9*10^-324", mpq_class(49) * pow10(-325), kTiny},
        {"2*10^-324", 2 * pow10(-324), 0.0},
        {"10^-308", pow10(-308), 1e-308},
        {"10^308", pow10(308), 1e308},
        {"1.7976931348623157*10^308", mpq_class(17976931348623157) * pow10(292), kMax},
        {"1.7976931348623158*10^308", mpq_class(17976931348623158) * pow10(292), kMax},
        {"1.7976931348623159*10^308", mpq_class(17976931348623159) * pow10(292), std::nullopt},
        {"10^23", pow10(23), 1e23},
        {"10^22", pow10(22), 1e22},
        {"(10^1000 + 3)/(10^1000*2^1074)", fraction(ten1000 + 3, ten1000 * pow2(1074).get_num()),
         kTiny},
        {"0", mpq_class(0), 0.0},
    });
}

// Quotients not in lowest terms, where numerator or denominator alone is far
// beyond the range of a double.
TEST(ToDoubleTest, UnreducedQuotients) {
    const mpz_class ten400 = pow10(400).get_num();
    const mpz_class ten399 = pow10(399).get_num();
    const mpz_class two1100 = pow2(1100).get_num();
    const mpz_class two2150 = pow2(2150).get_num();
    struct Row {
        std::string name;
        mpz_class num, den;
        std::optional<double> expected;
    };
    const std::vector<Row> rows = {
        {"10^400/10^399", ten400, ten399, 10.0},
        {"-10^400/10^399", -ten400, ten399, -10.0},
        {"2^1100/(3*2^1100)", two1100, 3 * two1100, 1.0 / 3.0},
        {"2^1100/2^48", two1100, pow2(48).get_num(), std::nullopt},
        {"(2^53 + 1)*2^60/2^60", (pow2(53).get_num() + 1) * pow2(60).get_num(), pow2(60).get_num(),
         0x1p53},
        {"2^1075/2^2150", two1100 / pow2(25).get_num(), two2150, 0.0},
        {"-2^1075/2^2150", -two1100 / pow2(25).get_num(), two2150, -0.0},
        {"3*2^1075/2^2150", 3 * two1100 / pow2(25).get_num(), two2150, 2 * kTiny},
        {"0/10^400", 0, ten400, 0.0},
        {"6/4", 6, 4, 1.5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::optional<double> got = quotient_both_ways(r.num, r.den);
        ASSERT_EQ(got.has_value(), r.expected.has_value()) << "got " << show(got);
        if (got) {
            EXPECT_EQ(bits(*got), bits(*r.expected))
                << "got " << show(got) << ", expected " << show(r.expected);
        }
    }
}

// Numerator and denominator of at most 53 bits are divided in hardware;
// anything larger takes the exact route. Values on both sides of that limit.
TEST(ToDoubleTest, FastAndSlowPathAgreeAtTheirBorder) {
    const mpz_class two53 = pow2(53).get_num();
    check_table({
        {"2^53 (fast)", pow2(53), 0x1p53},
        {"2^53 - 1 (fast)", pow2(53) - 1, 0x1p53 - 1},
        {"2^53 + 2 (slow, exact)", pow2(53) + 2, 0x1p53 + 2},
        {"-(2^53 + 2)", -(pow2(53) + 2), -(0x1p53 + 2)},
        {"2^60 + 1 (slow)", pow2(60) + 1, 0x1p60},
        {"2^53/3 (fast)", fraction(two53, 3), 0x1p53 / 3},
        {"(2^53 + 2)/3 (slow)", fraction(two53 + 2, 3), 3002399751580331.5},
        {"1/2^53 (fast)", fraction(1, two53), 0x1p-53},
        {"1/(2^53 + 1) (slow)", fraction(1, two53 + 1), 0x1p-53 - 0x1p-106},
        {"(2^53 - 1)/2^53 (fast)", fraction(two53 - 1, two53), 1 - 0x1p-53},
        {"(2^53 - 1)/(2^53 - 3) (fast)", fraction(two53 - 1, two53 - 3),
         (0x1p53 - 1) / (0x1p53 - 3)},
        {"3/(2^54 + 6) (slow)", fraction(3, 2 * two53 + 6), 0x1.7fffffffffffep-53},
    });
    // More slow-path values just past the limit, checked by the oracle.
    for (const mpq_class& q : {fraction(two53 + 1, two53 - 1), fraction(two53 * 7 + 1, 3),
                               fraction(5, two53 * 3 + 1), fraction(two53 - 1, two53 * 2 + 1)}) {
        EXPECT_TRUE(rounds_correctly(q, to_double_both_ways(q)));
    }
}

// Random values of widely varying size, checked against the exact oracle.
class ToDoubleOracleTest : public ::testing::Test {
protected:
    std::mt19937_64 rng{0x5eed'2024'0bad'cafeULL};

    long uniform(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(rng); }

    // A random integer of exactly `length` bits (length >= 1).
    mpz_class random_bits(long length) {
        mpz_class z = 0;
        for (long have = 0; have < length; have += 64) {
            z <<= 64;
            const std::uint64_t word = rng();
            z += mpz_class(static_cast<unsigned long>(word));
        }
        z >>= (((length + 63) / 64) * 64 - length);
        mpz_setbit(z.get_mpz_t(), static_cast<mp_bitcnt_t>(length - 1));
        return z;
    }

    // A random fraction whose numerator and denominator have up to
    // max_length bits each, scaled by 2^shift.
    mpq_class random_fraction(long max_length, long shift) {
        mpq_class q =
            fraction(random_bits(uniform(1, max_length)), random_bits(uniform(1, max_length)));
        q *= pow2(shift);
        return (rng() & 1) ? -q : q;
    }

    // Magnitudes near 2^target for a random target, with random sizes of
    // numerator and denominator.
    mpq_class scaled_fraction(long target) {
        const mpz_class n = random_bits(uniform(1, 1500));
        const mpz_class d = random_bits(uniform(1, 1500));
        const long length_n = static_cast<long>(mpz_sizeinbase(n.get_mpz_t(), 2));
        const long length_d = static_cast<long>(mpz_sizeinbase(d.get_mpz_t(), 2));
        mpq_class q = fraction(n, d) * pow2(target - (length_n - length_d));
        return (rng() & 1) ? -q : q;
    }

    // A random double with an exponent in [lo, hi] and a random significand.
    double random_double(long lo, long hi) {
        const std::uint64_t mantissa = rng() & ((std::uint64_t{1} << 52) - 1);
        const std::uint64_t biased = static_cast<std::uint64_t>(uniform(lo, hi) + 1023);
        return std::bit_cast<double>((biased << 52) | mantissa);
    }

    // A value at, or a hair off, the midpoint between a double and its upper
    // neighbour. Random values almost never meet a tie; these always do.
    mpq_class near_tie(double x) {
        const mpq_class lo(x);
        const double next = std::nextafter(x, kInf);
        const mpq_class hi = std::isinf(next) ? pow2(1024) : mpq_class(next);
        mpq_class mid = (lo + hi) / 2;  // not const, so that it can be moved out
        const mpq_class step = (hi - lo) * pow2(-static_cast<long>(uniform(1, 300)));
        switch (uniform(0, 2)) {
            case 0:
                return mid;
            case 1:
                return mid - step;
            default:
                return mid + step;
        }
    }

    void check(const mpq_class& q) {
        const std::optional<double> got = to_double_both_ways(q);
        ASSERT_TRUE(rounds_correctly(q, got));
        // Rounding is symmetric about zero.
        const std::optional<double> mirrored = to_double(number(-q));
        ASSERT_EQ(mirrored.has_value(), got.has_value()) << show(q);
        if (got) {
            ASSERT_EQ(bits(*mirrored), bits(-*got)) << show(q);
        }
        // The same quotient not in lowest terms gives the same result. A
        // common factor can lift a fast-path value past 53 bits.
        const mpz_class factor = random_bits(uniform(1, 80));
        const std::optional<double> unreduced =
            quotient_both_ways(q.get_num() * factor, q.get_den() * factor);
        ASSERT_EQ(unreduced.has_value(), got.has_value()) << show(q) << " times " << factor;
        if (got) {
            ASSERT_EQ(bits(*unreduced), bits(*got)) << show(q) << " times " << factor;
        }
    }
};

TEST_F(ToDoubleOracleTest, SmallOperandsMatchTheOracle) {
    for (int i = 0; i < 1500; ++i) ASSERT_NO_FATAL_FAILURE(check(random_fraction(70, 0)));
}

TEST_F(ToDoubleOracleTest, HugeOperandsAtEveryMagnitudeMatchTheOracle) {
    for (int i = 0; i < 1500; ++i) {
        // Mostly the whole range and a bit beyond, often the subnormals and
        // the top binade.
        long target;
        switch (i % 4) {
            case 0:
                target = uniform(-1080, -1015);
                break;
            case 1:
                target = uniform(1018, 1026);
                break;
            default:
                target = uniform(-1200, 1100);
                break;
        }
        ASSERT_NO_FATAL_FAILURE(check(scaled_fraction(target)));
    }
}

TEST_F(ToDoubleOracleTest, DecimalValuesMatchTheOracle) {
    for (int i = 0; i < 800; ++i) {
        const mpq_class digits(random_bits(uniform(1, 70)));
        ASSERT_NO_FATAL_FAILURE(check(digits * pow10(uniform(-360, 330))));
    }
}

TEST_F(ToDoubleOracleTest, ValuesNearTiesMatchTheOracle) {
    for (int i = 0; i < 1500; ++i) {
        double x;
        switch (i % 4) {
            case 0:  // subnormal, including the step from 0 to 2^-1074
                x = std::bit_cast<double>(rng() >> uniform(12, 63));
                break;
            case 1:  // the last binades of the range
                x = random_double(1020, 1023);
                break;
            case 2:  // around DBL_MIN
                x = random_double(-1022, -1020);
                break;
            default:
                x = random_double(-1022, 1023);
                break;
        }
        ASSERT_NO_FATAL_FAILURE(check(near_tie(x)));
    }
    check(near_tie(kMax));
    check(near_tie(0.0));
}

// Ties written as wide unreduced quotients of inline values, which the
// 128-bit routine takes: T / 2^s for an odd 54-bit T lies halfway between two
// doubles. Written as ((256·T + δ) / f) / (2^(s+8) / f) for an odd f, with
// δ = 0 for the tie and ±1 for a hair beside it, both operands are inline and
// the cross products reach 124 bits. The GMP routine on the same operands is
// the reference. The slip caught: a remainder lost in the long division,
// which turns a value a hair beside a tie into the tie.
TEST_F(ToDoubleOracleTest, WideTiesThroughTheInlineForm) {
    for (int i = 0; i < 20'000; ++i) {
        const mpz_class t = random_bits(54) | 1;
        const mpz_class f = random_bits(uniform(1, 62)) | 1;
        const long s = uniform(1, 54);
        const long delta = uniform(-1, 1);
        const Rational x = Rational::from_integers(256 * t + delta, f);
        const Rational y = Rational::from_integers(pow2(s + 8).get_num(), f);
        ASSERT_TRUE(x.is_inline() && y.is_inline());
        const std::optional<double> got = to_double(x, y);
        ASSERT_EQ(bits(got), bits(to_double(Rational::big_form(x), Rational::big_form(y))))
            << "(256·" << t << " + " << delta << ") / 2^" << s + 8;
    }
}

}  // namespace
