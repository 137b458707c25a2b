// Trial division by the primes below the bound, then a perfect-square test of
// what is left: in machine words for a value held in them.

#include "number/square_part.hpp"

#include <gmpxx.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "number/int128.hpp"

namespace {

// An odd prime p with its inverse modulo 2^64 and (2^64 − 1)/p: p divides x
// exactly when x·p⁻¹ (mod 2^64) ≤ (2^64 − 1)/p, and the product is then x/p.
// A multiplication per prime instead of a division.
struct TrialPrime {
    unsigned long p;
    std::uint64_t square;  // p²
    std::uint64_t inverse;
    std::uint64_t limit;

    bool divides(std::uint64_t x) const { return x * inverse <= limit; }
    // x / p when p divides x.
    bool divide(std::uint64_t& x) const {
        const std::uint64_t quotient = x * inverse;
        if (quotient > limit) return false;
        x = quotient;
        return true;
    }
};

// All primes below the bound, ascending; 2 has no inverse and is divided out
// by shifts.
std::vector<TrialPrime> make_trial_primes() {
    std::vector<bool> composite(kSquareTrialBound, false);
    std::vector<TrialPrime> primes;
    for (unsigned long p = 2; p < kSquareTrialBound; ++p) {
        if (composite[p]) continue;
        for (unsigned long q = p * p; q < kSquareTrialBound; q += p) composite[q] = true;
        // p·p ≡ 1 (mod 8) for odd p, and each step doubles the good bits.
        std::uint64_t inverse = p;
        for (int bits = 3; bits < 64; bits *= 2) inverse *= 2 - p * inverse;
        primes.push_back({p, p * p, inverse, ~std::uint64_t{0} / p});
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

// x = k²·m in one word.
struct WordSquarePart {
    std::uint64_t k;
    std::uint64_t m;
};

// The integers k and m of 1 ≤ x < 2^64 by trial division. It stops early
// once p² > x: x is then 1 or a prime.
WordSquarePart word_square_part(std::uint64_t x) {
    std::uint64_t k = 1, m = 1;
    const int twos = std::countr_zero(x);
    x >>= twos;
    k <<= twos / 2;
    if (twos % 2 == 1) m = 2;
    const std::vector<TrialPrime>& primes = trial_primes();
    const auto take_out = [&k, &m, &x](const TrialPrime& prime) {
        unsigned e = 0;
        while (prime.divide(x)) ++e;
        for (; e >= 2; e -= 2) k *= prime.p;
        if (e == 1) m *= prime.p;
    };
    // Four primes at a time while the square of the fourth is at most x:
    // most tests fail, and four fail with one branch. Trying a prime past
    // the point where p² > x changes nothing: what is left of x is then 1
    // or a prime, which ends in m either way.
    auto prime = primes.begin() + 1;
    for (; primes.end() - prime >= 4 && prime[3].square <= x; prime += 4) {
        const unsigned divided = unsigned{prime[0].divides(x)} | unsigned{prime[1].divides(x)} |
                                 unsigned{prime[2].divides(x)} | unsigned{prime[3].divides(x)};
        if (divided != 0) {
            for (int i = 0; i < 4; ++i) take_out(prime[i]);
        }
    }
    for (; prime != primes.end() && prime->square <= x; ++prime) take_out(*prime);
    // A rest above the bound's primes: its root into k when it is a square.
    const mp_limb_t rest = x;
    if (mpn_perfect_square_p(&rest, 1)) {
        mp_limb_t root = 0;
        mpn_sqrtrem(&root, nullptr, &rest, 1);
        k *= root;
    } else {
        m *= x;
    }
    return {k, m};
}

// x = s²·m in GMP form.
struct BigSquarePart {
    mpz_class s;
    mpz_class m;
};

// s and m of an integer rest ≥ 1 by trial division, then a perfect-square
// test of what is left.
BigSquarePart big_square_part(mpz_class rest) {
    mpz_class s = 1, m = 1;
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
    return {s, m};
}

}  // namespace

SquarePart square_part(const Rational& d) {
    // d = p/q = p·q/q², and with p·q = s²·m, k = s/q.
    if (!d.big_) {
        // p and q < 2^63 have no common factor, so the parts of p·q are the
        // products of those of p and of q, each found in one word:
        // k = s/q = s_p·s_q/(s_q²·m_q) = s_p/(s_q·m_q), m = m_p·m_q < 2^126.
        const WordSquarePart top = word_square_part(static_cast<std::uint64_t>(d.num_));
        const WordSquarePart bottom = word_square_part(static_cast<std::uint64_t>(d.den_));
        return {Rational(static_cast<std::int64_t>(top.k)) /
                    Rational(static_cast<std::int64_t>(bottom.k * bottom.m)),
                to_rational(UInt128(top.m) * bottom.m)};
    }
    // The same split: the parts of p and of q, each half the size of p·q.
    // The denominator of a decimal entry is mostly twos and fives, which
    // leave a number of half the size much faster.
    const BigSquarePart top = big_square_part(numerator(d));
    const BigSquarePart bottom = big_square_part(denominator(d));
    return {Rational::from_integers(top.s, bottom.s * bottom.m),
            Rational::from_integers(top.m * bottom.m, 1)};
}
