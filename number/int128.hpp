// 128-bit integers, in which the number layer combines values of machine
// words, and their exchange with GMP integers. Internal to number/.
#pragma once

#include <gmp.h>

__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

static_assert(GMP_NUMB_BITS == 64, "limbs of 64 bits are assumed");

// |x|, for any x but -2^127.
inline UInt128 magnitude(Int128 x) {
    return x < 0 ? UInt128(0) - UInt128(x) : UInt128(x);
}

// z = x, for |x| < 2^127.
inline void set_mpz(mpz_ptr z, Int128 x) {
    const UInt128 m = magnitude(x);
    mp_limb_t* limbs = mpz_limbs_write(z, 2);
    limbs[0] = static_cast<mp_limb_t>(m);
    limbs[1] = static_cast<mp_limb_t>(m >> 64);
    const mp_size_t size = limbs[1] != 0 ? 2 : limbs[0] != 0 ? 1 : 0;
    mpz_limbs_finish(z, x < 0 ? -size : size);
}

// The value of z, for |z| < 2^127.
inline Int128 to_int128(mpz_srcptr z) {
    const auto m = static_cast<Int128>((UInt128(mpz_getlimbn(z, 1)) << 64) | mpz_getlimbn(z, 0));
    return mpz_sgn(z) < 0 ? -m : m;
}
