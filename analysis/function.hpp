// The function a pass is about: f(x) = ax² + bx + c, with exact coefficients.
#pragma once

#include "number/rational.hpp"

struct Function {
    Rational a;  // ≠ 0 wherever a Function is analysed
    Rational b;
    Rational c;
};
