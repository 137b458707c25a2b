// The terminal picture over thousands of random functions and screen sizes,
// from a fixed seed: the values line against an oracle of its own (GMP
// rationals, the zeros (−b ± √D)/(2a) decided by comparing squares, the
// rounding found by searching the decimal bounds), every line of the block
// within the width, and a picture at every size the manual page promises.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/analyse.hpp"
#include "forms/pass.hpp"
#include "forms/picture/graph.hpp"
#include "forms/picture/rounded.hpp"
#include "utf8_text.hpp"

namespace {

using Q = mpq_class;
using Z = mpz_class;

Q power_of_ten(long k) {
    Z p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(k < 0 ? -k : k));
    return k < 0 ? Q(Z(1), p) : Q(p);
}

// ---- The oracle ----------------------------------------------------------

// A value z given by the sign of z − t for every rational t.
using Compare = std::function<int(const Q&)>;

// z = (−b + s·√D)/(2a), s = ±1, D ≥ 0: z − t = (u + s·√D)/(2a) with
// u = −b − 2at, whose sign against s·√D is that of their squares.
Compare zero_of(const Q& a, const Q& b, const Q& d, int s) {
    return [a, b, d, s](const Q& t) {
        const Q u = -b - 2 * a * t;
        int numerator = 0;
        if (sgn(d) == 0 || sgn(u) == s) {
            numerator = sgn(d) == 0 ? sgn(u) : s;
        } else if (sgn(u) == 0) {
            numerator = s;
        } else {
            // u and s·√D of opposite signs: the one with the larger square wins.
            const int c = cmp(Q(u * u), d);
            numerator = c == 0 ? 0 : (c > 0 ? sgn(u) : s);
        }
        return numerator * sgn(a);
    };
}

Compare rational(const Q& q) {
    return [q](const Q& t) { return cmp(q, t); };
}

// z to three significant digits, half away from zero: sign, digits n in
// 100 … 999 (0 for z = 0) and the exponent of the leading digit, so that
// the rounded value is sign · n · 10^(lead − 2).
struct Three {
    int sign = 0;
    long n = 0;
    long lead = 0;
    bool exact = true;
};

Three round_three(const Compare& z) {
    const int s = z(0);
    if (s == 0) return {};
    // The sign of |z| − t, t ≥ 0.
    const auto magnitude = [&](const Q& t) { return s > 0 ? z(t) : -z(-t); };
    const auto at_least = [&](long e) { return magnitude(power_of_ten(e)) >= 0; };
    // The largest e with 10^e ≤ |z|: galloping from 0, then halving.
    long lo = 0, hi = 0;  // at_least(lo), !at_least(hi)
    if (at_least(0)) {
        long step = 1;
        while (at_least(lo + step)) {
            lo += step;
            step *= 2;
        }
        hi = lo + step;
    } else {
        long step = 1;
        while (!at_least(hi - step)) {
            hi -= step;
            step *= 2;
        }
        lo = hi - step;
    }
    while (hi - lo > 1) {
        const long middle = lo + (hi - lo) / 2;
        (at_least(middle) ? lo : hi) = middle;
    }
    const Q unit = power_of_ten(lo - 2);
    long low = 100, high = 1000;  // |z| ≥ low·unit, |z| < high·unit
    while (high - low > 1) {
        const long middle = (low + high) / 2;
        (magnitude(middle * unit) >= 0 ? low : high) = middle;
    }
    Three r{s, low, lo, magnitude(low * unit) == 0};
    if (magnitude(Q(10 * low + 5, 10) * unit) >= 0) {
        r.exact = false;
        if (++r.n == 1000) {
            r.n = 100;
            ++r.lead;
        }
    }
    return r;
}

// The German text: trailing zeros dropped, a decimal comma for 10⁻⁴ ≤ |x| <
// 10⁷ and 0, "d,dd·10ⁿ" with superscript digits otherwise.
std::string german(const Three& r) {
    if (r.sign == 0) return "0";
    std::string digits = std::to_string(r.n);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string text = r.sign < 0 ? "-" : "";
    if (r.lead < -4 || r.lead >= 7) {
        text += digits[0];
        if (digits.size() > 1) text += "," + digits.substr(1);
        text += "·10";
        const char* const superscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
        if (r.lead < 0) text += "⁻";
        for (const char c : std::to_string(r.lead < 0 ? -r.lead : r.lead))
            text += superscripts[c - '0'];
        return text;
    }
    const long whole = r.lead + 1;  // digits before the comma
    const auto size = static_cast<long>(digits.size());
    if (whole >= size)
        return text + digits + std::string(static_cast<std::size_t>(whole - size), '0');
    if (whole <= 0)
        return text + "0," + std::string(static_cast<std::size_t>(-whole), '0') + digits;
    const auto cut = static_cast<std::size_t>(whole);
    return text + digits.substr(0, cut) + "," + digits.substr(cut);
}

// The values line of f as it must read, value by value.
std::vector<std::string> expected_values(const Q& a, const Q& b, const Q& c) {
    const Q sx = -b / (2 * a), sy = (4 * a * c - b * b) / (4 * a), d = b * b - 4 * a * c;
    const Three x = round_three(rational(sx)), y = round_three(rational(sy));
    std::vector<std::string> values{std::string(x.exact && y.exact ? "S = (" : "S ≈ (") +
                                    german(x) + " | " + german(y) + ")"};
    const auto named = [](const char* name, const Three& r) {
        return std::string(name) + (r.exact ? " = " : " ≈ ") + german(r);
    };
    if (sgn(d) == 0) {
        values.push_back(named("N", x));
    } else if (sgn(d) > 0) {
        // N1 is the larger zero: the root added where a > 0, taken away where a < 0.
        values.push_back(named("N1", round_three(zero_of(a, b, d, sgn(a)))));
        values.push_back(named("N2", round_three(zero_of(a, b, d, -sgn(a)))));
    }
    return values;
}

// ---- Random functions and screens ------------------------------------------

struct Random {
    std::mt19937_64 engine;

    long in(long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(engine); }
    bool chance(int percent) { return in(1, 100) <= percent; }
    int any_sign() { return chance(50) ? 1 : -1; }

    // What a class types: small integers, fractions, short decimals.
    Q everyday() {
        switch (in(0, 2)) {
            case 0:
                return in(-10, 10);
            case 1:
                return Q(in(-20, 20), in(1, 12));
            default:
                return Q(in(-99999, 99999)) * power_of_ten(-in(1, 3));
        }
    }
    // Values across 10⁻³⁰⁰ … 10³⁰⁰: powers of ten, ties of four digits
    // ending in 5 and values just below a power of ten, next to random ones.
    Q wide() {
        const long k = in(-300, 300);
        switch (in(0, 4)) {
            case 0:
                return any_sign() * power_of_ten(k);
            case 1:
                return any_sign() * Q(10 * in(100, 999) + 5) * power_of_ten(k - 3);
            case 2:
                return any_sign() * (1 - Q(in(1, 9)) * power_of_ten(-in(1, 6))) * power_of_ten(k);
            default:
                return any_sign() * Q(in(1, 999999)) * power_of_ten(k) / in(1, 30);
        }
    }
    Q value(bool& everyday_only) {
        if (chance(60)) return everyday();
        everyday_only = false;
        return wide();
    }
};

struct Case {
    Q a, b, c;
    bool everyday = true;  // everyday entries, and the values they make
    std::string name() const {
        return "a = " + a.get_str() + ", b = " + b.get_str() + ", c = " + c.get_str();
    }
};

// A function of one of the kinds the picture meets: any coefficients, a
// double zero, two rational zeros, a vertex chosen (also with no zeros), c = 0.
Case random_function(Random& r) {
    Case f;
    bool& plain = f.everyday;
    do f.a = r.value(plain);
    while (sgn(f.a) == 0);
    switch (r.in(0, 5)) {
        case 0:  // any b and c, each 0 now and then
            f.b = r.chance(15) ? Q(0) : r.value(plain);
            f.c = r.chance(15) ? Q(0) : r.value(plain);
            break;
        case 1: {  // a double zero at x0
            const Q x0 = r.chance(20) ? Q(0) : r.value(plain);
            f.b = -2 * f.a * x0;
            f.c = f.a * x0 * x0;
            break;
        }
        case 2: {  // the zeros x1 and x2
            const Q x1 = r.value(plain), x2 = r.value(plain);
            f.b = -f.a * (x1 + x2);
            f.c = f.a * x1 * x2;
            break;
        }
        case 3: {  // the vertex (x0 | y0), with zeros or without
            const Q x0 = r.value(plain), y0 = r.value(plain);
            f.b = -2 * f.a * x0;
            f.c = f.a * x0 * x0 + y0;
            break;
        }
        case 4:  // c = 0: a zero at 0
            do f.b = r.value(plain);
            while (sgn(f.b) == 0);
            break;
        default:  // everyday all through
            f.everyday = true;
            f.a = r.everyday();
            if (sgn(f.a) == 0) f.a = 1;
            f.b = r.everyday();
            f.c = r.everyday();
            break;
    }
    return f;
}

// A screen: mostly the sizes around the rules' thresholds, the rest at random.
std::pair<int, int> random_screen(Random& r) {
    const int widths[] = {29, 30, 31, 40, 41, 59, 60, 61, 69, 70, 71, 72, 73, 74, 79, 80, 81};
    const int heights[] = {14, 15, 16, 17, 18, 23, 24, 25};
    const int width = r.chance(40)   ? widths[r.in(0, std::size(widths) - 1)]
                      : r.chance(10) ? static_cast<int>(r.in(1, 29))
                                     : static_cast<int>(r.in(30, 220));
    const int height = r.chance(40)   ? heights[r.in(0, std::size(heights) - 1)]
                       : r.chance(10) ? static_cast<int>(r.in(1, 14))
                                      : static_cast<int>(r.in(15, 70));
    return {width, height};
}

// ---- Reading the block ------------------------------------------------------

Rational exact(const Q& q) {
    return Rational::from_integers(q.get_num(), q.get_den());
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The display columns of a line: one per code point, where every code point
// the blocks write takes one column (ASCII, Latin-1 letters, ·, …, ≈, −,
// superscripts, braille); −1 for any other, whose width is not one.
long columns(const std::string& line) {
    long count = 0;
    for (std::size_t at = 0; at < line.size(); ++count) {
        const std::int32_t c = next_code_point(line, at);
        const bool narrow = (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF) ||
                            (c >= 0x2070 && c <= 0x209F) || (c >= 0x2800 && c <= 0x28FF) ||
                            c == 0x2026 || c == 0x2212 || c == 0x2248;
        if (!narrow) return -1;
    }
    return count;
}

bool braille(const std::string& line) {
    for (std::size_t at = 0; at < line.size();) {
        const std::int32_t c = next_code_point(line, at);
        if (c >= 0x2800 && c <= 0x28FF) return true;
    }
    return false;
}

// The words of the values as the block writes them: the line that starts
// with the vertex and those that carry it on (its y, or the zeros, each on
// a line of its own where one line is too narrow), split at spaces.
std::vector<std::string> words(const std::vector<std::string>& lines) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (found.empty()) {
            if (line.rfind("S = (", 0) != 0 && line.rfind("S ≈ (", 0) != 0) continue;
        } else if (line.rfind('N', 0) != 0 && line.rfind("     ", 0) != 0) {
            break;
        }
        std::istringstream in(line);
        for (std::string word; in >> word;) found.push_back(word);
    }
    return found;
}

// The words of the values themselves.
std::vector<std::string> value_words(const std::vector<std::string>& values) {
    std::vector<std::string> found;
    for (const std::string& value : values) {
        std::istringstream in(value);
        for (std::string word; in >> word;) found.push_back(word);
    }
    return found;
}

// The pass of f, or none where the report ends it before any picture (a
// value beyond a double).
class Analysed {
public:
    explicit Analysed(const Case& f) : coefficients_{exact(f.a), exact(f.b), exact(f.c)} {
        try {
            pass_.emplace(coefficients_, texts_);
        } catch (const BeyondDouble&) {
            pass_.reset();
        }
    }
    explicit operator bool() const { return pass_.has_value(); }
    const Pass& operator*() const { return *pass_; }
    const Pass* operator->() const { return &*pass_; }

private:
    Function coefficients_;
    std::string texts_;
    std::optional<Pass> pass_;
};

std::string graph_text(const Pass& pass, int width, int height) {
    std::string out;
    append_graph(out, pass, width, height, nullptr);
    return out;
}

std::string screen_name(const std::pair<int, int>& screen) {
    return std::to_string(screen.first) + " × " + std::to_string(screen.second);
}

// ---- The properties ----------------------------------------------------------

// The values line is the exact vertex and zeros rounded, with "=" exactly
// where nothing is rounded: from the rounded_values of the exact zeros and
// from those of the vertex form alone, and as the block writes it.
TEST(GraphProperties, ValuesLineIsTheExactValuesRounded) {
    Random r{std::mt19937_64(20240124)};
    int checked = 0;
    for (int i = 0; i < 3000; ++i) {
        const Case f = random_function(r);
        const auto screen = random_screen(r);
        const Analysed pass(f);
        if (!pass) continue;
        ++checked;
        const std::vector<std::string> expected = expected_values(f.a, f.b, f.c);
        ASSERT_EQ(rounded_values(pass->f().a, pass->e(), &pass->exact_zeros()), expected)
            << f.name();
        ASSERT_EQ(rounded_values(pass->f().a, pass->e()), expected) << f.name();
        const int width = std::max(screen.first, 30), height = std::max(screen.second, 15);
        const std::vector<std::string> lines = lines_of(graph_text(*pass, width, height));
        if (lines.front() != "Graph:") continue;  // nothing drawn, said why
        ASSERT_EQ(words(lines), value_words(expected))
            << f.name() << " at " << width << " × " << height;
    }
    EXPECT_GE(checked, 2400);  // the entries beyond a double are few
}

// No line of the block is wider than the screen, at every size from 30 × 15
// on, legend, offsets, values and notes included.
TEST(GraphProperties, NoLineWiderThanTheWidth) {
    Random r{std::mt19937_64(20240224)};
    for (int i = 0; i < 3000; ++i) {
        const Case f = random_function(r);
        auto screen = random_screen(r);
        screen.first = std::max(screen.first, 30);
        screen.second = std::max(screen.second, 15);
        const Analysed pass(f);
        if (!pass) continue;
        const std::string text = graph_text(*pass, screen.first, screen.second);
        ASSERT_TRUE(reads_as_utf8(text)) << f.name() << " at " << screen_name(screen);
        for (const std::string& line : lines_of(text)) {
            const long shown = columns(line);
            ASSERT_GE(shown, 0) << "a character of unknown width: " << line << "\n"
                                << f.name() << " at " << screen_name(screen);
            ASSERT_LE(shown, screen.first) << line << "\n"
                                           << f.name() << " at " << screen_name(screen);
        }
    }
}

// From 30 × 15 on a picture, for everyday entries always and for wide ones
// unless a value is beyond what can be drawn (said so, never "zu klein");
// below that the one short line, which fits a 30-column screen.
TEST(GraphProperties, PictureWhereverTheSizeAllowsOne) {
    Random r{std::mt19937_64(20240324)};
    const std::string too_small = "Graph: Fenster zu klein.";
    // The one line fits the narrowest screen that shows a picture.
    ASSERT_LE(too_small.size(), 30u);
    int pictures = 0;
    for (int i = 0; i < 3000; ++i) {
        const Case f = random_function(r);
        const auto screen = random_screen(r);
        const Analysed pass(f);
        if (!pass) continue;
        const std::string text = graph_text(*pass, screen.first, screen.second);
        const std::vector<std::string> lines = lines_of(text);
        const std::string where = f.name() + " at " + screen_name(screen);
        if (screen.first < 30 || screen.second < 15) {
            ASSERT_EQ(text, too_small + "\n\n") << where;
            continue;
        }
        ASSERT_GE(lines.size(), 2u) << where;
        if (lines[0] == "Graph:") {
            ASSERT_TRUE(braille(lines[1])) << where << "\n" << text;
            ++pictures;
            continue;
        }
        ASSERT_FALSE(f.everyday) << where << "\n" << text;
        ASSERT_EQ(lines[0].rfind("Graph: nicht darstellbar", 0), 0u) << where << "\n" << text;
    }
    EXPECT_GE(pictures, 1500);
}

}  // namespace
