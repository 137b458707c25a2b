// The shortest text form of a double, from std::to_chars.

#include "number/double_text.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

void append_double(std::string& text, double x) {
    // The text is built in a buffer and appended once. The longest:
    // "-", 17 digits, a point and 15 zeros in plain notation (x < 1e16), or
    // "-", 17 digits, a point and "e-324".
    char out[48];
    char* p = out;
    // 1. The sign, then the magnitude.
    if (std::signbit(x)) *p++ = '-';
    x = std::fabs(x);
    if (x == 0) {
        std::memcpy(p, "0.0", 3);
        text.append(out, p + 3);
        return;
    }

    // 2. std::to_chars with no precision gives the shortest digits that read
    //    back to x, the nearest of them, and the even one on a tie, as
    //    "d.ddde±XX" or "de±XX". D = d1…dn and x = 0.D × 10^k, k = XX + 1.
    char sci[32];
    const auto result = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific);
    assert(result.ec == std::errc());
    const char* e_pos = static_cast<const char*>(std::memchr(sci, 'e', sizeof sci));
    char digits[17];
    digits[0] = sci[0];
    int n = 1;
    for (const char* d = sci + 2; d < e_pos; ++d) digits[n++] = *d;  // skip the point
    int exp10 = 0;
    std::from_chars(e_pos + 2, result.ptr, exp10);
    if (e_pos[1] == '-') exp10 = -exp10;
    const int k = exp10 + 1;

    // 3. Plain notation for 1e-4 <= x < 1e16.
    if (k > -4 && k <= 16) {
        if (k <= 0) {
            *p++ = '0';
            *p++ = '.';
            for (int i = 0; i < -k; ++i) *p++ = '0';
            p = std::copy(digits, digits + n, p);
        } else if (k < n) {
            p = std::copy(digits, digits + k, p);
            *p++ = '.';
            p = std::copy(digits + k, digits + n, p);
        } else {
            p = std::copy(digits, digits + n, p);
            for (int i = n; i < k; ++i) *p++ = '0';
            *p++ = '.';
            *p++ = '0';
        }
        text.append(out, p);
        return;
    }

    // 4. Exponent notation: d1[.d2…dn]e±XX with at least two exponent digits.
    *p++ = digits[0];
    if (n > 1) {
        *p++ = '.';
        p = std::copy(digits + 1, digits + n, p);
    }
    *p++ = 'e';
    *p++ = exp10 < 0 ? '-' : '+';
    const int magnitude = std::abs(exp10);
    if (magnitude < 10) *p++ = '0';
    p = std::to_chars(p, out + sizeof out, magnitude).ptr;
    text.append(out, p);
}
