// Trial division by the primes below the bound, then a perfect-square test of
// what is left: in machine words once the number fits in 127 bits.

#include "number/square_part.hpp"

#include <gmpxx.h>

#include <cstddef>
#include <vector>

#include "number/int128.hpp"

namespace {

// p with its inverse modulo 2^bits and (2^bits − 1)/p, for 64 and 128 bits:
// p divides x exactly when x·p⁻¹ (mod 2^bits) ≤ (2^bits − 1)/p, and the
// product is then x/p. A multiplication per prime instead of a division.
template <typename U>
struct Divisor {
    U inverse;
    U limit;

    explicit Divisor(unsigned long p) : inverse(p), limit(U(~U(0)) / p) {
        // p·p ≡ 1 (mod 8) for odd p, and each step doubles the good bits.
        for (int bits = 3; bits < static_cast<int>(8 * sizeof(U)); bits *= 2) {
            inverse *= 2 - U(p) * inverse;
        }
    }
    // x / p when p divides x.
    bool divide(U& x) const {
        const U quotient = x * inverse;
        if (quotient > limit) return false;
        x = quotient;
        return true;
    }
};

struct TrialPrime {
    unsigned long p;
    Divisor<unsigned long> in_64;
    Divisor<UInt128> in_128;

    const Divisor<unsigned long>& in(unsigned long /*x*/) const { return in_64; }
    const Divisor<UInt128>& in(UInt128 /*x*/) const { return in_128; }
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
        trial.primes.push_back({p, Divisor<unsigned long>(p), Divisor<UInt128>(p)});
        trial.groups.back().end = trial.primes.size();
    }
    return trial;
}

const TrialPrimes& trial_primes() {
    static const TrialPrimes trial = make_trial_primes();
    return trial;
}

// p^e in a word, for p^e < 2^64.
UInt128 power(unsigned long p, unsigned long e) {
    UInt128 result = 1;
    for (; e > 0; --e) result *= p;
    return result;
}

// n = k²·m in words.
struct WordPart {
    UInt128 k = 1;
    UInt128 m = 1;
};

// x < 2^127 as a Rational.
Rational to_rational(UInt128 x) {
    if (x >> 63 == 0) return Rational(static_cast<std::int64_t>(x));
    mpz_class z;
    set_mpz(z.get_mpz_t(), static_cast<Int128>(x));
    return Rational::from_integers(z, 1);
}

// The last step for a rest x ≥ 1 that has no prime factor below the bound:
// its root into k when it is a square, otherwise x into m.
void take_rest(WordPart& part, UInt128 x) {
    const mp_limb_t limbs[2] = {static_cast<mp_limb_t>(x), static_cast<mp_limb_t>(x >> 64)};
    const mp_size_t size = limbs[1] != 0 ? 2 : 1;
    if (mpn_perfect_square_p(limbs, size)) {
        mp_limb_t root = 0;
        mpn_sqrtrem(&root, nullptr, limbs, size);
        part.k *= root;
    } else {
        part.m *= x;
    }
}

// Trial division of x ≥ 1, which fits in the unsigned type U (64 or 128
// bits), from the prime at the given place on. It stops early once p² > x: x
// is then 1 or a prime.
template <typename U>
WordPart word_square_part(U x, std::size_t first) {
    WordPart part;
    const std::vector<TrialPrime>& primes = trial_primes().primes;
    for (std::size_t i = first; i < primes.size(); ++i) {
        const unsigned long p = primes[i].p;
        if (U(p) * p > x) {
            part.m *= x;
            return part;
        }
        unsigned long e = 0;
        if (p == 2) {
            for (; (x & 1) == 0; x >>= 1) ++e;
        } else {
            while (primes[i].in(x).divide(x)) ++e;
        }
        if (e >= 2) part.k *= power(p, e / 2);
        if (e % 2 == 1) part.m *= p;
    }
    take_rest(part, x);
    return part;
}

// x ≥ 1 from the prime at the given place on, in the narrower word it fits.
WordPart word_square_part_from(UInt128 x, std::size_t first) {
    if (x >> 64 == 0) return word_square_part(static_cast<unsigned long>(x), first);
    return word_square_part(x, first);
}

}  // namespace

SquarePart square_part(const Rational& d) {
    if (!d.big_) {
        // p, q < 2^63: p·q < 2^126 and s < 2^63.
        const WordPart word = word_square_part_from(UInt128(d.num_) * UInt128(d.den_), 0);
        return {to_rational(word.k) / d.den_, to_rational(word.m)};
    }
    const mpz_class q = denominator(d);
    mpz_class rest = numerator(d) * q, s = 1, m = 1;
    const TrialPrimes& trial = trial_primes();
    std::size_t first = 0;  // the place of the first prime not yet tried
    for (const PrimeGroup& group : trial.groups) {
        if (mpz_sizeinbase(rest.get_mpz_t(), 2) < 128) {
            const WordPart word = word_square_part_from(to_int128(rest.get_mpz_t()), first);
            set_mpz(rest.get_mpz_t(), static_cast<Int128>(word.k));
            s *= rest;
            set_mpz(rest.get_mpz_t(), static_cast<Int128>(word.m));
            m *= rest;
            rest = 1;
            break;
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
        mpz_class root;
        mpz_sqrt(root.get_mpz_t(), rest.get_mpz_t());
        s *= root;
    } else {
        m *= rest;
    }
    return {Rational::from_integers(s, q), Rational::from_integers(m, 1)};
}
