// Values to three significant digits, rounded half away from zero from the
// exact value, and the line of them under the terminal picture.
#pragma once

#include <string>
#include <vector>

#include "analysis/eigenschaften.hpp"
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

// The values under the picture of f with leading coefficient a and
// e = analyse(a, b, c), whose vertex is finite as a double: the vertex and
// the zeros to three significant digits, "S ≈ (-0.75 | -2.13)",
// "N1 ≈ 0.281", "N2 ≈ -1.78", with "=" in place of "≈" where nothing is
// rounded; a double zero is "N".
std::vector<std::string> rounded_values(const Rational& a, const Eigenschaften& e);
