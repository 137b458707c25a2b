// The line of rounded values under the terminal picture: the vertex and the
// zeros to three significant digits, each decided exactly by three_digits.
#pragma once

#include <string>
#include <vector>

#include "analysis/eigenschaften.hpp"
#include "analysis/exact_zeros.hpp"
#include "number/rational.hpp"

struct Rounded {
    std::string text;    // the German text: "-0,75", "0,281", "1,5·10⁸"
    bool exact = false;  // the text is the value itself, not a rounding of it
};

// q to three significant digits.
Rounded rounded(const Rational& q);

// The values under the picture of f with leading coefficient a and
// e = analyse(a, b, c): the vertex and the zeros to three significant
// digits with a decimal comma, "S ≈ (-0,75 | -2,13)", "N1 ≈ 0,281",
// "N2 ≈ -1,78", with "=" in place of "≈" where nothing is rounded; a double
// zero is "N". Exact for every size, also beyond the doubles. zeros, when
// given, are the exact zeros of f: rational ones are rounded as rationals,
// which costs half of what rounding sx ± √w does.
std::vector<std::string> rounded_values(const Rational& a, const Eigenschaften& e,
                                        const ExactZeros* zeros = nullptr);
// The same values into values, whose strings keep their memory for the next
// pass.
void rounded_values(std::vector<std::string>& values, const Rational& a, const Eigenschaften& e,
                    const ExactZeros* zeros);
