// 128-bit rational arithmetic with overflow checks, and its correctly rounded
// conversion to double.

#include "number/small.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

static_assert(GMP_NUMB_BITS == 64, "limbs of 64 bits are assumed");

constexpr Int128 kMax = std::numeric_limits<Int128>::max();  // 2^127 - 1

UInt128 magnitude(Int128 x) {
    return x < 0 ? UInt128(0) - UInt128(x) : UInt128(x);
}

int bit_length(UInt128 x) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high ? 128 - std::countl_zero(high)
                : 64 - std::countl_zero(static_cast<std::uint64_t>(x));
}

int trailing_zeros(UInt128 x) {
    const auto low = static_cast<std::uint64_t>(x);
    return low ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(x >> 64));
}

// Binary gcd; the 64-bit one when both fit, which is the common case.
std::uint64_t gcd64(std::uint64_t u, std::uint64_t v) {
    if (u == 0) return v;
    if (v == 0) return u;
    const int shift = std::countr_zero(u | v);
    u >>= std::countr_zero(u);
    while (v != 0) {
        v >>= std::countr_zero(v);
        if (u > v) std::swap(u, v);
        v -= u;
    }
    return u << shift;
}

UInt128 gcd(UInt128 x, UInt128 y) {
    if (x == 1 || y == 1) return 1;  // integers and unit numerators are common
    if ((x >> 64) == 0 && (y >> 64) == 0)
        return gcd64(static_cast<std::uint64_t>(x), static_cast<std::uint64_t>(y));
    if (x == 0) return y;
    if (y == 0) return x;
    const int shift = std::min(trailing_zeros(x), trailing_zeros(y));
    x >>= trailing_zeros(x);
    while ((x >> 64) != 0 || (y >> 64) != 0) {
        y >>= trailing_zeros(y);
        if (x > y) std::swap(x, y);
        y -= x;
        if (y == 0) return x << shift;
    }
    return UInt128(gcd64(static_cast<std::uint64_t>(x), static_cast<std::uint64_t>(y))) << shift;
}

std::optional<Int128> plus(Int128 x, Int128 y) {
    Int128 s;
    if (__builtin_add_overflow(x, y, &s) || s < -kMax) return std::nullopt;
    return s;
}

bool fits_64(Int128 x) {
    return x >= std::numeric_limits<std::int64_t>::min() &&
           x <= std::numeric_limits<std::int64_t>::max();
}

// The 64-bit value of z, which must fit.
Int128 from_mpz(const mpz_class& z) {
    return mpz_get_si(z.get_mpz_t());
}

void set_mpz(mpz_ptr z, Int128 x) {
    if (fits_64(x)) {
        mpz_set_si(z, static_cast<long>(x));
        return;
    }
    const UInt128 m = magnitude(x);
    mp_limb_t* limbs = mpz_limbs_write(z, 2);
    limbs[0] = static_cast<mp_limb_t>(m);
    limbs[1] = static_cast<mp_limb_t>(m >> 64);
    const mp_size_t size = limbs[1] != 0 ? 2 : 1;
    mpz_limbs_finish(z, x < 0 ? -size : size);
}

}  // namespace

Int128 gcd(Int128 x, Int128 y) {
    return static_cast<Int128>(gcd(magnitude(x), magnitude(y)));
}

Int128 divide(Int128 x, Int128 d) {
    if (fits_64(x) && fits_64(d))
        return static_cast<std::int64_t>(x) / static_cast<std::int64_t>(d);
    return x / d;
}

std::optional<Small> to_small(const Rational& q) {
    if (!mpz_fits_slong_p(q.get_num_mpz_t()) || !mpz_fits_slong_p(q.get_den_mpz_t()))
        return std::nullopt;
    return Small{from_mpz(q.get_num()), from_mpz(q.get_den())};
}

void set_rational(Rational& q, const Small& x) {
    set_mpz(q.get_num_mpz_t(), x.num);
    set_mpz(q.get_den_mpz_t(), x.den);
}

std::optional<Int128> times(Int128 x, Int128 y) {
    Int128 p;
    if (__builtin_mul_overflow(x, y, &p) || p < -kMax) return std::nullopt;
    return p;
}

std::optional<Small> sum(const Small& x, const Small& y) {
    // As mpq_add: with g = gcd(x.den, y.den) the sum is
    // (x.num·(y.den/g) + y.num·(x.den/g)) / (x.den·(y.den/g)), and only
    // factors of g can be common to its numerator and denominator.
    const Int128 g = gcd(x.den, y.den);
    const auto left = times(x.num, divide(y.den, g));
    const auto right = times(y.num, divide(x.den, g));
    if (!left || !right) return std::nullopt;
    const auto num = plus(*left, *right);
    if (!num) return std::nullopt;
    if (*num == 0) return Small{0, 1};
    const Int128 h = gcd(*num, g);
    const auto den = times(divide(x.den, g), divide(y.den, h));
    if (!den) return std::nullopt;
    return Small{divide(*num, h), *den};
}

double to_double(Int128 num, Int128 den) {
    if (num == 0) return 0.0;
    const bool negative = num < 0;
    UInt128 n = magnitude(num);
    const auto d = static_cast<UInt128>(den);
    constexpr UInt128 kExact = UInt128(1) << 53;
    double result;
    if (n <= kExact && d <= kExact) {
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
