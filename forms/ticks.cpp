// Nice steps and the decimal text of tick labels.

#include "forms/ticks.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

// 10^0 to 10^22, the powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The digits of |n| with the trailing zeros moved into k.
void strip(std::string& digits, long& k) {
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++k;
    }
}

// The text of the digits (no leading zeros, at least one) times 10^k, with
// the sign, plainly or in scientific form.
std::string text_of(bool negative, std::string digits, long k, bool plain) {
    std::string out = negative ? "-" : "";
    if (digits == "0") return "0";
    strip(digits, k);
    const long length = static_cast<long>(digits.size());
    if (plain) {
        if (k >= 0) {
            out += digits;
            out.append(static_cast<std::size_t>(k), '0');
        } else if (length > -k) {
            out.append(digits, 0, static_cast<std::size_t>(length + k));
            out += '.';
            out.append(digits, static_cast<std::size_t>(length + k));
        } else {
            out += "0.";
            out.append(static_cast<std::size_t>(-k - length), '0');
            out += digits;
        }
        return out;
    }
    out += digits[0];
    if (length > 1) {
        out += '.';
        out.append(digits, 1);
    }
    out += 'e';
    out += std::to_string(k + length - 1);
    return out;
}

bool plain_range(const std::string& digits, long k) {
    std::string d = digits;
    long e = k;
    strip(d, e);
    const long exponent = e + static_cast<long>(d.size()) - 1;  // of the leading digit
    return exponent >= -4 && exponent <= 6;
}

}  // namespace

double power_of_ten(long k) {
    if (k >= 0 && k <= 22) return kExactPowers[k];
    if (k < 0 && k >= -22) return 1 / kExactPowers[-k];
    return std::pow(10.0, static_cast<double>(k));
}

Step step_at_least(double at_least) {
    int k = static_cast<int>(std::floor(std::log10(at_least)));
    // log10 may land one off near a power of ten.
    if (power_of_ten(k) > at_least) --k;
    if (power_of_ten(k + 1) <= at_least) ++k;
    Step step{1, k, power_of_ten(k)};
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

std::string decimal_text(long long n, long k) {
    if (n == 0) return "0";
    const bool negative = n < 0;
    // The trailing zeros moved into k first, so that the digits are written
    // once and the leading digit's exponent follows from their count.
    auto magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    while (magnitude % 10 == 0) {
        magnitude /= 10;
        ++k;
    }
    std::string digits = std::to_string(magnitude);
    const long exponent = k + static_cast<long>(digits.size()) - 1;
    return text_of(negative, std::move(digits), k, exponent >= -4 && exponent <= 6);
}

std::string decimal_text(const mpz_class& n, long k) {
    const bool negative = sgn(n) < 0;
    const mpz_class magnitude = abs(n);
    const std::string digits = magnitude.get_str();
    return text_of(negative, digits, k, sgn(n) == 0 || plain_range(digits, k));
}

std::string plain_or_decimal_text(const mpz_class& n, long k, std::size_t max_chars) {
    const bool negative = sgn(n) < 0;
    const mpz_class magnitude = abs(n);
    std::string plain = text_of(negative, magnitude.get_str(), k, true);
    return plain.size() <= max_chars ? plain : decimal_text(n, k);
}

std::string fixed_text(long long n, long k, long power) {
    // Zero reads 0 on every axis: "0.0" or "0e10" would suggest a rounding
    // or a scale that the value does not have.
    if (n == 0) return "0";
    // Written backwards into a buffer: exponent, digits with the point,
    // sign. Labels are short; the buffer holds any long long and exponent.
    char buffer[96];
    char* end = buffer + sizeof buffer;
    char* at = end;
    const auto put_digits = [&at](unsigned long long value, long at_least) {
        do {
            *--at = static_cast<char>('0' + value % 10);
            value /= 10;
            --at_least;
        } while (value != 0 || at_least > 0);
    };
    if (power != 0) {
        put_digits(static_cast<unsigned long long>(power < 0 ? -power : power), 1);
        if (power < 0) *--at = '-';
        *--at = 'e';
    }
    const unsigned long long magnitude =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    if (k >= power) {
        for (long i = 0; i < k - power && at > buffer + 24; ++i) *--at = '0';
        put_digits(magnitude, 1);
    } else {
        const long decimals = std::min(power - k, 40L);
        unsigned long long rest = magnitude;
        for (long i = 0; i < decimals; ++i) {
            *--at = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        *--at = '.';
        put_digits(rest, 1);
    }
    if (n < 0) *--at = '-';
    return {at, end};
}
