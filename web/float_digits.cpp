// A double's digits in the web page, whose C++ library has no floating-point
// std::to_chars: JavaScript's own conversions give the digits, and this file
// writes them as std::to_chars writes them (web-check compares the two).

#include "forms/text/float_digits.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Number.prototype.toExponential() with no argument gives the shortest digits
// that read back to x, the nearest of them (the even one on a tie), as
// "d.ddde+X" or "de-X": the digits of to_chars's shortest forms.
EM_JS(int, js_exponential, (double x, char* out, int size),
      { return stringToUTF8(x.toExponential(), out, size); });

// x >= 0 rounded to decimals places, ties to even, with every digit written
// out. toFixed rounds the exact value of x to nearest as to_chars does, but a
// tie away from zero, and from 1e21 on it writes an exponent instead. A tie is
// x = (2k + 1) / (2·10^d), which a binary fraction can be only as m / 2^(d+1)
// with m odd: then BigInt arithmetic rounds it. Whole numbers from 2^53 on
// are written by BigInt, exactly.
EM_JS(int, js_fixed, (double x, int decimals, char* out, int size), {
    // Emscripten's JavaScript optimizer reads neither ** nor BigInt literals.
    const big = BigInt;
    let tens = big(1), fives = big(1);
    for (let i = 0; i < decimals; ++i) {
        tens *= big(10);
        fives *= big(5);
    }
    const half = x * Math.pow(2, decimals + 1);
    let text;
    if (x >= 9007199254740992 || (Number.isInteger(half) && half % 2 == 1)) {
        let n;
        if (x >= 9007199254740992) {
            n = big(x) * tens;
        } else {
            n = (big(half) * fives - big(1)) / big(2);  // 2·x·10^d is odd
            if (n % big(2) == big(1)) n += big(1);
        }
        text = n.toString().padStart(decimals + 1, '0');
        if (decimals > 0) text = text.slice(0, -decimals) + '.' + text.slice(-decimals);
    } else {
        text = x.toFixed(decimals);
    }
    return stringToUTF8(text, out, size);
});

// x > 0 as d1.d2…dn × 10^exp10.
struct Shortest {
    std::string digits;  // d1…dn
    int exp10 = 0;
};

Shortest shortest_digits(double x) {
    char text[32];
    const int length = js_exponential(x, text, sizeof text);
    const char* e = std::find(text, text + length, 'e');
    Shortest s;
    for (const char* p = text; p < e; ++p) {
        if (*p != '.') s.digits += *p;
    }
    s.exp10 = std::atoi(e + (e[1] == '+' ? 2 : 1));
    return s;
}

std::string fixed_text(double x, int decimals) {
    char text[400];  // DBL_MAX has 309 digits
    const int length = js_fixed(x, decimals, text, sizeof text);
    return {text, static_cast<std::size_t>(length)};
}

// "d.ddde±XX", with at least two exponent digits.
std::string scientific_text(const Shortest& s) {
    std::string text = s.digits.substr(0, 1);
    if (s.digits.size() > 1) text += "." + s.digits.substr(1);
    text += s.exp10 < 0 ? "e-" : "e+";
    const int magnitude = std::abs(s.exp10);
    if (magnitude < 10) text += '0';
    return text + std::to_string(magnitude);
}

// The shortest digits in plain notation: "0.00ddd", "dd.ddd" or "ddd00". A
// whole number from 2^53 on is written with all its digits.
std::string plain_text(double x, const Shortest& s) {
    if (x >= 0x1p53) return fixed_text(x, 0);
    const int n = static_cast<int>(s.digits.size()), point = s.exp10 + 1;
    if (point <= 0) return "0." + std::string(static_cast<std::size_t>(-point), '0') + s.digits;
    if (point >= n) return s.digits + std::string(static_cast<std::size_t>(point - n), '0');
    return s.digits.substr(0, static_cast<std::size_t>(point)) + "." +
           s.digits.substr(static_cast<std::size_t>(point));
}

std::string text_of(double x, FloatForm form, int decimals) {
    if (form == FloatForm::fixed) return fixed_text(x, decimals);
    const Shortest s = shortest_digits(x);
    std::string scientific = scientific_text(s);
    if (form == FloatForm::scientific) return scientific;
    // Plain unless the exponent form is shorter.
    std::string plain = plain_text(x, s);
    return plain.size() <= scientific.size() ? plain : scientific;
}

}  // namespace

std::to_chars_result float_to_chars(char* first, char* last, double x, FloatForm form,
                                    int decimals) {
    std::string text = std::signbit(x) ? "-" : "";
    text += text_of(std::fabs(x), form, decimals);
    if (text.size() > static_cast<std::size_t>(last - first)) {
        return {last, std::errc::value_too_large};
    }
    return {std::copy(text.begin(), text.end(), first), std::errc()};
}
