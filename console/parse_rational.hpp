// The entry syntax of a coefficient: integers, decimals with an optional
// exponent, and fractions, in the decimal digits of any script.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "number/rational.hpp"

// Bounds that keep one pass within seconds and some tens of megabytes: an
// entry with more digits than this (exponent digits aside) is refused, and so
// is one whose exponent is larger than this in magnitude, unless all its
// digits are zero. A line of 1,000,000 characters fits either way.
inline constexpr std::size_t kMaxDigits = 1'000'000;
inline constexpr long kMaxExponent = 200'000;

// The exact value of text, which must be well-formed UTF-8 holding, between
// optional white space, an optional sign and a fraction ("3/4") or a decimal
// (".5", "5.", "2.5E-2"). nullopt when text doesn't follow this syntax, when a
// fraction's denominator is 0, or when the entry is beyond the bounds above.
std::optional<Rational> parse_rational(std::string_view text);
