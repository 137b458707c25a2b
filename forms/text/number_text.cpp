// The text forms of the report's numbers; a double's digits come from float_to_chars.

#include "forms/text/number_text.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "forms/text/float_digits.hpp"

namespace {

// Writes 0.D × 10^k in plain notation, for the digits D = d1…dn of a
// magnitude from 1e-4 up to below 1e16 (-4 < k <= 16): "0.000ddd", "dd.ddd",
// "ddd00.0".
char* write_plain(char* p, const char* digits, int n, int k) {
    if (k <= 0) {
        *p++ = '0';
        *p++ = '.';
        p = std::fill_n(p, -k, '0');
        return std::copy(digits, digits + n, p);
    }
    if (k < n) {
        p = std::copy(digits, digits + k, p);
        *p++ = '.';
        return std::copy(digits + k, digits + n, p);
    }
    p = std::copy(digits, digits + n, p);
    p = std::fill_n(p, k - n, '0');
    *p++ = '.';
    *p++ = '0';
    return p;
}

// Writes d1[.d2…dn]e±XX, with at least two exponent digits, for the digits
// D = d1…dn and the exponent exp10 of d1.d2…dn × 10^exp10.
char* write_exponent(char* p, const char* digits, int n, int exp10) {
    *p++ = digits[0];
    if (n > 1) {
        *p++ = '.';
        p = std::copy(digits + 1, digits + n, p);
    }
    *p++ = 'e';
    *p++ = exp10 < 0 ? '-' : '+';
    const int magnitude = std::abs(exp10);
    if (magnitude < 10) *p++ = '0';
    return std::to_chars(p, p + 3, magnitude).ptr;
}

// The longest text of a double: "-", 17 digits, a point and 15 zeros in
// plain notation (x < 1e16), or "-", 17 digits, a point and "e-324".
constexpr std::size_t kDoubleText = 48;

// Writes x's text at p, at most kDoubleText bytes; returns the end.
char* write_double(char* p, double x) {
    if (std::signbit(x)) *p++ = '-';
    x = std::fabs(x);
    if (x == 0) return std::copy_n("0.0", 3, p);
    // float_to_chars with no precision, as std::to_chars, gives the shortest
    // digits that read back to x, the nearest of them, and the even one on a
    // tie, as "d.ddde±XX" or "de±XX". D = d1…dn and x = 0.D × 10^k, k = XX + 1.
    char sci[32];
    const auto result = float_to_chars(sci, sci + sizeof sci, x, FloatForm::scientific);
    assert(result.ec == std::errc());
    // The exponent has two or three digits after its sign.
    const char* e_pos = result.ptr[-4] == 'e' ? result.ptr - 4 : result.ptr - 5;
    // The first digit moves onto the point, so that D stands in one piece.
    char* digits = sci;
    if (digits[1] == '.') {
        digits[1] = digits[0];
        ++digits;
    }
    const auto n = static_cast<int>(e_pos - digits);
    int exp10 = 0;
    for (const char* d = e_pos + 2; d < result.ptr; ++d) exp10 = exp10 * 10 + (*d - '0');
    if (e_pos[1] == '-') exp10 = -exp10;
    const int k = exp10 + 1;
    return k > -4 && k <= 16 ? write_plain(p, digits, n, k) : write_exponent(p, digits, n, exp10);
}

}  // namespace

void append_double(std::string& out, double x) {
    char text[kDoubleText];
    out.append(text, write_double(text, x));
}

std::string format_double(double x) {
    std::string text;
    append_double(text, x);
    return text;
}

std::string format_rational(const Rational& q) {
    std::string text;
    append_text(text, q);
    return text;
}
