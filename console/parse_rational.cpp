// A scanner over code points, one pass, one decode per character. A table
// made from ICU when the program is built tells the decimal digits of every
// script; the digits go straight into a word, or into text once they are too
// many for one, which Rational turns into a value.

#include "console/parse_rational.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "console/utf8.hpp"

namespace {

// The white space that may surround an entry.
bool is_space(std::int32_t c) {
    if (c <= 0x20) return c >= 0x1C || (c >= 0x09 && c <= 0x0D);
    if (c < 0x85) return false;
    return c == 0x0085 || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The digit 0 of every run of ten decimal digits, in rising order.
constexpr std::array kDigitZeros = {
#include "console/digit_zeros.inc"
};
static_assert(std::is_sorted(kDigitZeros.begin(), kDigitZeros.end()));

// The same for a code point, ASCII at once.
int digit_value(std::int32_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    return c < 0x80 ? -1 : decimal_digit_value(static_cast<char32_t>(c));
}

// Walks the text one code point at a time. An ill-formed UTF-8 sequence reads
// as a negative code point, which matches nothing, so the parse fails on it.
class Scanner {
public:
    static constexpr std::int32_t kEnd = -1;

    explicit Scanner(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {
        next();
    }

    std::int32_t current() const { return current_; }

    void next() {
        if (at_ == end_) {
            current_ = kEnd;
        } else if (static_cast<unsigned char>(*at_) < 0x80) {
            current_ = static_cast<unsigned char>(*at_++);
        } else {
            std::size_t length = 0;
            current_ =
                decode_utf8(std::string_view(at_, static_cast<std::size_t>(end_ - at_)), length);
            at_ += length;
            if (current_ < 0) current_ = kEnd - 1;  // ill-formed, never the end
        }
    }

    bool accept(char ascii) {
        if (current_ != ascii) return false;
        next();
        return true;
    }

    void skip_space() {
        while (is_space(current_)) next();
    }

private:
    const char* at_;  // the byte after the current code point
    const char* end_;
    std::int32_t current_ = kEnd;
};

// The digits of one number without its leading zeros, which change nothing:
// in a word while there are at most 19 of them, which covers everyday
// entries, and as ASCII text once there are more. count() still counts every
// digit, for the size bound.
class DigitRun {
public:
    // Reads the digits at the scanner into the run; returns how many.
    std::size_t read(Scanner& in) {
        std::size_t n = 0;
        for (int d; (d = digit_value(in.current())) >= 0; in.next(), ++n) push(d);
        count_ += n;
        return n;
    }

    std::size_t count() const { return count_; }
    std::size_t significant() const { return significant_; }
    bool all_zero() const { return significant_ == 0; }

    // N · 10^scale, N being the run's digits.
    Rational value(long scale) const {
        return text_.empty() ? Rational::from_decimal(word_, scale)
                             : Rational::from_decimal(text_, scale);
    }

private:
    static constexpr std::size_t kWordDigits = 19;  // 10^19 - 1 < 2^64

    void push(int digit) {
        if (significant_ < kWordDigits) {
            word_ = word_ * 10 + static_cast<std::uint64_t>(digit);
            if (word_ != 0) ++significant_;  // leading zeros change nothing
        } else {
            push_beyond_word(digit);
        }
    }

    // A run longer than a word is rare: kept out of the loop that reads.
    [[gnu::cold]] void push_beyond_word(int digit) {
        if (significant_ == kWordDigits) text_ = std::to_string(word_);
        text_ += static_cast<char>('0' + digit);
        ++significant_;
    }

    std::uint64_t word_ = 0;
    std::string text_;
    std::size_t significant_ = 0;
    std::size_t count_ = 0;
};

// The exponent digits as a number, saturated just above the bound so that
// any length of digits is safe. Returns false when there are none.
bool read_exponent(Scanner& in, long& exponent) {
    const bool negative = in.accept('-');
    if (!negative) in.accept('+');
    std::size_t count = 0;
    exponent = 0;
    for (int d; (d = digit_value(in.current())) >= 0; in.next(), ++count) {
        if (exponent <= kMaxExponent) exponent = exponent * 10 + d;
    }
    if (negative) exponent = -exponent;
    return count > 0;
}

constexpr auto kMaxDigitsLong = static_cast<long>(kMaxDigits);

}  // namespace

int decimal_digit_value(char32_t c) {
    const auto* after = std::upper_bound(kDigitZeros.begin(), kDigitZeros.end(), c);
    if (after == kDigitZeros.begin()) return -1;
    const char32_t offset = c - after[-1];
    return offset < 10 ? static_cast<int>(offset) : -1;
}

std::optional<Rational> parse_rational(std::string_view text) {
    // 1. White space, then an optional sign.
    Scanner in(text);
    in.skip_space();
    const bool negative = in.accept('-');
    if (!negative) in.accept('+');

    // 2. The body. Both forms begin with an optional digit run. Nothing is
    //    built before the whole line has matched, so a bad entry costs no
    //    big arithmetic.
    DigitRun whole;
    whole.read(in);
    std::optional<Rational> value;
    if (whole.count() > 0 && in.accept('/')) {
        // Fraction: digits "/" digits, nothing more.
        DigitRun denominator;
        if (denominator.read(in) == 0) return value;
        in.skip_space();
        if (in.current() != Scanner::kEnd) return value;
        if (whole.count() > kMaxDigits || denominator.count() > kMaxDigits) return value;
        if (denominator.all_zero()) return value;
        if (whole.all_zero()) return Rational();
        value = whole.value(0) / denominator.value(0);
    } else {
        // Decimal: N = whole digits followed by the k fraction digits.
        std::size_t fraction_digits = 0;
        if (in.accept('.')) fraction_digits = whole.read(in);
        if (whole.count() == 0) return value;  // no digit around the point
        long exponent = 0;
        if ((in.accept('e') || in.accept('E')) && !read_exponent(in, exponent)) return value;
        // 3. Only white space may follow.
        in.skip_space();
        if (in.current() != Scanner::kEnd) return value;
        if (whole.count() > kMaxDigits) return value;
        // All-zero digits are 0 whatever the exponent.
        if (whole.all_zero()) return Rational();
        if (exponent > kMaxExponent || exponent < -kMaxExponent) return value;
        // The value written out in full, N followed by scale zeros or N over
        // 10^-scale, keeps to the digit bound on each side of its slash as
        // well. Otherwise 2e1000000 would be accepted while its own written
        // form, 2 and a million zeros, is refused.
        const long scale = exponent - static_cast<long>(fraction_digits);
        const auto significant = static_cast<long>(whole.significant());
        if (scale >= 0 ? significant + scale > kMaxDigitsLong : 1 - scale > kMaxDigitsLong)
            return value;
        value = whole.value(scale);
    }
    if (negative) *value = -*value;
    return value;
}

std::optional<std::string> with_decimal_point(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos)
        return std::nullopt;
    std::string pointed(text);
    pointed[comma] = '.';
    if (!is_valid_utf8(pointed) || parse_rational(text) || !parse_rational(pointed))
        return std::nullopt;
    return pointed;
}
