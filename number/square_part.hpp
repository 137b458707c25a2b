// The square factor of a positive integer, as far as trial division finds it.
#pragma once

#include <gmpxx.h>

#include "number/quotient.hpp"  // UInt128

// Square factors are taken out for every prime below this bound. With it,
// trial division of a number of several million digits costs a few dozen
// divisions by a word (some ten milliseconds), and of an everyday number
// about a microsecond at most.
inline constexpr unsigned long kSquareTrialBound = 1000;

// n = k² · m.
struct SquarePart {
    mpz_class k;
    mpz_class m;
};

// k ≥ 1 and m ≥ 1 with k²·m = n, for n ≥ 1. No prime below kSquareTrialBound
// divides m twice, and m = 1 whenever n is a perfect square. What is left of
// n after the primes below the bound is kept in m unless it is a perfect
// square, so m is square-free when that rest is 1, a prime, a product of two
// distinct primes or a square; in particular whenever n < kSquareTrialBound³.
// Otherwise m may keep the square of a prime above the bound.
SquarePart square_part(const mpz_class& n);

// The same for 1 ≤ n < 2^128, in machine words: no GMP integer, no heap.
// k < 2^64.
struct WordSquarePart {
    UInt128 k;
    UInt128 m;
};
WordSquarePart square_part(UInt128 n);

// x as a GMP integer.
mpz_class to_mpz(UInt128 x);
