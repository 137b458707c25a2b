// Trial division by the primes below the bound, then a perfect-square test of
// what is left.

#include "number/square_part.hpp"

#include <vector>

namespace {

// The primes below the bound, in groups whose product fits in an unsigned
// long: one remainder of a large n by the product of a group tells which of
// its primes may divide n, so a number of many words is read once per group
// rather than once per prime.
struct PrimeGroup {
    unsigned long product;
    std::vector<unsigned long> primes;
};

std::vector<PrimeGroup> make_groups() {
    std::vector<bool> composite(kSquareTrialBound, false);
    std::vector<PrimeGroup> groups;
    for (unsigned long p = 2; p < kSquareTrialBound; ++p) {
        if (composite[p]) continue;
        for (unsigned long q = p * p; q < kSquareTrialBound; q += p) composite[q] = true;
        if (groups.empty() || groups.back().product > ~0UL / p) groups.push_back({1, {}});
        groups.back().product *= p;
        groups.back().primes.push_back(p);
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

// Trial division of a rest that fits in a word, from the prime at the given
// place of the given group on. It stops early once p² > x: x is then 1 or a
// prime.
void finish_in_word(SquarePart& part, unsigned long x, std::size_t group, std::size_t first) {
    const std::vector<PrimeGroup>& groups = prime_groups();
    for (; group < groups.size(); ++group, first = 0) {
        const std::vector<unsigned long>& primes = groups[group].primes;
        for (std::size_t i = first; i < primes.size(); ++i) {
            const unsigned long p = primes[i];
            if (p * p > x) {
                part.m *= x;
                return;
            }
            unsigned long e = 0;
            while (x % p == 0) {
                x /= p;
                ++e;
            }
            if (e > 0) take_power(part, p, e);
        }
    }
    take_rest(part, mpz_class(x));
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
        const unsigned long remainder = mpz_fdiv_ui(rest.get_mpz_t(), groups[g].product);
        for (const unsigned long p : groups[g].primes) {
            if (remainder % p != 0) continue;
            const mpz_class prime = p;
            take_power(part, p, mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), prime.get_mpz_t()));
        }
    }
    take_rest(part, rest);
    return part;
}
