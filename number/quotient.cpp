// Correctly rounded quotients of integers.
//
// mpq_get_d truncates, so it cannot be used. Both routines take the quotient
// with a few more bits than the target double keeps, or exactly as many, and
// let the remainder decide the rounding.

#include "number/quotient.hpp"

#include <gmpxx.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// binary64 facts.
// The significand holds 52 stored bits plus the implicit leading 1.
constexpr int kSignificandBits = std::numeric_limits<double>::digits;  // 53
// The largest binary exponent of a finite double: DBL_MAX < 2^1024.
constexpr long kMaxBinaryExponent = std::numeric_limits<double>::max_exponent - 1;  // 1023
// The smallest exponent of a normal double: DBL_MIN = 2^-1022.
constexpr long kMinNormalExponent = std::numeric_limits<double>::min_exponent - 1;  // -1022
// The weight of the last bit of a subnormal: 2^(-1022 - 52) = 2^-1074.
constexpr long kMinUlpExponent = kMinNormalExponent - (kSignificandBits - 1);  // -1074
// Both operands of a double division are exact up to this bound, and then the
// hardware quotient is the correctly rounded one.
constexpr std::uint64_t kExactIntegerLimit = std::uint64_t{1} << kSignificandBits;  // 2^53

// True when |z| <= 2^53, so that it converts to double without rounding.
bool fits_exactly(mpz_srcptr z) {
    return mpz_sizeinbase(z, 2) <= static_cast<size_t>(kSignificandBits) ||
           (mpz_size(z) == 1 && mpz_getlimbn(z, 0) == kExactIntegerLimit);
}

int bit_length(UInt128 x) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high ? 128 - std::countl_zero(high)
                : 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

}  // namespace

double quotient_to_double(Int128 num, Int128 den) {
    if (num == 0) return 0.0;
    const bool negative = num < 0;
    const UInt128 n = magnitude(num);
    const auto d = static_cast<UInt128>(den);
    double result;
    if (n <= kExactIntegerLimit && d <= kExactIntegerLimit) {
        // Both exact as doubles: IEEE division rounds the quotient once.
        result = static_cast<double>(n) / static_cast<double>(d);
    } else {
        // Q = floor(n·2^k / d) with k chosen so that 2^55 <= Q < 2^57: two
        // bits or more below the 53 that a double keeps. A remainder that is
        // not 0 is folded into the last bit of Q (a sticky bit); then the
        // conversion of Q to double rounds exactly as n/d would round.
        const int k = 56 - (bit_length(n) - bit_length(d));
        UInt128 q;
        bool inexact;
        if (k <= 0) {
            // floor(floor(n / 2^-k) / d) = floor(n / (d·2^-k)).
            const UInt128 shifted = n >> -k;
            q = shifted / d;
            inexact = shifted % d != 0 || (n & ((UInt128(1) << -k) - 1)) != 0;
        } else {
            // Long division: the quotient n/d, then k more bits of the
            // remainder, as many at a time as fit (r < d < 2^127, so at least
            // one).
            q = n / d;
            UInt128 r = n % d;
            int left = k;
            while (left > 0 && r != 0) {
                const int step = std::min(left, 128 - bit_length(r));
                r <<= step;
                q = (q << step) | (r / d);
                r %= d;
                left -= step;
            }
            q <<= left;
            inexact = r != 0;
        }
        const auto bits = static_cast<std::uint64_t>(q) | (inexact ? 1u : 0u);
        result = std::ldexp(static_cast<double>(bits), -k);
    }
    return negative ? -result : result;
}

std::optional<double> quotient_to_double(mpz_srcptr num, mpz_srcptr den) {
    const int sign = mpz_sgn(num);
    if (sign == 0) return 0.0;

    // Fast path: both sides are exact doubles, and IEEE division rounds the
    // quotient once, to nearest with ties to even. The quotient lies between
    // 2^-53 and 2^53, far from the subnormal and overflow ranges.
    if (fits_exactly(num) && fits_exactly(den)) return mpz_get_d(num) / mpz_get_d(den);

    // 1. Find E with 2^E <= |q| < 2^(E+1). The bit lengths give E to within
    //    one; a single comparison settles it.
    mpz_class mag;
    mpz_abs(mag.get_mpz_t(), num);
    long exponent = static_cast<long>(mpz_sizeinbase(mag.get_mpz_t(), 2)) -
                    static_cast<long>(mpz_sizeinbase(den, 2));
    mpz_class scaled;
    if (exponent >= 0) {
        mpz_mul_2exp(scaled.get_mpz_t(), den, exponent);
        if (mag < scaled) --exponent;
    } else {
        mpz_mul_2exp(scaled.get_mpz_t(), mag.get_mpz_t(), -exponent);
        if (mpz_cmp(scaled.get_mpz_t(), den) < 0) --exponent;
    }
    // Magnitudes of 2^1024 and more round to at least 2^1024: no double.
    if (exponent > kMaxBinaryExponent) return std::nullopt;

    // 2. The weight of the last kept bit: 2^(E-52) for a normal result, and
    //    2^-1074 for all smaller magnitudes, so that a subnormal is rounded
    //    once, at its own precision.
    const long ulp_exponent = std::max(exponent - (kSignificandBits - 1), kMinUlpExponent);

    // 3. Truncated quotient |q| / 2^ulp_exponent and its remainder. The
    //    quotient has at most 53 bits.
    mpz_class dividend = mag, divisor(den);
    if (ulp_exponent < 0) {
        mpz_mul_2exp(dividend.get_mpz_t(), dividend.get_mpz_t(), -ulp_exponent);
    } else {
        mpz_mul_2exp(divisor.get_mpz_t(), divisor.get_mpz_t(), ulp_exponent);
    }
    mpz_class quotient, remainder;
    mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), dividend.get_mpz_t(),
                divisor.get_mpz_t());

    // 4. Round half to even: up when the remainder is more than half the
    //    divisor, or exactly half and the quotient is odd.
    mpz_mul_2exp(remainder.get_mpz_t(), remainder.get_mpz_t(), 1);
    const int half = cmp(remainder, divisor);
    std::uint64_t significand = mpz_getlimbn(quotient.get_mpz_t(), 0);  // < 2^53: one limb
    if (half > 0 || (half == 0 && (significand & 1) != 0)) ++significand;

    // 5. Rounding up may carry into 2^53 at the top exponent, which is 2^1024.
    if (significand == kExactIntegerLimit && exponent == kMaxBinaryExponent) return std::nullopt;

    // Exact: the significand has at most 53 bits (or is 2^53), and the scale
    // keeps the result within the range of doubles.
    const double absolute =
        std::ldexp(static_cast<double>(significand), static_cast<int>(ulp_exponent));
    return sign < 0 ? -absolute : absolute;
}
