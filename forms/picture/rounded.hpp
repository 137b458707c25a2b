// Values to three significant digits, rounded half away from zero from the
// exact value, for the line under the picture.
#pragma once

#include <string>

#include "number/rational.hpp"

struct Rounded {
    std::string text;    // "-0.75", "0.281", "1.5e8": plain for 0 and magnitudes in [1e-4, 1e7)
    bool exact = false;  // the text is the value itself, not a rounding of it
};

// q, which must be finite as a double (to_double(q) has a value).
Rounded rounded(const Rational& q);

// The zero sx + sign·√(−sy/a) of f(x) = a(x − sx)² + sy, for sy/a < 0 and
// sign ±1, given its nearest double z.
Rounded rounded_zero(double z, const Rational& a, const Rational& sx, const Rational& sy, int sign);
