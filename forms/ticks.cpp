// Nice steps and the decimal text of tick labels.

#include "forms/ticks.hpp"

#include <cmath>
#include <string>

namespace {

// 10^k for k in [-330, 330], via the nearest power the library gives.
double power_of_ten(int k) {
    return std::pow(10.0, k);
}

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
    } else if (step.mantissa == 2) {
        next.mantissa = 5;
    } else {
        next.mantissa = 1;
        ++next.exponent;
    }
    next.value = next.mantissa * power_of_ten(next.exponent);
    return next;
}

std::string decimal_text(long long n, long k) {
    const bool negative = n < 0;
    std::string digits = std::to_string(negative ? 0ULL - static_cast<unsigned long long>(n)
                                                 : static_cast<unsigned long long>(n));
    return text_of(negative, digits, k, n == 0 || plain_range(digits, k));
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
    const bool negative = n < 0;
    std::string digits = std::to_string(negative ? 0ULL - static_cast<unsigned long long>(n)
                                                 : static_cast<unsigned long long>(n));
    std::string out = negative ? "-" : "";
    if (k >= power) {
        out += digits;
        if (n != 0) out.append(static_cast<std::size_t>(k - power), '0');
    } else {
        const auto decimals = static_cast<std::size_t>(power - k);
        if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
        out.append(digits, 0, digits.size() - decimals);
        out += '.';
        out.append(digits, digits.size() - decimals);
    }
    if (power != 0) {
        out += 'e';
        out += std::to_string(power);
    }
    return out;
}
