// The report block of one pass, and the text forms of its numbers.
#pragma once

#include <string>

#include "forms/pass.hpp"
#include "number/rational.hpp"

// Appends the report block, starting (unless leading_empty_line is false)
// and ending with an empty line.
void append_report(std::string& out, const Pass& pass, bool leading_empty_line);

// q in lowest terms as "n" or "n/d", with "-" before a negative numerator and
// all digits written out: 0, 5, -3/4.
std::string format_rational(const Rational& q);

// The shortest decimal form of a finite double that reads back to the same
// double: plain notation from 1e-4 up to below 1e16 ("0.0001", "2.0",
// "1000000000000000.0"), exponent notation outside it ("1e-05",
// "1.7976931348623157e+308"). A set sign bit gives "-", also for -0.0.
std::string format_double(double x);
