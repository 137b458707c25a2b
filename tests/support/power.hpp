// Small helpers shared by the unit tests.
#pragma once

#include <gmpxx.h>

// base^exponent as a GMP integer.
inline mpz_class power(unsigned long base, unsigned long exponent) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), base, exponent);
    return p;
}
