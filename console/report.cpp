// The fixed German layout of the report, and the number forms it uses.

#include "console/report.hpp"

#include <cassert>
#include <charconv>
#include <cmath>
#include <string_view>

#include "console/terminal.hpp"

std::string format_rational(const Rational& q) {
    // mpz_get_str writes the sign and the digits; sizeinbase is exact or one
    // too large, so the text is trimmed to its real length.
    const mpz_class& num = q.get_num();
    const mpz_class& den = q.get_den();
    const bool integral = den == 1;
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
    // 1. The sign, then the magnitude.
    std::string text = std::signbit(x) ? "-" : "";
    x = std::fabs(x);
    if (x == 0) return text + "0.0";

    // 2. std::to_chars with no precision gives the shortest digits that read
    //    back to x, the nearest of them, and the even one on a tie, as
    //    "d.ddde±XX" or "de±XX". D = d1…dn and x = 0.D × 10^k, k = XX + 1.
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific);
    assert(result.ec == std::errc());
    const std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e_pos = sci.find('e');
    std::string digits(1, sci[0]);
    if (e_pos > 1) digits.append(sci.substr(2, e_pos - 2));  // skip the point
    int exp10 = 0;
    std::from_chars(sci.data() + e_pos + 2, sci.data() + sci.size(), exp10);
    if (sci[e_pos + 1] == '-') exp10 = -exp10;
    const int k = exp10 + 1;
    const int n = static_cast<int>(digits.size());

    // 3. Plain notation for 1e-4 <= x < 1e16.
    if (k > -4 && k <= 16) {
        if (k <= 0) {
            text += "0.";
            text.append(static_cast<std::size_t>(-k), '0');
            text += digits;
        } else if (k < n) {
            text.append(digits, 0, static_cast<std::size_t>(k));
            text += '.';
            text.append(digits, static_cast<std::size_t>(k));
        } else {
            text += digits;
            text.append(static_cast<std::size_t>(k - n), '0');
            text += ".0";
        }
        return text;
    }

    // 4. Exponent notation: d1[.d2…dn]e±XX with at least two exponent digits.
    text += digits[0];
    if (n > 1) {
        text += '.';
        text.append(digits, 1);
    }
    text += exp10 < 0 ? "e-" : "e+";
    const int magnitude = std::abs(exp10);
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return text;
}

namespace {

// Writes items as one output line: single spaces between them, a line feed at
// the end.
void write_line(std::initializer_list<std::string_view> items) {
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
