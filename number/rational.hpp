// The exact numbers of the program: rationals over unbounded integers, and
// their correctly rounded conversion to double.
#pragma once

#include <gmpxx.h>

#include <optional>

// Always kept in lowest terms with a positive denominator. mpq_class does
// this for its arithmetic; a value built from a numerator and a denominator
// needs canonicalize().
using Rational = mpq_class;

// The double nearest to q, with a tie going to the neighbour whose significand
// is even. Values too small for a normal double round once, straight to a
// subnormal or to a zero that keeps the sign of q. A magnitude of
// DBL_MAX + ulp(DBL_MAX)/2 or more has no result: nullopt, never an infinity.
// A magnitude between DBL_MAX and that bound gives DBL_MAX.
std::optional<double> to_double(const Rational& q);

// The same for the quotient num / den, which need not be in lowest terms;
// den must be positive. It spares the caller a gcd on large values.
std::optional<double> to_double(const mpz_class& num, const mpz_class& den);

// The numerator and the denominator of q in lowest terms (the denominator is
// positive), as free functions.
inline mpz_class numerator(const Rational& q) {
    return q.get_num();
}
inline mpz_class denominator(const Rational& q) {
    return q.get_den();
}
