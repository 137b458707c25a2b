// The mathematics: vertex, zeros and monotony of f(x) = ax² + bx + c.
#pragma once

#include <stdexcept>

#include "analysis/eigenschaften.hpp"
#include "number/rational.hpp"

// The values that analyse needs as doubles.
enum class DoubleOf {
    coefficient_a,  // a, for the monotony
    radicand_c,     // −c/a, the radicand of the zeros when b = 0
    vertex_x,       // −b/(2a), the middle of the zeros
    radicand_d,     // (b² − 4ac)/(4a²), the radicand of the zeros otherwise
};

// Thrown by analyse when the value it names lies beyond the range of a
// double.
struct BeyondDouble : std::range_error {
    explicit BeyondDouble(DoubleOf which)
        : std::range_error("a value beyond the range of a double"), value(which) {}
    DoubleOf value;
};

// Computes the properties of f for a != 0. The vertex is exact; the zeros are
// doubles. Throws BeyondDouble when a value it needs lies beyond the range of
// a double; it writes nothing and has no other side effects.
Eigenschaften analyse(const Rational& a, const Rational& b, const Rational& c);
