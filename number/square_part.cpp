// Trial division by the primes below the bound, then a perfect-square test of
// what is left: in machine words once the number fits in 127 bits.

#include "number/square_part.hpp"

#include <gmpxx.h>

#include <cstddef>
#include <vector>

#include "number/int128.hpp"

namespace {

// An odd prime p with its inverse modulo 2^128 and (2^128 − 1)/p: p divides x
// exactly when x·p⁻¹ (mod 2^128) ≤ (2^128 − 1)/p, and the product is then
// x/p. A multiplication per prime instead of a division.
struct TrialPrime {
    unsigned long p;
    UInt128 inverse;
    UInt128 limit;

    // x / p when p divides x.
    bool divide(UInt128& x) const {
        const UInt128 quotient = x * inverse;
        if (quotient > limit) return false;
        x = quotient;
        return true;
    }
};

// A group of consecutive primes whose product fits in an unsigned long: one
// remainder of a large n by the product tells which of them may divide n, so
// a number of many words is read once per group rather than once per prime.
struct PrimeGroup {
    unsigned long product;
    std::size_t end;  // the place in TrialPrimes::primes past the group's last prime
};

struct TrialPrimes {
    std::vector<TrialPrime> primes;  // all primes below the bound, ascending
    std::vector<PrimeGroup> groups;
};

TrialPrimes make_trial_primes() {
    std::vector<bool> composite(kSquareTrialBound, false);
    TrialPrimes trial;
    for (unsigned long p = 2; p < kSquareTrialBound; ++p) {
        if (composite[p]) continue;
        for (unsigned long q = p * p; q < kSquareTrialBound; q += p) composite[q] = true;
        if (trial.groups.empty() || trial.groups.back().product > ~0UL / p)
            trial.groups.push_back({1, trial.primes.size()});
        trial.groups.back().product *= p;
        // p·p ≡ 1 (mod 8) for odd p, and each step doubles the good bits.
        UInt128 inverse = p;
        for (int bits = 3; bits < 128; bits *= 2) inverse *= 2 - p * inverse;
        trial.primes.push_back({p, inverse, ~UInt128(0) / p});
        trial.groups.back().end = trial.primes.size();
    }
    return trial;
}

const TrialPrimes& trial_primes() {
    static const TrialPrimes trial = make_trial_primes();
    return trial;
}

// x < 2^127 as a Rational.
Rational to_rational(UInt128 x) {
    if (x >> 63 == 0) return Rational(static_cast<std::int64_t>(x));
    mpz_class z;
    set_mpz(z.get_mpz_t(), static_cast<Int128>(x));
    return Rational::from_integers(z, 1);
}

// The integers k and m of 1 ≤ x < 2^127 by trial division in words, from the
// prime at the given place on. It stops early once p² > x: x is then 1 or a
// prime.
SquarePart word_square_part(UInt128 x, std::size_t first) {
    const std::vector<TrialPrime>& primes = trial_primes().primes;
    UInt128 k = 1, m = 1;
    for (std::size_t i = first; i < primes.size() && x > 1; ++i) {
        const unsigned long p = primes[i].p;
        if (UInt128(p) * p > x) break;
        unsigned long e = 0;
        if (p == 2) {
            for (; (x & 1) == 0; x >>= 1) ++e;
        } else {
            while (primes[i].divide(x)) ++e;
        }
        for (; e >= 2; e -= 2) k *= p;
        if (e == 1) m *= p;
    }
    // A rest above the bound's primes: its root into k when it is a square.
    const mp_limb_t limbs[2] = {static_cast<mp_limb_t>(x), static_cast<mp_limb_t>(x >> 64)};
    const mp_size_t size = limbs[1] != 0 ? 2 : 1;
    if (x > 1 && mpn_perfect_square_p(limbs, size)) {
        mp_limb_t root = 0;
        mpn_sqrtrem(&root, nullptr, limbs, size);
        k *= root;
    } else {
        m *= x;
    }
    return {to_rational(k), to_rational(m)};
}

}  // namespace

SquarePart square_part(const Rational& d) {
    // d = p/q = p·q/q², and with p·q = s²·m, k = s/q.
    if (!d.big_) {
        // p, q < 2^63: p·q < 2^126.
        SquarePart part = word_square_part(UInt128(d.num_) * UInt128(d.den_), 0);
        part.k = part.k / d.den_;
        return part;
    }
    const mpz_class q = denominator(d);
    mpz_class rest = numerator(d) * q, s = 1, m = 1;
    const TrialPrimes& trial = trial_primes();
    std::size_t first = 0;  // the place of the first prime not yet tried
    for (const PrimeGroup& group : trial.groups) {
        if (mpz_sizeinbase(rest.get_mpz_t(), 2) < 128) {
            const SquarePart word = word_square_part(to_int128(rest.get_mpz_t()), first);
            return {Rational::from_integers(s, q) * word.k, Rational::from_integers(m, 1) * word.m};
        }
        const unsigned long remainder = mpz_fdiv_ui(rest.get_mpz_t(), group.product);
        for (; first < group.end; ++first) {
            const unsigned long p = trial.primes[first].p;
            if (remainder % p != 0) continue;
            const mpz_class factor = p;
            const unsigned long e =
                mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), factor.get_mpz_t());
            if (e >= 2) {
                mpz_class power;
                mpz_ui_pow_ui(power.get_mpz_t(), p, e / 2);
                s *= power;
            }
            if (e % 2 == 1) m *= p;
        }
    }
    if (mpz_perfect_square_p(rest.get_mpz_t())) {
        mpz_sqrt(rest.get_mpz_t(), rest.get_mpz_t());
        s *= rest;
    } else {
        m *= rest;
    }
    return {Rational::from_integers(s, q), Rational::from_integers(m, 1)};
}
