// The text form of a double: the shortest decimal that reads back to it.
#pragma once

#include <cstddef>
#include <string>

// The longest text of a double: "-", 17 digits, a point and 15 zeros in
// plain notation (x < 1e16), or "-", 17 digits, a point and "e-324".
inline constexpr std::size_t kDoubleText = 48;

// Writes at p, at most kDoubleText bytes, the shortest decimal form of a
// finite double that reads back to the same double: plain notation from 1e-4
// up to below 1e16 ("0.0001", "2.0", "1000000000000000.0"), exponent notation
// outside it ("1e-05", "1.7976931348623157e+308"). A set sign bit gives "-",
// also for -0.0. Every such text is also a JSON number. Returns the end.
char* write_double(char* p, double x);

// The same text appended to text.
void append_double(std::string& text, double x);
