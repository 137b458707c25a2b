// The greatest common divisor of GMP integers, with a shortcut for the
// factors that decimal entries bring.
#pragma once

#include <gmpxx.h>

// gcd(|x|, |y|), with gcd(0, 0) = 0.
//
// The denominator of a decimal entry is of the form 2^i·5^j, and so are many
// of the factors met while computing with it. When x or y has that form the
// gcd is 2^min(twos) · 5^min(fives): counting the twos and fives of the other
// operand is far cheaper than a general gcd of numbers with a million digits.
mpz_class gcd(mpz_srcptr x, mpz_srcptr y);
