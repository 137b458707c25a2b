// gcd against GMP's mpz_gcd as the oracle: the counting shortcut for numbers
// of the form 2^i·5^j must give the general gcd, for every mix of forms and
// on either side. Operands of one limb go to GMP directly, so the cases are
// mostly larger.

#include "number/gcd.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "power.hpp"

namespace {

mpz_class reference(const mpz_class& x, const mpz_class& y) {
    mpz_class g;
    mpz_gcd(g.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
    return g;
}

// gcd(x, y) and gcd(y, x), with every choice of signs, against mpz_gcd.
::testing::AssertionResult agrees(const mpz_class& x, const mpz_class& y) {
    const mpz_class expected = reference(x, y);
    for (const auto& [p, q] : {std::pair{x, y}, std::pair{y, x}, std::pair{mpz_class(-x), y},
                               std::pair{x, mpz_class(-y)}}) {
        const mpz_class got = gcd(p.get_mpz_t(), q.get_mpz_t());
        if (got != expected) {
            return ::testing::AssertionFailure()
                   << "gcd(" << p << ", " << q << ") = " << got << ", expected " << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(Gcd, PowersOfTwoAndFiveAgainstNumbersWithAndWithoutOtherFactors) {
    const mpz_class ten40 = power(10, 40), five60 = power(5, 60), two100 = power(2, 100);
    const mpz_class mixed = power(2, 70) * power(5, 33);  // 2^i·5^j with i ≠ j
    const mpz_class prime = mpz_class("170141183460469231731687303715884105727");  // 2^127 − 1
    struct Row {
        const char* label;
        mpz_class x, y;
    };
    const Row rows[] = {
        {"0 and 0", 0, 0},
        {"0 and 10^40", 0, ten40},
        {"1 and 10^40", 1, ten40},
        {"5 and 5^60", 5, five60},
        {"10^40 and 10^40", ten40, ten40},
        {"10^40 and 10^39", ten40, power(10, 39)},
        {"10^40 and 2^100", ten40, two100},
        {"10^40 and 5^60", ten40, five60},
        {"2^70·5^33 and 10^40", mixed, ten40},
        {"2^100 and 5^60: coprime", two100, five60},
        {"5^60 and 5^59 (j estimated from the bit length)", five60, power(5, 59)},
        {"5^60 + 2^60, not of the form", five60 + power(2, 60), ten40},
        {"3·5^60, divisible by 5, not of the form", 3 * five60, ten40},
        {"10^40 and a prime", ten40, prime},
        {"10^40 and 2^3·5^2·prime", ten40, 200 * prime},
        {"10^40 and 5^45·prime: more fives than 10^40", ten40, power(5, 45) * prime},
        {"10^40 and 5^39·prime: one five fewer", ten40, power(5, 39) * prime},
        {"10^40 and 5^27·prime", ten40, power(5, 27) * prime},
        {"10^40 and 5^26·prime", ten40, power(5, 26) * prime},
        {"5^60 and 2^200·5^31·prime", five60, power(2, 200) * power(5, 31) * prime},
        {"prime and prime·3: no shortcut", prime, 3 * prime},
    };
    for (const Row& row : rows) EXPECT_TRUE(agrees(row.x, row.y)) << row.label;
}

// Random operands of every mix: 2^i·5^j against 2^k·5^m·r, where r is 1,
// a random odd number or a random multiple of 5, with counts on either side
// of each other so that every branch of the counting is met.
TEST(Gcd, AgreesWithGmpOnRandomFormsAndNumbers) {
    std::mt19937_64 random(20240611);
    gmp_randclass bits(gmp_randinit_default);
    bits.seed(7);
    const auto count = [&](unsigned long below) { return random() % below; };
    for (int i = 0; i < 3000; ++i) {
        const mpz_class form = power(2, count(300)) * power(5, count(300));
        mpz_class other = power(2, count(300)) * power(5, count(300));
        switch (count(3)) {
            case 0:
                break;
            case 1:
                other *= 2 * mpz_class(bits.get_z_bits(count(400) + 1)) + 1;
                break;
            default:
                other *= 5 * mpz_class(bits.get_z_bits(count(400) + 1)) + 5;
                break;
        }
        ASSERT_TRUE(agrees(form, other)) << "case " << i;
        ASSERT_TRUE(agrees(other, mpz_class(bits.get_z_bits(count(400) + 1)) + 1)) << "case " << i;
    }
}

}  // namespace
