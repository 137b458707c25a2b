// A hand-written scanner over code points. ICU decodes the UTF-8 and tells
// the decimal digits of every script; GMP turns the digit runs into integers.

#include "console/parse_rational.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>

namespace {

constexpr auto kMaxDigitsLong = static_cast<long>(kMaxDigits);

// The white space that may surround an entry.
bool is_space(UChar32 c) {
    return (c >= 0x0009 && c <= 0x000D) || (c >= 0x001C && c <= 0x0020) || c == 0x0085 ||
           c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The value 0 to 9 of a decimal digit of any script, or -1.
int digit_value(UChar32 c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c < 0x80 || u_charType(c) != U_DECIMAL_DIGIT_NUMBER) return -1;
    return u_charDigitValue(c);
}

// Walks the text one code point at a time. An ill-formed UTF-8 sequence reads
// as kInvalid, which matches nothing, so the parse fails on it.
class Scanner {
public:
    static constexpr UChar32 kEnd = -1;
    static constexpr UChar32 kInvalid = -2;

    explicit Scanner(std::string_view text)
        : bytes_(reinterpret_cast<const std::uint8_t*>(text.data())),
          length_(static_cast<std::int32_t>(text.size())) {}

    UChar32 peek() const {
        if (pos_ >= length_) return kEnd;
        if (bytes_[pos_] < 0x80) return bytes_[pos_];
        std::int32_t i = pos_;
        UChar32 c;
        U8_NEXT(bytes_, i, length_, c);
        return c < 0 ? kInvalid : c;
    }

    void next() {
        if (bytes_[pos_] < 0x80) {
            ++pos_;
            return;
        }
        UChar32 c;
        U8_NEXT(bytes_, pos_, length_, c);
    }

    bool accept(char ascii) {
        if (peek() != ascii) return false;
        ++pos_;
        return true;
    }

    // Appends the ASCII form of a run of digits to out; returns its length.
    std::size_t digits(std::string& out) {
        std::size_t count = 0;
        for (int d; (d = digit_value(peek())) >= 0; next(), ++count) out.push_back(char('0' + d));
        return count;
    }

    void skip_space() {
        while (is_space(peek())) next();
    }

private:
    const std::uint8_t* bytes_;
    std::int32_t length_;
    std::int32_t pos_ = 0;
};

// The integer of a run of ASCII digits; an empty run is 0.
mpz_class to_integer(const std::string& digits) {
    mpz_class z;
    if (!digits.empty()) mpz_set_str(z.get_mpz_t(), digits.c_str(), 10);
    return z;
}

// The exponent digits as a number, saturated just above the bound so that
// any length of digits is safe.
long exponent_value(const std::string& digits) {
    long value = 0;
    for (char d : digits) {
        value = value * 10 + (d - '0');
        if (value > kMaxExponent) return kMaxExponent + 1;
    }
    return value;
}

// Runs of up to 19 digits fit in 64 bits (10^19 - 1 < 2^64); their values
// are built without GMP's string conversion and general gcd.
constexpr std::size_t kWordDigits = std::numeric_limits<std::uint64_t>::digits10;  // 19

std::uint64_t to_word(const std::string& digits) {
    std::uint64_t value = 0;
    for (char d : digits) value = value * 10 + static_cast<std::uint64_t>(d - '0');
    return value;
}

std::uint64_t word_power_of_ten(std::size_t n) {
    std::uint64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

mpz_class power_of_ten(unsigned long n) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
    return p;
}

// q = n / 10^k in lowest terms, for n > 0. The only factors that n and 10^k
// can share are 2 and 5, so these are cancelled directly, which is much
// cheaper than a gcd with 10^k.
void divide_by_power_of_ten(Rational& q, mpz_class n, unsigned long k) {
    const unsigned long twos = std::min<unsigned long>(mpz_scan1(n.get_mpz_t(), 0), k);
    mpz_tdiv_q_2exp(n.get_mpz_t(), n.get_mpz_t(), twos);
    const mpz_class five = 5;
    unsigned long fives = mpz_remove(n.get_mpz_t(), n.get_mpz_t(), five.get_mpz_t());
    if (fives > k) {  // put back the fives that 10^k cannot take
        mpz_class surplus;
        mpz_ui_pow_ui(surplus.get_mpz_t(), 5, fives - k);
        n *= surplus;
        fives = k;
    }
    mpz_swap(q.get_num_mpz_t(), n.get_mpz_t());
    mpz_ui_pow_ui(q.get_den_mpz_t(), 5, k - fives);
    mpz_mul_2exp(q.get_den_mpz_t(), q.get_den_mpz_t(), k - twos);
}

// q = the reduced fraction of two digit runs, the second not all zeros. The
// values are built in q itself: a pass reads many small entries, and every
// Rational made on the way costs allocations.
void set_fraction(Rational& q, const std::string& numerator, const std::string& denominator) {
    if (numerator.size() <= kWordDigits && denominator.size() <= kWordDigits) {
        const std::uint64_t n = to_word(numerator), d = to_word(denominator);
        const std::uint64_t g = std::gcd(n, d);
        mpq_set_ui(q.get_mpq_t(), n / g, d / g);
        return;
    }
    mpz_set_str(q.get_den_mpz_t(), denominator.c_str(), 10);
    mpz_set_str(q.get_num_mpz_t(), numerator.c_str(), 10);
    q.canonicalize();
}

// q = N · 10^scale in lowest terms, for the non-zero digit run N.
void set_decimal(Rational& q, const std::string& digits, long scale) {
    if (digits.size() <= kWordDigits) {
        const std::uint64_t n = to_word(digits);
        if (scale < 0 && -scale <= static_cast<long>(kWordDigits)) {
            const std::uint64_t d = word_power_of_ten(static_cast<std::size_t>(-scale));
            const std::uint64_t g = std::gcd(n, d);
            mpq_set_ui(q.get_mpq_t(), n / g, d / g);
            return;
        }
        std::uint64_t product;
        if (scale >= 0 && scale <= static_cast<long>(kWordDigits) &&
            !__builtin_mul_overflow(n, word_power_of_ten(static_cast<std::size_t>(scale)),
                                    &product)) {
            mpq_set_ui(q.get_mpq_t(), product, 1);
            return;
        }
    }
    if (scale >= 0) {
        mpz_mul(q.get_num_mpz_t(), to_integer(digits).get_mpz_t(),
                power_of_ten(static_cast<unsigned long>(scale)).get_mpz_t());
        mpz_set_ui(q.get_den_mpz_t(), 1);
        return;
    }
    divide_by_power_of_ten(q, to_integer(digits), static_cast<unsigned long>(-scale));
}

}  // namespace

std::optional<Rational> parse_rational(std::string_view text) {
    // Every return hands back this one object, empty on a failure, so that
    // the value is built in the caller's place and never moved.
    std::optional<Rational> value;

    // 1. White space, then an optional sign.
    Scanner in(text);
    in.skip_space();
    const bool negative = in.accept('-');
    if (!negative) in.accept('+');

    // 2. The body. Both forms begin with an optional digit run.
    std::string whole;
    in.digits(whole);
    if (!whole.empty() && in.accept('/')) {
        // Fraction: digits "/" digits, nothing more.
        std::string denominator;
        if (in.digits(denominator) == 0) return value;
        in.skip_space();
        if (in.peek() != Scanner::kEnd) return value;
        if (whole.size() > kMaxDigits || denominator.size() > kMaxDigits) return value;
        if (denominator.find_first_not_of('0') == std::string::npos) return value;  // 0
        set_fraction(value.emplace(), whole, denominator);
        if (negative) mpq_neg(value->get_mpq_t(), value->get_mpq_t());
        return value;
    }

    // Decimal: N = whole digits followed by the k fraction digits.
    std::size_t fraction_digits = 0;
    if (in.accept('.')) fraction_digits = in.digits(whole);
    if (whole.empty()) return value;  // no digit around the point
    long exponent = 0;
    if (in.accept('e') || in.accept('E')) {
        const bool exponent_negative = in.accept('-');
        if (!exponent_negative) in.accept('+');
        std::string exponent_digits;
        if (in.digits(exponent_digits) == 0) return value;
        exponent = exponent_value(exponent_digits);
        if (exponent_negative) exponent = -exponent;
    }
    // 3. Only white space may follow. It is checked before any number is
    //    built, so that a bad entry costs no big arithmetic.
    in.skip_space();
    if (in.peek() != Scanner::kEnd) return value;
    if (whole.size() > kMaxDigits) return value;
    // All-zero digits are 0 whatever the exponent.
    if (whole.find_first_not_of('0') == std::string::npos) {
        value.emplace();  // 0
        return value;
    }
    if (exponent > kMaxExponent || exponent < -kMaxExponent) return value;
    // The value written out in full, N followed by scale zeros or N over
    // 10^-scale, keeps to the digit bound on each side of its slash as well.
    // Otherwise 2e1000000 would be accepted while its own written form, 2
    // and a million zeros, is refused.
    const long scale = exponent - static_cast<long>(fraction_digits);
    const auto significant = static_cast<long>(whole.size() - whole.find_first_not_of('0'));
    if (scale >= 0 ? significant + scale > kMaxDigitsLong : 1 - scale > kMaxDigitsLong)
        return value;
    set_decimal(value.emplace(), whole, scale);
    if (negative) mpq_neg(value->get_mpq_t(), value->get_mpq_t());
    return value;
}
