// The exact numbers of the program: rationals over unbounded integers, with
// their correctly rounded conversion to double and their text form.
#pragma once

#include <gmpxx.h>

#include <compare>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct SquarePart;  // number/square_part.hpp

// A rational number, always in lowest terms with a positive denominator.
//
// A value whose numerator and denominator both lie in [-(2^63 - 1), 2^63 - 1]
// is held inline in two machine words; any other in a GMP rational. Which of
// the two a value uses follows from the value alone and is decided in one
// place, so that every operation can take its fast path inside itself:
// operands that are both inline are combined in 128-bit arithmetic, where
// their products and sums cannot overflow (parts below 2^63 give products
// below 2^126), and only results that leave the words reach GMP.
class Rational {
public:
    Rational() noexcept = default;  // 0
    // NOLINTNEXTLINE(google-explicit-constructor): 0, 2 and 4 read as numbers in formulas
    // cppcheck-suppress noExplicitConstructor
    Rational(std::int64_t integer) noexcept;
    Rational(const Rational& other);
    Rational(Rational&& other) noexcept = default;
    Rational& operator=(const Rational& other);
    Rational& operator=(Rational&& other) noexcept = default;
    ~Rational() = default;

    // num / den in lowest terms; den != 0 (either sign).
    static Rational from_integers(const mpz_class& num, const mpz_class& den);

    // N · 10^scale in lowest terms, where N is the integer written by digits
    // (ASCII '0' to '9' only, at least one, leading zeros allowed).
    static Rational from_decimal(std::string_view digits, long scale);
    // The same for N = n < 10^19, held in a word: with |scale| <= 19 it
    // never touches GMP.
    static Rational from_decimal(std::uint64_t n, long scale);

    // The same value held in GMP form even when it would fit inline. Every
    // operation must give the same results on it; tests use it to compare the
    // two forms. Results of arithmetic are inline again whenever they fit.
    static Rational big_form(const Rational& q);

    // True when the value is held inline (for tests and benchmarks).
    bool is_inline() const noexcept { return big_ == nullptr; }

    friend Rational operator+(const Rational& x, const Rational& y);
    friend Rational operator-(const Rational& x, const Rational& y);
    friend Rational operator*(const Rational& x, const Rational& y);
    // y != 0.
    friend Rational operator/(const Rational& x, const Rational& y);
    friend Rational operator-(const Rational& x) {
        if (x.big_) return negated_big(x);
        Rational negated;  // numerators of either sign lie in the same range
        negated.num_ = -x.num_;
        negated.den_ = x.den_;
        return negated;
    }

    friend bool operator==(const Rational& x, const Rational& y);
    friend std::strong_ordering operator<=>(const Rational& x, const Rational& y);

    // -1, 0 or 1.
    friend int sgn(const Rational& q) noexcept {
        if (q.big_) return mpq_sgn(q.big_->get_mpq_t());
        return (q.num_ > 0) - (q.num_ < 0);
    }
    // True when the denominator is 1.
    friend bool is_integer(const Rational& q) noexcept {
        return q.big_ ? mpz_cmp_ui(mpq_denref(q.big_->get_mpq_t()), 1) == 0 : q.den_ == 1;
    }

    friend mpz_class numerator(const Rational& q);
    friend mpz_class denominator(const Rational& q);
    // q², without the gcds of a general product: the square of a fraction in
    // lowest terms is in lowest terms.
    friend Rational square(const Rational& q);
    // The same as Rationals, without GMP for values held inline.
    friend Rational numerator_of(const Rational& q) {
        if (q.big_) return big_numerator(q);
        return Rational(q.num_);
    }
    friend Rational denominator_of(const Rational& q) {
        if (q.big_) return big_denominator(q);
        return Rational(q.den_);
    }

    // ⌊q⌋, the largest integer at most q: ⌊7/2⌋ = 3, ⌊-7/2⌋ = -4, ⌊-3⌋ = -3.
    friend Rational floor_of(const Rational& q);

    friend SquarePart square_part(const Rational& d);
    friend std::optional<double> to_double(const Rational& q) {
        // Parts of at most 2^53 are exact doubles, and one IEEE division
        // rounds their quotient correctly.
        constexpr std::int64_t kExact = std::int64_t{1} << 53;
        if (!q.big_ && q.num_ >= -kExact && q.num_ <= kExact && q.den_ <= kExact)
            return static_cast<double>(q.num_) / static_cast<double>(q.den_);
        return wide_to_double(q);
    }
    friend std::optional<double> to_double(const Rational& x, const Rational& y);
    friend void append_text(std::string& out, const Rational& q);

private:
    struct Impl;  // the helpers of the operations, in rational.cpp

    static Rational negated_big(const Rational& x);
    static Rational big_numerator(const Rational& q);
    static Rational big_denominator(const Rational& q);
    static std::optional<double> wide_to_double(const Rational& q);

    // The one test of the representation: the reduced num / den (den > 0)
    // is held inline exactly when this holds. Int is any integer type wide
    // enough for both, up to 128 bits.
    template <class Int>
    static constexpr bool fits(Int num, Int den) noexcept {
        constexpr Int kMax = std::numeric_limits<std::int64_t>::max();
        return num >= -kMax && num <= kMax && den <= kMax;
    }

    // Inline: the value is num_ / den_. Held in GMP form: num_ = 0, den_ = 1.
    std::int64_t num_ = 0;
    std::int64_t den_ = 1;
    std::unique_ptr<mpq_class> big_;  // the value when it doesn't fit inline
};

// Construction, copies and moves of inline values are a few word moves; they
// are defined here so that they inline into their callers.
inline Rational::Rational(std::int64_t integer) noexcept : num_(integer) {
    // Only -2^63 has no inline form. Its allocation can fail only by ending
    // the program, as GMP's own allocations do.
    if (!fits(integer, std::int64_t{1})) [[unlikely]] {
        num_ = 0;
        big_ = std::make_unique<mpq_class>(static_cast<double>(integer));  // exact for -2^63
    }
}

inline Rational::Rational(const Rational& other)
    : num_(other.num_),
      den_(other.den_),
      big_(other.big_ ? std::make_unique<mpq_class>(*other.big_) : nullptr) {}

inline Rational& Rational::operator=(const Rational& other) {
    if (this != &other) *this = Rational(other);
    return *this;
}

// The double nearest to q, with a tie going to the neighbour whose significand
// is even. Values too small for a normal double round once, straight to a
// subnormal or to a zero that keeps the sign of q. A magnitude of
// DBL_MAX + ulp(DBL_MAX)/2 or more has no result: nullopt, never an infinity.
// A magnitude between DBL_MAX and that bound gives DBL_MAX.
std::optional<double> to_double(const Rational& q);

Rational square(const Rational& q);

Rational floor_of(const Rational& q);

// The same as to_double(x / y) for y != 0, without forming the reduced
// quotient: it spares the gcds when only the double is needed.
std::optional<double> to_double(const Rational& x, const Rational& y);

// Appends the text form of q: the numerator in decimal, with "-" when
// negative, then "/" and the denominator unless that is 1. No "+", no spaces,
// no leading zeros: 0, 5, -3, 1/6, -17/8.
void append_text(std::string& out, const Rational& q);
