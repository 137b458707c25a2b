// The mathematics: vertex, zeros and monotony of f(x) = ax² + bx + c.
#pragma once

#include <optional>

#include "analysis/eigenschaften.hpp"
#include "number/rational.hpp"

// Computes the properties of f for a != 0. The vertex is exact; the zeros are
// doubles. Throws std::range_error when a value it needs lies beyond the
// range of a double; it writes nothing and has no other side effects.
// Everyday coefficients take analyse_small, all others analyse_general; both
// give the same record.
Eigenschaften analyse(const Rational& a, const Rational& b, const Rational& c);

// The analysis in 128-bit integers, for coefficients whose numerators and
// denominators fit in 64 bits. nullopt when they don't, or when a value that
// it forms on the way would not fit in 128 bits.
std::optional<Eigenschaften> analyse_small(const Rational& a, const Rational& b, const Rational& c);

// The analysis in GMP's unbounded integers, for any coefficients.
Eigenschaften analyse_general(const Rational& a, const Rational& b, const Rational& c);
