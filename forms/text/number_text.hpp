// The text forms of the numbers that the report shows: a rational exactly,
// a double as the shortest decimal that reads back to it.
#pragma once

#include <string>

#include "number/rational.hpp"

// Appends the shortest decimal form of a finite double that reads back to
// the same double: plain notation from 1e-4 up to below 1e16 ("0.0001",
// "2.0", "1000000000000000.0"), exponent notation outside it ("1e-05",
// "1.7976931348623157e+308"). A set sign bit gives "-", also for -0.0. Every
// such text is also a JSON number.
void append_double(std::string& out, double x);

// The same text as a string of its own.
std::string format_double(double x);

// q in lowest terms as "n" or "n/d", with "-" before a negative numerator and
// all digits written out: 0, 5, -3/4 (append_text's form).
std::string format_rational(const Rational& q);
