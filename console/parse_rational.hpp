// The entry syntax of a coefficient: integers, decimals with an optional
// exponent, and fractions, in the decimal digits of any script.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "number/rational.hpp"

// Bounds that keep one pass within seconds and some tens of megabytes. An
// entry is refused when one of its digit runs, the numerator or denominator
// of a fraction or the digits of a decimal on both sides of its point, has
// more digits than this (exponent digits aside), or when its exponent is
// larger than kMaxExponent in magnitude, unless all its digits are zero. A
// decimal is also refused when the number it denotes, written out in full as
// an integer or as N / 10^k, would need more digits than this on either side
// of the slash: every accepted value can then be read back from the form the
// report writes it in. A line of 1,000,000 characters fits either way.
inline constexpr std::size_t kMaxDigits = 1'000'000;
inline constexpr long kMaxExponent = 200'000;

// The exact value of text, which must be well-formed UTF-8 holding, between
// optional white space, an optional sign and a fraction ("3/4") or a decimal
// (".5", "5.", "2.5E-2"). nullopt when text doesn't follow this syntax, when a
// fraction's denominator is 0, or when the entry is beyond the bounds above.
std::optional<Rational> parse_rational(std::string_view text);

// The value 0 to 9 of a decimal digit of any script (Unicode's general
// category Nd), or -1 for any other code point.
int decimal_digit_value(char32_t c);

// The entry with its one decimal comma written as a point, when text is no
// number but that is: "1,5" gives "1.5", "-0,25e3" gives "-0.25e3". The most
// common slip of a German hand, which the entry syntax refuses. nullopt
// otherwise.
std::optional<std::string> with_decimal_point(std::string_view text);
