// parse_rational on arbitrary bytes. Whatever it accepts must be a reduced
// fraction that format_rational writes in a form parse_rational reads back to
// the same value; for ASCII text it must agree with a plain reference reading
// of the entry syntax.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/parse_rational.hpp"
#include "console/utf8.hpp"
#include "forms/text/number_text.hpp"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

bool is_ascii_space(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 0x09 && u <= 0x0D) || (u >= 0x1C && u <= 0x20);
}

bool all_digits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

mpz_class integer(std::string_view digits) {
    mpz_class z;
    if (!digits.empty()) z.set_str(std::string(digits), 10);
    return z;
}

// The entry syntax read the slow, obvious way, for ASCII text only: trim the
// white space, take the sign, then split at "/" or at the point and "e".
std::optional<mpq_class> reference(std::string_view t) {
    while (!t.empty() && is_ascii_space(t.front())) t.remove_prefix(1);
    while (!t.empty() && is_ascii_space(t.back())) t.remove_suffix(1);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    mpq_class value;
    if (const auto slash = t.find('/'); slash != std::string_view::npos) {
        const std::string_view num = t.substr(0, slash), den = t.substr(slash + 1);
        if (num.empty() || den.empty() || !all_digits(num) || !all_digits(den)) return {};
        if (num.size() > kMaxDigits || den.size() > kMaxDigits) return {};
        if (integer(den) == 0) return {};
        value = mpq_class(integer(num), integer(den));
        value.canonicalize();
    } else {
        std::string_view mantissa = t, exponent;
        bool has_exponent = false;
        if (const auto e = t.find_first_of("eE"); e != std::string_view::npos) {
            mantissa = t.substr(0, e);
            exponent = t.substr(e + 1);
            has_exponent = true;
        }
        bool exponent_negative = false;
        if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
            exponent_negative = exponent.front() == '-';
            exponent.remove_prefix(1);
        }
        if (has_exponent && (exponent.empty() || !all_digits(exponent))) return {};
        std::string_view whole = mantissa, fraction;
        if (const auto point = mantissa.find('.'); point != std::string_view::npos) {
            whole = mantissa.substr(0, point);
            fraction = mantissa.substr(point + 1);
        }
        if (!all_digits(whole) || !all_digits(fraction)) return {};
        const std::string digits = std::string(whole) + std::string(fraction);
        if (digits.empty() || digits.size() > kMaxDigits) return {};
        if (integer(digits) == 0) return mpq_class(0);
        mpz_class e = integer(exponent);
        if (e > kMaxExponent) return {};
        if (exponent_negative) e = -e;
        const long scale = e.get_si() - static_cast<long>(fraction.size());
        // The value written out in full, N and its zeros or N over 10^-scale,
        // keeps to the digit bound on each side of its slash too.
        const auto significant = static_cast<long>(digits.size() - digits.find_first_not_of('0'));
        const auto bound = static_cast<long>(kMaxDigits);
        if (scale >= 0 ? significant + scale > bound : 1 - scale > bound) return {};
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(scale)));
        value = scale >= 0 ? mpq_class(integer(digits) * power) : mpq_class(integer(digits), power);
        value.canonicalize();
    }
    if (negative) value = -value;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<Rational> value = parse_rational(text);

    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        const std::optional<mpq_class> expected = reference(text);
        require(value.has_value() == expected.has_value());
        if (value) require(format_rational(*value) == expected->get_str());
    }
    if (!value) return 0;

    // Only well-formed text is ever accepted.
    require(is_valid_utf8(text));
    // Lowest terms, positive denominator: the text form is GMP's canonical one.
    mpq_class canonical(format_rational(*value));
    canonical.canonicalize();
    require(format_rational(*value) == canonical.get_str());
    // The text form reads back to the same value.
    const std::optional<Rational> again = parse_rational(format_rational(*value));
    require(again.has_value() && *again == *value);
    return 0;
}
