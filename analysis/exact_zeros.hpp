// The discriminant and the zeros of f(x) = ax² + bx + c, exactly: as
// rationals when the discriminant is the square of a rational, otherwise as
// sx ± r·√m with r rational and m an integer with its square factors taken
// out.
#pragma once

#include "number/rational.hpp"

// D = b² − 4ac, from a ≠ 0 and the vertex's sy as −4a·sy (the same value,
// reached with fewer products of large numbers).
Rational discriminant(const Rational& a, const Rational& sy);

enum class ZeroKind {
    none,             // D < 0
    double_zero,      // D = 0: the zero is sx
    rational_pair,    // x1 > x2, both rational
    irrational_pair,  // sx ± r·√m
};

struct ExactZeros {
    ZeroKind kind = ZeroKind::none;
    Rational x1, x2;  // rational_pair: the zeros, the larger first; double_zero: sx
    Rational r;       // rational_pair and irrational_pair: r > 0, the zeros are sx ± r·√m
    Rational m = 1;   // irrational_pair: an integer m > 1, see square_part for its factors
};

// The zeros of f for a ≠ 0, its vertex's sx and its discriminant d. They are
// sx ± √d/(2|a|), and the square part of d, d = k²·m, gives r = k/(2|a|).
ExactZeros exact_zeros(const Rational& a, const Rational& sx, const Rational& d);
