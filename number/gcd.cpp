// gcd with the counting shortcut for numbers of the form 2^i·5^j.

#include "number/gcd.hpp"

#include <algorithm>
#include <cmath>

namespace {

// j with |x| = 2^twos · 5^j, where twos = the twos of x != 0, or -1 when x
// has another prime factor. Cheap for most numbers of another form: those
// that 5 does not divide are settled by their bit length.
long fives_of_power(mpz_srcptr x, mp_bitcnt_t twos) {
    const std::size_t odd_bits = mpz_sizeinbase(x, 2) - twos;
    if (odd_bits == 1) return 0;
    if (!mpz_divisible_ui_p(x, 5)) return -1;
    // 5^j has floor(j·log2(5)) + 1 bits, which fixes j to within one.
    auto j = static_cast<unsigned long>(static_cast<double>(odd_bits - 1) / std::log2(5.0));
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 5, j);
    if (mpz_sizeinbase(power.get_mpz_t(), 2) < odd_bits) {
        power *= 5;
        ++j;
    }
    mpz_mul_2exp(power.get_mpz_t(), power.get_mpz_t(), twos);
    return mpz_cmpabs(power.get_mpz_t(), x) == 0 ? static_cast<long>(j) : -1;
}

// min(cap, the fives of y) for y != 0. A few fives GMP removes one power at
// a time; many would take it a division of y per power. They are counted by
// halving the range instead, with y reduced to below 5^cap first: then the
// numbers halve in size along with the range, and the whole count costs
// about two divisions of y.
unsigned long fives_up_to(mpz_srcptr y, unsigned long cap) {
    mpz_class rest, power, five = 5;
    mpz_ui_pow_ui(power.get_mpz_t(), 5, 27);  // the largest power of 5 in a 64-bit limb
    if (!mpz_divisible_p(y, power.get_mpz_t())) {
        return std::min<unsigned long>(cap, mpz_remove(rest.get_mpz_t(), y, five.get_mpz_t()));
    }
    // The count is found + min(cap, the fives of rest), with rest != 0.
    unsigned long found = 0;
    mpz_ui_pow_ui(power.get_mpz_t(), 5, cap);
    mpz_tdiv_r(rest.get_mpz_t(), y, power.get_mpz_t());
    if (rest == 0) return cap;
    while (cap > 0) {
        const unsigned long half = (cap + 1) / 2;
        mpz_ui_pow_ui(power.get_mpz_t(), 5, half);
        mpz_class quotient, remainder;
        mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), rest.get_mpz_t(),
                    power.get_mpz_t());
        if (remainder == 0) {  // at least half fives: count them, look at the rest
            found += half;
            cap -= half;
            rest = std::move(quotient);
        } else {  // fewer than half, and the remainder has as many
            cap = half - 1;
            rest = std::move(remainder);
        }
    }
    return found;
}

}  // namespace

mpz_class gcd(mpz_srcptr x, mpz_srcptr y) {
    mpz_class g;
    // GMP's own gcd is quick when an operand is 0 or fits in a limb.
    if (mpz_size(x) <= 1 || mpz_size(y) <= 1) {
        mpz_gcd(g.get_mpz_t(), x, y);
        return g;
    }
    const mp_bitcnt_t x_twos = mpz_scan1(x, 0), y_twos = mpz_scan1(y, 0);
    const long x_fives = fives_of_power(x, x_twos), y_fives = fives_of_power(y, y_twos);
    if (x_fives < 0 && y_fives < 0) {
        mpz_gcd(g.get_mpz_t(), x, y);
        return g;
    }
    const unsigned long fives = x_fives < 0 ? fives_up_to(x, static_cast<unsigned long>(y_fives))
                                : y_fives < 0
                                    ? fives_up_to(y, static_cast<unsigned long>(x_fives))
                                    : static_cast<unsigned long>(std::min(x_fives, y_fives));
    mpz_ui_pow_ui(g.get_mpz_t(), 5, fives);
    mpz_mul_2exp(g.get_mpz_t(), g.get_mpz_t(), std::min(x_twos, y_twos));
    return g;
}
