// The properties of one quadratic function f(x) = ax² + bx + c.
#pragma once

#include <vector>

#include "number/rational.hpp"

struct Eigenschaften {
    Rational sx;             // vertex, x coordinate (exact)
    Rational sy;             // vertex, y coordinate (exact)
    std::vector<double> xn;  // real zeros: none, one, or two with the larger first
    char m1;                 // 'f': falls left of the vertex, rises right of it; 'w': the reverse
};
