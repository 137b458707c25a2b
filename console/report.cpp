// The fixed German layout of the report, and the number forms it uses.

#include "console/report.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numeric>
#include <string_view>

#include "console/output.hpp"

std::string format_rational(const Rational& q) {
    const mpz_class& num = q.get_num();
    const mpz_class& den = q.get_den();
    const bool integral = den == 1;
    // Values of everyday size: both parts fit in a long, and std::to_chars
    // writes them without GMP's general conversion.
    if (mpz_fits_slong_p(num.get_mpz_t()) && mpz_fits_slong_p(den.get_mpz_t())) {
        // A long has at most 19 digits and a sign.
        char buffer[48];
        char* end = std::to_chars(buffer, buffer + 20, num.get_si()).ptr;
        if (!integral) {
            *end++ = '/';
            end = std::to_chars(end, end + 20, den.get_si()).ptr;
        }
        return std::string(buffer, end);
    }
    // mpz_get_str writes the sign and the digits; sizeinbase is exact or one
    // too large, so the text is trimmed to its real length.
    std::string text(mpz_sizeinbase(num.get_mpz_t(), 10) + 2 +
                         (integral ? 0 : mpz_sizeinbase(den.get_mpz_t(), 10) + 1),
                     '\0');
    mpz_get_str(text.data(), 10, num.get_mpz_t());
    std::size_t length = std::char_traits<char>::length(text.data());
    if (!integral) {
        text[length++] = '/';
        mpz_get_str(text.data() + length, 10, den.get_mpz_t());
        length += std::char_traits<char>::length(text.data() + length);
    }
    text.resize(length);
    return text;
}

std::string format_double(double x) {
    // The text is built in a buffer and made a string once. The longest:
    // "-", 17 digits, a point and 15 zeros in plain notation (x < 1e16), or
    // "-", 17 digits, a point and "e-324".
    char out[48];
    char* p = out;
    // 1. The sign, then the magnitude.
    if (std::signbit(x)) *p++ = '-';
    x = std::fabs(x);
    if (x == 0) {
        std::memcpy(p, "0.0", 3);
        return std::string(out, p + 3);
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
        return std::string(out, p);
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
    return std::string(out, p);
}

namespace {

// Writes items as one output line: single spaces between them, a line feed at
// the end. A line of everyday size is joined in a buffer and handed over in
// one piece; a longer one, with a vertex of many digits, item by item.
void write_line(std::initializer_list<std::string_view> items) {
    char line[256];
    const std::size_t length = std::accumulate(
        items.begin(), items.end(), std::size_t{0},
        [](std::size_t sum, std::string_view item) { return sum + item.size() + 1; });
    if (length <= sizeof line) {
        char* p = line;
        bool first = true;
        for (std::string_view item : items) {
            if (!first) *p++ = ' ';
            p = std::copy(item.begin(), item.end(), p);
            first = false;
        }
        *p++ = '\n';
        write_out(std::string_view(line, static_cast<std::size_t>(p - line)));
        return;
    }
    bool first = true;
    for (std::string_view item : items) {
        if (!first) write_out(" ");
        write_out(item);
        first = false;
    }
    write_out("\n");
}

}  // namespace

void print_report(const Eigenschaften& e) {
    const std::string sx = format_rational(e.sx);
    const bool falling_first = e.m1 == 'f';
    write_line({});
    write_line({"Eigenschaften:"});
    write_line({"Scheitelpunkt: S(", sx, "|", format_rational(e.sy), ")"});
    switch (e.xn.size()) {
        case 0:
            write_line({"Nullstellen: keine"});
            break;
        case 1:
            write_line({"Nullstelle: xn =", format_double(e.xn[0])});
            break;
        default:
            write_line(
                {"Nusllstellen: xn1 =", format_double(e.xn[0]), "xn2 =", format_double(e.xn[1])});
            break;
    }
    write_line({"Monotonie:"});
    write_line({"          -∞ < x <", sx,
                falling_first ? "streng monoton fallend" : "streng monoton wachsend"});
    write_line(
        {"          ", sx,
         falling_first ? "< x < +∞ streng monoton wachsend" : "< x < +∞ streng monoton fallend"});
    write_line({});
}
