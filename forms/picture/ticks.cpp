// Round steps, and the exact decimal texts of labels and values.

#include "forms/picture/ticks.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// 10^0 to 10^22, the powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The digits with their trailing zeros moved into k: "1500" and k give
// "15" and k + 2.
std::string_view stripped(std::string_view digits, long& k) {
    while (digits.size() > 1 && digits.back() == '0') {
        digits.remove_suffix(1);
        ++k;
    }
    return digits;
}

// Whether digits · 10^k, digits of the given length with no trailing zero,
// is written plainly: its leading digit stands for 10^-4 to 10^6.
bool plain_range(std::size_t length, long k) {
    const long exponent = k + static_cast<long>(length) - 1;
    return exponent >= -4 && exponent <= 6;
}

// Appends digits · 10^k plainly: the digits and k zeros for k ≥ 0, else
// with the point (or the given mark) −k digits from the end, after "0." and
// zeros as needed.
void append_plain(std::string& out, std::string_view digits, long k, char point = '.') {
    const auto length = static_cast<long>(digits.size());
    if (k >= 0) {
        out += digits;
        out.append(static_cast<std::size_t>(k), '0');
    } else if (length > -k) {
        out += digits.substr(0, static_cast<std::size_t>(length + k));
        out += point;
        out += digits.substr(static_cast<std::size_t>(length + k));
    } else {
        out += '0';
        out += point;
        out.append(static_cast<std::size_t>(-k - length), '0');
        out += digits;
    }
}

// Appends "e" and the exponent.
void append_exponent(std::string& out, long exponent) {
    char text[24];
    out += 'e';
    out.append(text, std::to_chars(text, text + sizeof text, exponent).ptr);
}

// The text of digits · 10^k (digits: no leading or trailing zeros, at least
// one), with the sign, plainly or in scientific form.
std::string text_of(bool negative, std::string_view digits, long k, bool plain) {
    std::string out = negative ? "-" : "";
    if (plain) {
        append_plain(out, digits, k);
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    append_exponent(out, k + static_cast<long>(digits.size()) - 1);
    return out;
}

// The digits of the integer n ≠ 0 without its sign, written into text.
std::string_view magnitude_digits(std::string& text, const Rational& n) {
    append_text(text, n);
    std::string_view digits = text;
    if (digits.front() == '-') digits.remove_prefix(1);
    return digits;
}

// The superscript digits of an exponent in German numbers.
constexpr const char* kSuperscript[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};

}  // namespace

double power_of_ten(long k) {
    if (k >= 0 && k <= 22) return kExactPowers[k];
    if (k < 0 && k >= -22) return 1 / kExactPowers[-k];
    return std::pow(10.0, static_cast<double>(k));
}

int decimal_exponent_below(double x) {
    // x lies in [2^e, 2^(e+1)): its ⌊log10⌋ in [⌊e·log10 2⌋, ⌊e·log10 2⌋ + 1].
    // (e·log10 2 stays at least 4e-4 away from an integer for |e| ≤ 1074,
    // far beyond the product's rounding error.)
    return static_cast<int>(std::floor(std::ilogb(x) * 0.30102999566398120));
}

Step step_at_least(double at_least) {
    int k = decimal_exponent_below(at_least);
    // At most one below: up to the power of ten at or below.
    if (power_of_ten(k) > at_least) --k;
    if (power_of_ten(k + 1) <= at_least) ++k;
    Step step{.mantissa = 1, .exponent = k, .value = power_of_ten(k)};
    while (step.value < at_least * (1 - 1e-12)) step = next_step(step);
    return step;
}

Step next_step(const Step& step) {
    Step next = step;
    if (step.mantissa == 1) {
        next.mantissa = 2;
        next.value = step.value * 2;
    } else if (step.mantissa == 2) {
        next.mantissa = 5;
        next.value = step.value * 2.5;
    } else {
        next.mantissa = 1;
        ++next.exponent;
        next.value = power_of_ten(next.exponent);
    }
    return next;
}

std::string decimal_text(const Rational& n, long k, std::size_t plain_up_to) {
    if (sgn(n) == 0) return "0";
    std::string text;
    const std::string_view digits = stripped(magnitude_digits(text, n), k);
    const bool negative = sgn(n) < 0;
    if (plain_range(digits.size(), k)) return text_of(negative, digits, k, true);
    if (plain_up_to > 0) {
        std::string plain = text_of(negative, digits, k, true);
        if (plain.size() <= plain_up_to) return plain;
    }
    return text_of(negative, digits, k, false);
}

std::string fixed_text(long long n, long k, long power) {
    std::string text;
    append_fixed_text(text, n, k, power, false);
    return text;
}

void append_fixed_text(std::string& out, long long n, long k, long power, bool german) {
    // Zero reads 0 on every axis: "0.0" or "0e10" would suggest a rounding
    // or a scale that the value does not have.
    if (n == 0) {
        out += '0';
        return;
    }
    const unsigned long long magnitude =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    if (n < 0) out += '-';
    append_plain(out, {digits, static_cast<std::size_t>(end - digits)},
                 std::clamp(k - power, -40L, 40L), german ? ',' : '.');
    if (power == 0) return;
    if (!german) return append_exponent(out, power);
    char exponent[24];
    out += "·10";
    const char* const last = std::to_chars(exponent, exponent + sizeof exponent, power).ptr;
    for (const char* at = exponent; at != last; ++at)
        out += *at == '-' ? "⁻" : kSuperscript[*at - '0'];
}

std::size_t fixed_text_characters(long long n, long k, long power, bool german) {
    if (n == 0) return 1;
    std::size_t digits = 1;
    for (unsigned long long rest = n < 0 ? 0ULL - static_cast<unsigned long long>(n)
                                         : static_cast<unsigned long long>(n);
         rest >= 10; rest /= 10)
        ++digits;
    // As append_plain writes it: k zeros, a point within the digits, or "0."
    // and zeros before them.
    const long shift = std::clamp(k - power, -40L, 40L);
    const std::size_t plain = shift >= 0 ? digits + static_cast<std::size_t>(shift)
                              : static_cast<long>(digits) > -shift
                                  ? digits + 1
                                  : static_cast<std::size_t>(2 - shift);
    std::size_t size = (n < 0 ? 1 : 0) + plain;
    if (power != 0) {
        // "e" or "·10", then the exponent's sign and digits, one character each.
        size += german ? 3 : 1;
        for (long rest = power; rest != 0; rest /= 10) ++size;
        if (power < 0) ++size;
    }
    return size;
}

std::string german_form(std::string text) {
    // Plain numbers, the most labels, change in place.
    const std::size_t e = text.find('e');
    std::replace(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(e, text.size())),
                 '.', ',');
    if (e == std::string::npos) return text;
    std::string power = "·10";
    for (std::size_t at = e + 1; at < text.size(); ++at)
        power += text[at] == '-' ? "⁻" : kSuperscript[text[at] - '0'];
    return text.replace(e, std::string::npos, power);
}
