// Rationals with 128-bit numerator and denominator: the fast path for the
// everyday values that most passes see. Every operation gives exactly the
// value that the same operation on Rational gives, or nothing when a result
// would not fit, and then the caller takes the Rational path.
#pragma once

#include <optional>

#include "number/rational.hpp"

__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

// num / den in lowest terms with den > 0, and |num|, den < 2^127.
struct Small {
    Int128 num;
    Int128 den;
};

// q as a Small when its numerator and denominator fit in 64 bits.
std::optional<Small> to_small(const Rational& q);

// q = x, reusing the storage that q has.
void set_rational(Rational& q, const Small& x);

// The gcd of |x| and |y|, 0 only when both are 0.
Int128 gcd(Int128 x, Int128 y);

// x / d for a divisor d > 0 of x; a 64-bit division when both fit, which is
// much cheaper than the 128-bit one.
Int128 divide(Int128 x, Int128 d);

// x · y, or nothing when the product leaves the range (-2^127, 2^127).
std::optional<Int128> times(Int128 x, Int128 y);

// x + y, reduced the way GMP reduces a sum; nullopt when a value would not
// fit.
std::optional<Small> sum(const Small& x, const Small& y);

// The double nearest to num / den, ties to even, for den > 0 and any num,
// neither of them reduced. |num| and den below 2^127 keep the quotient far
// from both the overflow and the subnormal range, so there is always a
// result.
double to_double(Int128 num, Int128 den);
