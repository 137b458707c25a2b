// The discriminant and the zeros of f(x) = ax² + bx + c, exactly: as
// fractions when the discriminant is the square of a rational, otherwise as
// sx ± r·√m with r rational and m an integer with its square factors taken
// out.
#pragma once

#include <gmpxx.h>

#include "number/rational.hpp"

// num / den in lowest terms with den > 0: an exact value built from the
// integers that a square root gives.
struct Fraction {
    mpz_class num = 0;
    mpz_class den = 1;
};

Fraction to_fraction(const Rational& q);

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
    Fraction x1, x2;  // rational_pair: the zeros, the larger first
    Fraction r;       // irrational_pair: r > 0
    mpz_class m;      // irrational_pair: m > 1, see square_part for its factors
};

// The zeros of f for a ≠ 0, its vertex's sx and its discriminant d. They are
// sx ± √d/(2|a|), and with d = p/q in lowest terms √d = √(p·q)/q, whose
// square part square_part(p·q) = k²·m gives r = k/(2|a|·q).
ExactZeros exact_zeros(const Rational& a, const Rational& sx, const Rational& d);
