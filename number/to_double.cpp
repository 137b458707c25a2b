// Correctly rounded rational-to-double conversion on GMP integers.
//
// mpq_get_d truncates, so it cannot be used. Instead the quotient is taken
// with exactly as many bits as the target double keeps, and the remainder
// decides the rounding.

#include <cmath>
#include <cstdint>
#include <limits>

#include "number/rational.hpp"

namespace {

// binary64 facts.
// The significand holds 52 stored bits plus the implicit leading 1.
constexpr int kSignificandBits = std::numeric_limits<double>::digits;  // 53
// The largest binary exponent of a finite double: DBL_MAX < 2^1024.
constexpr long kMaxExponent = std::numeric_limits<double>::max_exponent - 1;  // 1023
// The smallest exponent of a normal double: DBL_MIN = 2^-1022.
constexpr long kMinNormalExponent = std::numeric_limits<double>::min_exponent - 1;  // -1022
// The weight of the last bit of a subnormal: 2^(-1022 - 52) = 2^-1074.
constexpr long kMinUlpExponent = kMinNormalExponent - (kSignificandBits - 1);  // -1074
// Both operands of a double division are exact below this bound, and then the
// hardware quotient is the correctly rounded one.
constexpr std::uint64_t kExactIntegerLimit = std::uint64_t{1} << kSignificandBits;  // 2^53

// True when |z| <= 2^53, so that it converts to double without rounding.
bool fits_exactly(const mpz_class& z) {
    return mpz_sizeinbase(z.get_mpz_t(), 2) <= static_cast<size_t>(kSignificandBits) ||
           mpz_cmpabs_ui(z.get_mpz_t(), kExactIntegerLimit) == 0;
}

}  // namespace

std::optional<double> to_double(const Rational& q) {
    return to_double(q.get_num(), q.get_den());
}

std::optional<double> to_double(const mpz_class& num, const mpz_class& den) {
    const int sign = sgn(num);
    if (sign == 0) return 0.0;

    // Fast path: both sides are exact doubles, and IEEE division rounds the
    // quotient once, to nearest with ties to even. The quotient lies between
    // 2^-53 and 2^53, far from the subnormal and overflow ranges.
    if (fits_exactly(num) && fits_exactly(den)) return num.get_d() / den.get_d();

    // 1. Find E with 2^E <= |q| < 2^(E+1). The bit lengths give E to within
    //    one; a single comparison settles it.
    mpz_class mag = abs(num);
    long exponent = static_cast<long>(mpz_sizeinbase(mag.get_mpz_t(), 2)) -
                    static_cast<long>(mpz_sizeinbase(den.get_mpz_t(), 2));
    mpz_class scaled;
    if (exponent >= 0) {
        mpz_mul_2exp(scaled.get_mpz_t(), den.get_mpz_t(), exponent);
        if (mag < scaled) --exponent;
    } else {
        mpz_mul_2exp(scaled.get_mpz_t(), mag.get_mpz_t(), -exponent);
        if (scaled < den) --exponent;
    }
    // Magnitudes of 2^1024 and more round to at least 2^1024: no double.
    if (exponent > kMaxExponent) return std::nullopt;

    // 2. The weight of the last kept bit: 2^(E-52) for a normal result, and
    //    2^-1074 for all smaller magnitudes, so that a subnormal is rounded
    //    once, at its own precision.
    const long ulp_exponent = std::max(exponent - (kSignificandBits - 1), kMinUlpExponent);

    // 3. Truncated quotient |q| / 2^ulp_exponent and its remainder. The
    //    quotient has at most 53 bits.
    mpz_class dividend = mag, divisor = den;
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
    std::uint64_t significand = mpz_get_ui(quotient.get_mpz_t());
    if (half > 0 || (half == 0 && (significand & 1) != 0)) ++significand;

    // 5. Rounding up may carry into 2^53 at the top exponent, which is 2^1024.
    if (significand == kExactIntegerLimit && exponent == kMaxExponent) return std::nullopt;

    // Exact: the significand has at most 53 bits (or is 2^53), and the scale
    // keeps the result within the range of doubles.
    const double magnitude =
        std::ldexp(static_cast<double>(significand), static_cast<int>(ulp_exponent));
    return sign < 0 ? -magnitude : magnitude;
}
