// The report block of one function, and the text forms of its numbers.
#pragma once

#include <string>

#include "analysis/eigenschaften.hpp"
#include "forms/report_texts.hpp"
#include "number/rational.hpp"

// Writes the report block for e to standard output, starting (unless
// leading_empty_line is false) and ending with an empty line.
void print_report(const Eigenschaften& e, bool leading_empty_line = true);
// The same with e's texts made already.
void print_report(const Eigenschaften& e, const ReportTexts& texts, bool leading_empty_line);

// Releases a buffer kept from pass to pass once a pass with huge entries has
// made it larger than 1 MiB.
inline void release_if_huge(std::string& buffer) {
    if (buffer.capacity() > (std::size_t{1} << 20)) std::string().swap(buffer);
}

// q in lowest terms as "n" or "n/d", with "-" before a negative numerator and
// all digits written out: 0, 5, -3/4.
std::string format_rational(const Rational& q);

// The shortest decimal form of a finite double that reads back to the same
// double: plain notation from 1e-4 up to below 1e16 ("0.0001", "2.0",
// "1000000000000000.0"), exponent notation outside it ("1e-05",
// "1.7976931348623157e+308"). A set sign bit gives "-", also for -0.0.
std::string format_double(double x);
