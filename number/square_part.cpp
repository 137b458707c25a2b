// Trial division by the primes below the bound, then a perfect-square test of
// what is left.

#include "number/square_part.hpp"

#include <vector>

#include "number/quotient.hpp"  // Int128, UInt128

namespace {

// The primes below the bound, in groups whose product fits in an unsigned
// long: one remainder of a large n by the product of a group tells which of
// its primes may divide n, so a number of many words is read once per group
// rather than once per prime.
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

struct PrimeGroup {
    unsigned long product;
    std::vector<TrialPrime> primes;
};

std::vector<PrimeGroup> make_groups() {
    std::vector<bool> composite(kSquareTrialBound, false);
    std::vector<PrimeGroup> groups;
    for (unsigned long p = 2; p < kSquareTrialBound; ++p) {
        if (composite[p]) continue;
        for (unsigned long q = p * p; q < kSquareTrialBound; q += p) composite[q] = true;
        if (groups.empty() || groups.back().product > ~0UL / p) groups.push_back({1, {}});
        groups.back().product *= p;
        groups.back().primes.push_back({p, Divisor<unsigned long>(p), Divisor<UInt128>(p)});
    }
    return groups;
}

const std::vector<PrimeGroup>& prime_groups() {
    static const std::vector<PrimeGroup> groups = make_groups();
    return groups;
}

// Takes p^e out of the result: p^(e/2) into k, and p into m when e is odd.
void take_power(SquarePart& part, unsigned long p, unsigned long e) {
    if (e >= 2) {
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), p, e / 2);
        part.k *= power;
    }
    if (e % 2 == 1) part.m *= p;
}

mpz_class to_mpz(unsigned long x) {
    return x;
}

mpz_class to_mpz(UInt128 x) {
    mpz_class z = static_cast<unsigned long>(x >> 64);
    z <<= 64;
    z += static_cast<unsigned long>(x);
    return z;
}

// The last step for a rest x ≥ 1 that has no prime factor below the bound:
// its root into k when it is a square, otherwise x into m.
void take_rest(SquarePart& part, const mpz_class& x) {
    if (mpz_perfect_square_p(x.get_mpz_t())) {
        mpz_class root;
        mpz_sqrt(root.get_mpz_t(), x.get_mpz_t());
        part.k *= root;
    } else {
        part.m *= x;
    }
}

// Trial division of a rest x that fits in the unsigned type U (64 or 128
// bits), from the prime at the given place of the given group on. It stops
// early once p² > x: x is then 1 or a prime.
template <typename U>
void finish_in_word(SquarePart& part, U x, std::size_t group, std::size_t first) {
    const std::vector<PrimeGroup>& groups = prime_groups();
    for (; group < groups.size(); ++group, first = 0) {
        const std::vector<TrialPrime>& primes = groups[group].primes;
        for (std::size_t i = first; i < primes.size(); ++i) {
            const unsigned long p = primes[i].p;
            if (U(p) * p > x) {
                take_rest(part, to_mpz(x));
                return;
            }
            unsigned long e = 0;
            if (p == 2) {
                for (; (x & 1) == 0; x >>= 1) ++e;
            } else {
                while (primes[i].in(x).divide(x)) ++e;
            }
            if (e > 0) take_power(part, p, e);
        }
    }
    take_rest(part, to_mpz(x));
}

}  // namespace

SquarePart square_part(const mpz_class& n) {
    SquarePart part{1, 1};
    mpz_class rest = n;
    const std::vector<PrimeGroup>& groups = prime_groups();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (mpz_fits_ulong_p(rest.get_mpz_t())) {
            finish_in_word(part, rest.get_ui(), g, 0);
            return part;
        }
        if (mpz_sizeinbase(rest.get_mpz_t(), 2) <= 128) {
            UInt128 x = mpz_getlimbn(rest.get_mpz_t(), 1);
            x = (x << 64) | mpz_getlimbn(rest.get_mpz_t(), 0);
            finish_in_word(part, x, g, 0);
            return part;
        }
        const unsigned long remainder = mpz_fdiv_ui(rest.get_mpz_t(), groups[g].product);
        for (const TrialPrime& prime : groups[g].primes) {
            const unsigned long p = prime.p;
            if (remainder % p != 0) continue;
            const mpz_class factor = p;
            take_power(part, p, mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), factor.get_mpz_t()));
        }
    }
    take_rest(part, rest);
    return part;
}
