// The mathematics: vertex, zeros and monotony of f(x) = ax² + bx + c.
#pragma once

#include "analysis/eigenschaften.hpp"
#include "number/rational.hpp"

// Computes the properties of f for a != 0. The vertex is exact; the zeros are
// doubles. Throws std::range_error, with a German message that names the
// value, when a value it needs lies beyond the range of a double; it writes
// nothing and has no other side effects.
Eigenschaften analyse(const Rational& a, const Rational& b, const Rational& c);
