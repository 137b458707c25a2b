// The entry syntax: one row per input with whether it parses and to what.

#include "console/parse_rational.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <random>
#include <string>

#include "forms/text/number_text.hpp"

namespace {

struct Row {
    std::string input;
    bool ok;
    const char* value;  // the expected value in GMP's "n" or "n/d" form
};

mpz_class pow10_integer(unsigned long n) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
    return p;
}

// The value in GMP's canonical form, which is also the text form of a
// Rational: equal texts mean equal values in lowest terms.
mpq_class canonical(const mpq_class& value) {
    mpq_class copy = value;
    copy.canonicalize();
    return copy;
}

void check(const Row& row) {
    SCOPED_TRACE("input: \"" + row.input + "\"");
    const auto parsed = parse_rational(row.input);
    ASSERT_EQ(parsed.has_value(), row.ok);
    if (row.ok) {
        EXPECT_EQ(format_rational(*parsed), canonical(mpq_class(row.value)).get_str());
    }
}

TEST(ParseRational, ExamplesOfTheEntrySyntax) {
    const Row rows[] = {
        {"3", true, "3"},         {"-3/6", true, "-1/2"}, {"+0.25", true, "1/4"},
        {".5", true, "1/2"},      {"5.", true, "5"},      {"1e-3", true, "1/1000"},
        {"2.5E2", true, "250"},   {"0.1", true, "1/10"},  {"  3/4  ", true, "3/4"},
        {"\t3/4\t", true, "3/4"}, {"1/0", false, ""},     {"0/0", false, ""},
        {"1,5", false, ""},       {"1 / 2", false, ""},   {"1 /2", false, ""},
        {"1/ 2", false, ""},      {"1/-2", false, ""},    {"-1/-2", false, ""},
        {"1/+2", false, ""},      {"1.5/2", false, ""},   {"1/2e3", false, ""},
        {"1/2.", false, ""},      {"/2", false, ""},      {"1/", false, ""},
        {"- 5", false, ""},       {".", false, ""},       {"e5", false, ""},
        {".e5", false, ""},       {"1_000", false, ""},   {"inf", false, ""},
        {"nan", false, ""},       {"0x10", false, ""},    {"", false, ""},
        {"   ", false, ""},       {"\t \t", false, ""},
    };
    for (const Row& row : rows) check(row);
}

TEST(ParseRational, SignsExponentsAndZeros) {
    const Row rows[] = {
        {"-0", true, "0"},
        {"+0", true, "0"},
        {"0/7", true, "0"},
        {"-0/7", true, "0"},
        {"0.000", true, "0"},
        {"0e5", true, "0"},
        {"0e999999999", true, "0"},
        {"0.0e-99999999999999999999", true, "0"},
        {"007", true, "7"},
        {"10/4", true, "5/2"},
        {"5.e3", true, "5000"},
        {".5e1", true, "5"},
        {"1.25e+2", true, "125"},
        {"1.25E-2", true, "1/80"},
        {"-12.5e-1", true, "-5/4"},
        {"1e0", true, "1"},
        // Powers of ten in the denominator cancel against twos and fives.
        {"625e-2", true, "25/4"},
        {"0.0625", true, "1/16"},
        {"1024e-3", true, "128/125"},
        {"3000e-3", true, "3"},
        {"0.3e-1", true, "3/100"},
        // Around 64 bits: 19 digits and products below 2^64 take a shorter road.
        {"1000000000000000000e1", true, "10000000000000000000"},
        {"1999999999999999999e1", true, "19999999999999999990"},
        {"9999999999999999999e1", true, "99999999999999999990"},
        {"0.0000000000000000001", true, "1/10000000000000000000"},
        {"0.00000000000000000001", true, "1/100000000000000000000"},
        {"-2.5e-19", true, "-1/4000000000000000000"},
        {"9999999999999999999/9999999999999999999", true, "1"},
        {"99999999999999999999/3", true, "33333333333333333333"},
        {"6/99999999999999999999", true, "2/33333333333333333333"},
        {"1e", false, ""},
        {"1e+", false, ""},
        {"1e-", false, ""},
        {"1e1.5", false, ""},
        {"1.2.3", false, ""},
        {"--1", false, ""},
        {"+-1", false, ""},
        {"-+1", false, ""},
        {"-", false, ""},
        {"+", false, ""},
        {"1 2", false, ""},
        {"1-", false, ""},
        {"\xE2\x88\x92"
         "1",
         false, ""},                   // U+2212 MINUS SIGN is not a sign
        {"1\xE2\x80\x8B", false, ""},  // U+200B ZERO WIDTH SPACE is not white space
        {"\xEF\xBB\xBF"
         "1",
         false, ""},  // U+FEFF BYTE ORDER MARK is not white space
        {"1\xEF\xBB\xBF", false, ""},
    };
    for (const Row& row : rows) check(row);
}

TEST(ParseRational, DigitsOfEveryScript) {
    const Row rows[] = {
        {"\xD9\xA3", true, "3"},                             // ARABIC-INDIC DIGIT THREE
        {"\xDB\xB4\xDB\xB2", true, "42"},                    // EXTENDED ARABIC-INDIC 4 2
        {"\xE0\xA5\xA7\xE0\xA5\xA6", true, "10"},            // DEVANAGARI 1 0
        {"\xEF\xBC\x91/\xEF\xBC\x94", true, "1/4"},          // FULLWIDTH 1 / 4
        {"1\xD9\xA2.\xE0\xA5\xAB", true, "25/2"},            // 1, ARABIC-INDIC 2, ".", DEVANAGARI 5
        {"2e\xE0\xB9\x93", true, "2000"},                    // THAI DIGIT THREE in the exponent
        {"-\xF0\x9D\x9F\x8F.\xF0\x9D\x9F\x8E", true, "-1"},  // MATHEMATICAL BOLD 1 . 0
        {"\xE1\x81\x89/\xE1\x81\x82", true, "9/2"},          // MYANMAR 9 / 2
        {"\xC2\xB2", false, ""},                             // SUPERSCRIPT TWO is No, not Nd
        {"\xE2\x85\xA0", false, ""},                         // ROMAN NUMERAL ONE is Nl
        {"\xE2\x91\xA0", false, ""},                         // CIRCLED DIGIT ONE
        {"\xE4\xB8\x89", false, ""},                         // CJK three is Lo
    };
    for (const Row& row : rows) check(row);
}

TEST(ParseRational, EachOfTheTwentyNineWhiteSpaceCharacters) {
    const char32_t spaces[] = {0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x001C, 0x001D, 0x001E,
                               0x001F, 0x0020, 0x0085, 0x00A0, 0x1680, 0x2000, 0x2001, 0x2002,
                               0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A,
                               0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    static_assert(std::size(spaces) == 29);
    for (char32_t space : spaces) {
        std::string s;
        if (space < 0x80) {
            s = std::string(1, static_cast<char>(space));
        } else if (space < 0x800) {
            s = {static_cast<char>(0xC0 | (space >> 6)), static_cast<char>(0x80 | (space & 0x3F))};
        } else {
            s = {static_cast<char>(0xE0 | (space >> 12)),
                 static_cast<char>(0x80 | ((space >> 6) & 0x3F)),
                 static_cast<char>(0x80 | (space & 0x3F))};
        }
        check({s + "-1/2" + s + s, true, "-1/2"});
        // White space only surrounds the entry; it never splits it.
        check({"-" + s + "1", false, ""});
        check({"1" + s + "2", false, ""});
        check({"1" + s + "/2", false, ""});
    }
}

TEST(ParseRational, InvalidUtf8IsNeverAnEntry) {
    const Row rows[] = {
        {"1\x80", false, ""},               // lone continuation byte
        {"\xC0\xB1", false, ""},            // overlong "1"
        {"\xE0\x80\xB1", false, ""},        // overlong "1" in three bytes
        {"1 \xED\xA0\x80", false, ""},      // surrogate U+D800
        {"\xF4\x90\x80\x80 1", false, ""},  // above U+10FFFF
        {"1\xD9", false, ""},               // cut-off sequence at the end
        {"\xD9 1", false, ""},              // cut-off sequence before a digit
        {"\xFF", false, ""},
        {std::string("1\0", 2), false, ""},  // NUL is no white space
    };
    for (const Row& row : rows) check(row);
}

TEST(ParseRational, SizeBound) {
    const std::string many(100'000, '7');
    const auto big = parse_rational(many + "e100000");
    ASSERT_TRUE(big.has_value());
    EXPECT_EQ(format_rational(*big), many + std::string(100'000, '0'));

    // -0.77…7e-99999 with 50,000 sevens: 50,000 digits over 10^149999.
    const std::string some(50'000, '7');
    const auto small = parse_rational("-0." + some + "e-99999");
    ASSERT_TRUE(small.has_value());
    EXPECT_EQ(format_rational(*small),
              canonical(-mpq_class(mpz_class(some), pow10_integer(149'999))).get_str());

    // The digit bound counts a decimal's digits on both sides of its point
    // together, and each side of a fraction on its own.
    const std::string half(kMaxDigits / 2, '3');
    EXPECT_TRUE(parse_rational(half + "." + half).has_value());
    EXPECT_FALSE(parse_rational(half + "." + half + "3").has_value());
    const std::string full(kMaxDigits, '3');
    EXPECT_TRUE(parse_rational(full + "/7").has_value());
    EXPECT_TRUE(parse_rational("7/" + full).has_value());
    EXPECT_FALSE(parse_rational(full + "3/7").has_value());
    EXPECT_FALSE(parse_rational("7/" + full + "3").has_value());

    EXPECT_TRUE(parse_rational("1e" + std::to_string(kMaxExponent)).has_value());
    EXPECT_TRUE(parse_rational("1e-" + std::to_string(kMaxExponent)).has_value());
    const std::string over = std::to_string(kMaxExponent + 1);
    EXPECT_FALSE(parse_rational("1e" + over).has_value());
    EXPECT_FALSE(parse_rational("1e-" + over).has_value());
    EXPECT_FALSE(parse_rational("1e99999999999999999999999999").has_value());
    // All-zero digits are 0 whatever the exponent.
    EXPECT_EQ(parse_rational("000.000e-" + over), Rational(0));
}

// Found by fuzzing: 2E000000000000200000 was once accepted while the value it
// denotes, 2 followed by 200,000 zeros, was refused when typed as the report
// writes it. A decimal's value written out in full, N followed by its zeros
// or N over 10^k, is now held to the digit bound on each side of its slash,
// and every accepted value reads back from its written form.
TEST(ParseRational, ValueTooLongToTypeBackIsRefused) {
    const std::string exponent = std::to_string(kMaxExponent);
    const std::size_t room = kMaxDigits - static_cast<std::size_t>(kMaxExponent);
    const auto sevens = [](std::size_t n) { return std::string(n, '7'); };
    const struct {
        std::string input;
        bool ok;
    } rows[] = {
        {"2E000000000000200000", true},
        // room digits and kMaxExponent zeros: just the bound, then one over.
        {sevens(room) + "e" + exponent, true},
        {sevens(room + 1) + "e" + exponent, false},
        {"000" + sevens(room) + "e" + exponent, true},  // leading zeros are not written
        // Over 10^(room - 1 + kMaxExponent), a denominator of kMaxDigits
        // digits; one fraction digit more makes it kMaxDigits + 1.
        {"0." + sevens(room - 1) + "e-" + exponent, true},
        {"0." + sevens(room) + "e-" + exponent, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("input: \"" + row.input + "\"");
        const auto parsed = parse_rational(row.input);
        ASSERT_EQ(parsed.has_value(), row.ok);
        if (!parsed) continue;
        const auto again = parse_rational(format_rational(*parsed));
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(*again, *parsed);
    }
}

}  // namespace

namespace {

// Random entries written in many ways, each read back to the value it was
// written from. Fixed seed, so a failure repeats.
class ParseRationalProperty : public ::testing::Test {
protected:
    std::mt19937_64 random{20261215};

    std::size_t below(std::size_t n) { return static_cast<std::size_t>(random() % n); }

    // A random run of ASCII digits, leading zeros allowed.
    std::string ascii_digits(std::size_t length) {
        std::string s;
        for (std::size_t i = 0; i < length; ++i) s += char('0' + below(10));
        return s;
    }

    // The same text with each digit written in a randomly chosen script.
    std::string in_mixed_scripts(const std::string& ascii) {
        static const char32_t kZeros[] = {U'0',   0x0660, 0x06F0, 0x0966,
                                          0x09E6, 0x0E50, 0xFF10, 0x1D7CE};
        std::string out;
        for (char d : ascii) {
            if (d >= '0' && d <= '9') {
                append_utf8(out, kZeros[below(std::size(kZeros))] + (d - '0'));
            } else {
                out += d;
            }
        }
        return out;
    }

    std::string random_space() {
        static const char32_t kSpaces[] = {0x09,   0x20,   0x0B,   0x1F,   0x85,  0xA0,
                                           0x1680, 0x2007, 0x2028, 0x202F, 0x3000};
        std::string out;
        for (std::size_t i = below(3); i > 0; --i) {
            append_utf8(out, kSpaces[below(std::size(kSpaces))]);
        }
        return out;
    }

    static void append_utf8(std::string& out, char32_t c) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }

    // text must parse to ±magnitude, in lowest terms; magnitude need not be.
    static void expect_reads_as(const std::string& text, const mpq_class& magnitude,
                                bool negative) {
        SCOPED_TRACE("input: \"" + text + "\"");
        const auto parsed = parse_rational(text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(format_rational(*parsed),
                  canonical(negative ? mpq_class(-magnitude) : magnitude).get_str());
    }

    static mpz_class pow10(unsigned long n) {
        mpz_class p;
        mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
        return p;
    }
};

TEST_F(ParseRationalProperty, FractionsReadBackToTheirValue) {
    for (int i = 0; i < 2000; ++i) {
        const std::string num = ascii_digits(1 + below(40));
        std::string den = ascii_digits(1 + below(40));
        if (mpz_class(den, 10) == 0) den = "7";
        const bool negative = below(2) == 0;
        const std::string text = random_space() +
                                 (negative   ? "-"
                                  : below(2) ? "+"
                                             : "") +
                                 in_mixed_scripts(num) + "/" + in_mixed_scripts(den) +
                                 random_space();
        expect_reads_as(text, mpq_class(mpz_class(num, 10), mpz_class(den, 10)), negative);
    }
}

TEST_F(ParseRationalProperty, DecimalsReadBackToTheirValue) {
    for (int i = 0; i < 2000; ++i) {
        // Value N · 10^(e − k): the digits of N with a point k places from the end.
        const std::string n = ascii_digits(1 + below(40));
        const std::size_t k = below(n.size() + 1);
        const long e = static_cast<long>(below(81)) - 40;
        std::string mantissa = n.substr(0, n.size() - k);
        if (k > 0 || below(2)) mantissa += "." + n.substr(n.size() - k);
        std::string text = in_mixed_scripts(mantissa);
        if (e != 0 || below(2)) {
            text += below(2) ? "e" : "E";
            text += e < 0 ? "-" : below(2) ? "+" : "";
            text += in_mixed_scripts(std::to_string(std::labs(e)));
        }
        const bool negative = below(2) == 0;
        text = random_space() + (negative ? "-" : "") + text + random_space();
        const long scale = e - static_cast<long>(k);
        expect_reads_as(text,
                        scale >= 0 ? mpq_class(mpz_class(n, 10) * pow10(scale))
                                   : mpq_class(mpz_class(n, 10), pow10(-scale)),
                        negative);
    }
}

TEST_F(ParseRationalProperty, DamagedEntriesGiveAValueOrAFailure) {
    // Random byte strings and byte-level damage to valid entries: the parser
    // must stay within its input and give either a value or a failure. A
    // damaged entry that still parses must read the same after a round trip
    // through its own integer form.
    const std::string seeds[] = {"-12.5e-3", "3/4", "\xD9\xA3.\xE0\xA5\xAB", " \xE3\x80\x80 7 "};
    for (int i = 0; i < 20000; ++i) {
        std::string text = seeds[below(std::size(seeds))];
        for (std::size_t edits = 1 + below(3); edits > 0; --edits) {
            const std::size_t at = below(text.size() + 1);
            switch (below(3)) {
                case 0:
                    text.insert(at, 1, char(random()));
                    break;
                case 1:
                    if (at < text.size()) text.erase(at, 1);
                    break;
                default:
                    if (at < text.size()) text[at] = char(random());
                    break;
            }
        }
        const auto parsed = parse_rational(text);
        if (parsed) {
            const auto again = parse_rational(format_rational(*parsed));
            ASSERT_TRUE(again.has_value()) << format_rational(*parsed);
            EXPECT_EQ(*again, *parsed);
        }
    }
}

}  // namespace
