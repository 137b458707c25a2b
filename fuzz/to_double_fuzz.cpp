// to_double on rationals built from the input bytes: plain quotients scaled by
// a power of two from far below the subnormals to far above the largest
// double, and values on or right beside the midpoint between two neighbouring
// doubles, where the rounding is decided. Each result is checked with exact
// GMP arithmetic (mpq_class), must be the same through both forms of Rational
// and for an unreduced quotient, and format_double of it must read back to
// the same bits.

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "forms/text/number_text.hpp"
#include "number/rational.hpp"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

std::uint64_t bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

// Exactly 2^e, also for negative e.
mpq_class pow2(long e) {
    mpq_class r(1);
    if (e >= 0) {
        mpq_mul_2exp(r.get_mpq_t(), r.get_mpq_t(), static_cast<mp_bitcnt_t>(e));
    } else {
        mpq_div_2exp(r.get_mpq_t(), r.get_mpq_t(), static_cast<mp_bitcnt_t>(-e));
    }
    return r;
}

mpz_class integer(const std::vector<std::uint8_t>& bytes) {
    mpz_class z;
    if (!bytes.empty()) mpz_import(z.get_mpz_t(), bytes.size(), 1, 1, 0, 0, bytes.data());
    return z;
}

// The exact value of a finite double (mpq_set_d is exact).
mpq_class exact(double x) {
    return mpq_class(x);
}

const double kMax = std::numeric_limits<double>::max();

// The value right above DBL_MAX on the grid of the top binade, 2^1024: its
// midpoint with DBL_MAX is where doubles run out.
const mpq_class kPastMax = pow2(1024);

// The next double above the finite, non-negative x, as an exact value.
mpq_class next_up(double x) {
    return x == kMax ? kPastMax : exact(std::nextafter(x, HUGE_VAL));
}

// got must be the double nearest to v, the even one on a tie. For x = |got|
// with neighbours below and above, that means |v| lies within half the gap to
// each neighbour (half an ulp; at a power of two the gap below is half the gap
// above), and on the edge of that interval only when x's significand is even.
// Zero has no neighbour below. No double means |v| reaches the midpoint
// between DBL_MAX and 2^1024 or lies beyond it.
void check_rounding(const mpq_class& v, std::optional<double> got) {
    const mpq_class magnitude = abs(v);
    const mpq_class overflow_bound = (exact(kMax) + kPastMax) / 2;
    if (!got) {
        require(magnitude >= overflow_bound);
        return;
    }
    const double x = *got;
    require(std::isfinite(x));
    // The sign is the value's, also for a zero result; 0 gives +0.0.
    require(std::signbit(x) == (sgn(v) < 0));
    const double ax = std::fabs(x);
    const mpq_class upper = (exact(ax) + next_up(ax)) / 2;
    require(magnitude <= upper);
    bool on_edge = magnitude == upper;
    if (ax > 0) {
        const mpq_class lower = (exact(ax) + exact(std::nextafter(ax, 0.0))) / 2;
        require(magnitude >= lower);
        on_edge = on_edge || magnitude == lower;
    }
    if (on_edge) require((bits(ax) & 1) == 0);
}

// format_double must give a text that std::from_chars reads, whole, back to
// the same bits.
void check_text(double x) {
    const std::string text = format_double(x);
    double back = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
    require(ec == std::errc() && end == text.data() + text.size());
    require(bits(back) == bits(x));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const bool negative = in.ConsumeBool();
    mpq_class v;
    const int mode = in.ConsumeIntegralInRange<int>(0, 2);
    switch (mode) {
        case 0: {
            // num / den · 2^shift; the shift reaches from far below 2^-1074
            // to far above 2^1024 for any sizes of num and den.
            const long shift = in.ConsumeIntegralInRange<long>(-3000, 3000);
            const auto num_bytes = in.ConsumeIntegralInRange<std::size_t>(0, 200);
            const mpz_class num = integer(in.ConsumeBytes<std::uint8_t>(num_bytes));
            mpz_class den = integer(in.ConsumeRemainingBytes<std::uint8_t>());
            if (den == 0) den = 1;
            v = mpq_class(num, den);
            v.canonicalize();
            v *= pow2(shift);
            break;
        }
        default: {
            // The midpoint between a finite double d >= 0 and the next one
            // up, moved by a small offset num / den · 2^-k (maybe 0, which
            // makes an exact tie). Case 2 starts from d itself instead.
            const bool midpoint = mode == 1;
            double d = std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>() &
                                             ~(std::uint64_t{1} << 63));
            if (!std::isfinite(d)) d = kMax;
            const mpq_class base = midpoint ? mpq_class((exact(d) + next_up(d)) / 2) : exact(d);
            const bool below = in.ConsumeBool();
            const long k = in.ConsumeIntegralInRange<long>(1000, 3000);
            const mpz_class num = integer(in.ConsumeBytes<std::uint8_t>(8));
            mpz_class den = integer(in.ConsumeRemainingBytes<std::uint8_t>());
            if (den == 0) den = 1;
            mpq_class offset(num, den);
            offset.canonicalize();
            offset *= pow2(-k);
            v = below ? mpq_class(base - offset) : mpq_class(base + offset);
            break;
        }
    }
    if (negative) v = -v;

    const Rational q = Rational::from_integers(v.get_num(), v.get_den());
    const std::optional<double> got = to_double(q);
    check_rounding(v, got);
    // The same through the GMP form of an inline value, and for the quotient
    // of two integers not in lowest terms.
    const mpz_class factor = 3 + (size % 1000);
    const Rational num = Rational::from_integers(v.get_num() * factor, 1);
    const Rational den = Rational::from_integers(v.get_den() * factor, 1);
    for (const std::optional<double> other :
         {to_double(Rational::big_form(q)), to_double(num, den)}) {
        require(other.has_value() == got.has_value());
        if (got) require(bits(*other) == bits(*got));
    }
    if (got) check_text(*got);
    return 0;
}
