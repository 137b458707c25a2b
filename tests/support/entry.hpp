// Exact values from short ASCII entries, for the tests of the layers below
// the console (whose parser reads the digits of every script): "-3", "0.25",
// "1e-5", "-3/4", "2.5e3/7".
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "number/rational.hpp"

namespace entry_detail {

// [sign] digits [. digits] [e [sign] digits]: at least one digit.
inline Rational decimal(std::string_view text) {
    const auto bad = [text] { return std::invalid_argument("not an entry: " + std::string(text)); };
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    std::string digits;
    long scale = 0;
    bool point = false;
    for (; at < text.size() && text[at] != 'e' && text[at] != 'E'; ++at) {
        const char c = text[at];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits += c;
            if (point) --scale;
        } else {
            throw bad();
        }
    }
    if (digits.empty()) throw bad();
    if (at < text.size()) scale += std::stol(std::string(text.substr(at + 1)));
    const Rational value = Rational::from_decimal(digits, scale);
    return negative ? -value : value;
}

}  // namespace entry_detail

// The value of an entry "n" or "n/d", each part a decimal as above; d ≠ 0.
inline Rational q(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return entry_detail::decimal(text);
    return entry_detail::decimal(text.substr(0, slash)) /
           entry_detail::decimal(text.substr(slash + 1));
}
