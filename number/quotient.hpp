// The correctly rounded double of a quotient of integers, behind to_double:
// one routine for 128-bit integers and one for GMP integers. Both round to
// nearest with ties to even, as to_double in number/rational.hpp says.
#pragma once

#include <gmp.h>

#include <optional>

#include "number/int128.hpp"

// num / den for den > 0 and |num|, den < 2^127, neither of them reduced. Such
// a quotient lies far from both the overflow and the subnormal range, so it
// always has a double.
double quotient_to_double(Int128 num, Int128 den);

// num / den for den > 0, not necessarily reduced; nullopt from
// DBL_MAX + ulp(DBL_MAX)/2 on.
std::optional<double> quotient_to_double(mpz_srcptr num, mpz_srcptr den);
