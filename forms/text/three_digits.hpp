// Values to three significant digits, rounded half away from zero from the
// exact value with every decision taken exactly, and their German text for
// pupils: "0,281", "-1,78", "1,5·10⁸". The report and the JSON keep their own
// forms; this is the form of the worked solution and the pictures.
#pragma once

#include <string>

#include "number/rational.hpp"

struct ThreeDigits {
    long long digits = 0;  // the rounded value is digits · 10^exponent; |digits| in 100..999, or 0
    long exponent = 0;
    bool exact = false;  // the rounded value is the value itself
};

// q, any rational.
ThreeDigits three_digits(const Rational& q);

// The irrational-looking value centre + sign·√square (square ≥ 0, sign ±1),
// as the zeros sx ± √(−sy/a) are; exact also when it is a rational.
ThreeDigits three_digits_of_root(const Rational& centre, const Rational& square, int sign);

// The German text of a rounded value, its trailing zeros dropped: plainly
// with a decimal comma for 0 and magnitudes from 10⁻⁴ up to below 10⁷
// ("0,281", "-1200", "0,0005"), otherwise as "a,bc·10ⁿ" with the exponent in
// superscript digits ("1,5·10⁸", "-2·10⁻⁷"). The minus is "-", as everywhere
// in the program's texts.
std::string german_text(const ThreeDigits& value);
// The same appended to out.
void append_german_text(std::string& out, const ThreeDigits& value);

// "= text" where the value is exact, "≈ text" where it is rounded.
std::string german_equals(const ThreeDigits& value);
