// The square factor of a positive rational, as far as trial division finds it.
#pragma once

#include "number/rational.hpp"

// Square factors are taken out for every prime below this bound. With it,
// trial division of a number of several million digits costs 168 tests of
// divisibility by a word (some tens of milliseconds), and of an everyday number
// about a microsecond at most.
inline constexpr unsigned long kSquareTrialBound = 1000;

// d = k² · m.
struct SquarePart {
    Rational k;  // > 0
    Rational m;  // an integer ≥ 1
};

// k and m with k²·m = d, for d > 0. With d = p/q in lowest terms they come
// from the integer p·q = s²·m, as k = s/q. No prime below kSquareTrialBound
// divides m twice, and m = 1 whenever d is the square of a rational. What is
// left of p·q after the primes below the bound is kept in m unless it is a
// perfect square, so m is square-free when that rest is 1, a prime, a product
// of two distinct primes or a square; in particular whenever
// p·q < kSquareTrialBound³. Otherwise m may keep the square of a prime above
// the bound. Values held in words are done in words, without GMP.
SquarePart square_part(const Rational& d);
