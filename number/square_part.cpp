// Trial division by the primes below the bound, then a perfect-square test of
// what is left: in machine words for a value held in them.

#include "number/square_part.hpp"

#include <gmpxx.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "number/int128.hpp"

namespace {

// An odd prime p with its inverse modulo 2^128 and (2^128 − 1)/p: p divides x
// exactly when x·p⁻¹ (mod 2^128) ≤ (2^128 − 1)/p, and the product is then
// x/p. A multiplication per prime instead of a division. The same holds
// modulo 2^64 with the low word of the inverse, for numbers that fit in one.
struct TrialPrime {
    unsigned long p;
    UInt128 inverse;
    UInt128 limit;
    std::uint64_t limit64;

    // x / p when p divides x, for x held in U, 64 or 128 bits wide.
    template <class U>
    bool divide(U& x) const {
        const U quotient = x * static_cast<U>(inverse);
        if (quotient > (sizeof(U) == 8 ? U(limit64) : U(limit))) return false;
        x = quotient;
        return true;
    }
};

// All primes below the bound, ascending.
std::vector<TrialPrime> make_trial_primes() {
    std::vector<bool> composite(kSquareTrialBound, false);
    std::vector<TrialPrime> primes;
    for (unsigned long p = 2; p < kSquareTrialBound; ++p) {
        if (composite[p]) continue;
        for (unsigned long q = p * p; q < kSquareTrialBound; q += p) composite[q] = true;
        // p·p ≡ 1 (mod 8) for odd p, and each step doubles the good bits.
        UInt128 inverse = p;
        for (int bits = 3; bits < 128; bits *= 2) inverse *= 2 - p * inverse;
        primes.push_back({p, inverse, ~UInt128(0) / p, ~std::uint64_t{0} / p});
    }
    return primes;
}

const std::vector<TrialPrime>& trial_primes() {
    static const std::vector<TrialPrime> primes = make_trial_primes();
    return primes;
}

// x < 2^127 as a Rational.
Rational to_rational(UInt128 x) {
    if (x >> 63 == 0) return Rational(static_cast<std::int64_t>(x));
    mpz_class z;
    set_mpz(z.get_mpz_t(), static_cast<Int128>(x));
    return Rational::from_integers(z, 1);
}

// The integers k and m of 1 ≤ x < 2^127, held in U (64 or 128 bits), by
// trial division in words. It stops early once p² > x: x is then 1 or a prime.
template <class U>
SquarePart word_square_part(U x) {
    U k = 1, m = 1;
    for (const TrialPrime& prime : trial_primes()) {
        const unsigned long p = prime.p;
        if (UInt128(p) * p > x) break;
        unsigned long e = 0;
        if (p == 2) {
            for (; (x & 1) == 0; x >>= 1) ++e;
        } else {
            while (prime.divide(x)) ++e;
        }
        for (; e >= 2; e -= 2) k *= p;
        if (e == 1) m *= p;
    }
    // A rest above the bound's primes: its root into k when it is a square.
    const UInt128 rest = x;
    const mp_limb_t limbs[2] = {static_cast<mp_limb_t>(rest), static_cast<mp_limb_t>(rest >> 64)};
    const mp_size_t size = limbs[1] != 0 ? 2 : 1;
    if (mpn_perfect_square_p(limbs, size)) {
        mp_limb_t root = 0;
        mpn_sqrtrem(&root, nullptr, limbs, size);
        k *= root;
    } else {
        m *= x;
    }
    return {to_rational(k), to_rational(m)};
}

// The same for any 1 ≤ x < 2^127, in the narrower word where it fits.
SquarePart word_square_part_of(UInt128 x) {
    if (x >> 64 == 0) return word_square_part(static_cast<std::uint64_t>(x));
    return word_square_part(x);
}

}  // namespace

SquarePart square_part(const Rational& d) {
    // d = p/q = p·q/q², and with p·q = s²·m, k = s/q.
    if (!d.big_) {
        // p, q < 2^63: p·q < 2^126.
        SquarePart part = word_square_part_of(UInt128(d.num_) * UInt128(d.den_));
        part.k = part.k / d.den_;
        return part;
    }
    const mpz_class q = denominator(d);
    mpz_class rest = numerator(d) * q, s = 1, m = 1;
    // A test of divisibility by a word reads the number once, without a
    // quotient: for a number of millions of digits some tens of milliseconds
    // for all the primes.
    for (const TrialPrime& prime : trial_primes()) {
        if (!mpz_divisible_ui_p(rest.get_mpz_t(), prime.p)) continue;
        const mpz_class factor = prime.p;
        const unsigned long e = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), factor.get_mpz_t());
        if (e >= 2) {
            mpz_class power;
            mpz_ui_pow_ui(power.get_mpz_t(), prime.p, e / 2);
            s *= power;
        }
        if (e % 2 == 1) m *= prime.p;
    }
    if (mpz_perfect_square_p(rest.get_mpz_t())) {
        mpz_sqrt(rest.get_mpz_t(), rest.get_mpz_t());
        s *= rest;
    } else {
        m *= rest;
    }
    return {Rational::from_integers(s, q), Rational::from_integers(m, 1)};
}
