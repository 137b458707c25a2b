// The program reads digits and UTF-8 without ICU at run time; here both are
// held against ICU itself: the digit table made at build time for every code
// point, and the UTF-8 decoder for every sequence of up to four bytes that
// matters (every lead byte, with trail bytes at and around each boundary).

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/parse_rational.hpp"
#include "console/utf8.hpp"

namespace {

TEST(IcuAgreement, DigitValueOfEveryCodePoint) {
    int digits = 0;
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        const int expected = u_charType(c) == U_DECIMAL_DIGIT_NUMBER ? u_charDigitValue(c) : -1;
        ASSERT_EQ(decimal_digit_value(static_cast<char32_t>(c)), expected) << "U+" << std::hex << c;
        digits += expected >= 0;
    }
    EXPECT_GT(digits, 600);  // some 68 scripts of ten digits each
}

// ICU's decoding of text from pos: the code point (negative when
// ill-formed) and where the next one starts.
std::int32_t icu_decode(const std::string& text, std::size_t& pos) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    auto i = static_cast<std::int32_t>(pos);
    UChar32 c;
    U8_NEXT(bytes, i, static_cast<std::int32_t>(text.size()), c);
    pos = static_cast<std::size_t>(i);
    return c;
}

TEST(IcuAgreement, Utf8DecodingOfEverySequenceShape) {
    // Trail bytes at the edges of every range a lead byte allows, and bytes
    // that continue nothing.
    const std::vector<unsigned> trails = {0x00, 0x41, 0x7F, 0x80, 0x81, 0x8F, 0x90, 0x9F,
                                          0xA0, 0xBF, 0xC0, 0xC2, 0xE0, 0xF0, 0xFF};
    std::size_t checked = 0;
    for (unsigned lead = 0; lead <= 0xFF; ++lead) {
        for (const unsigned t1 : trails) {
            for (const unsigned t2 : trails) {
                for (const unsigned t3 : {0x80U, 0xBFU, 0x41U, 0xC0U}) {
                    for (std::size_t length = 1; length <= 4; ++length) {
                        const std::string all{static_cast<char>(lead), static_cast<char>(t1),
                                              static_cast<char>(t2), static_cast<char>(t3)};
                        const std::string text = all.substr(0, length);
                        std::size_t ours = 0, theirs = 0;
                        const std::int32_t c = decode_utf8(text, ours);
                        const std::int32_t expected = icu_decode(text, theirs);
                        ASSERT_EQ(c < 0 ? -1 : c, expected < 0 ? -1 : expected)
                            << std::hex << lead << ' ' << t1 << ' ' << t2 << ' ' << length;
                        ASSERT_EQ(ours, theirs)
                            << std::hex << lead << ' ' << t1 << ' ' << t2 << ' ' << length;
                        ++checked;
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 200000U);
}

TEST(IcuAgreement, Utf8EncodingOfEveryCodePoint) {
    for (UChar32 c = 0; c <= 0x10FFFF + 1; ++c) {
        std::string ours;
        const bool ok = append_utf8(ours, static_cast<char32_t>(c));
        std::uint8_t bytes[U8_MAX_LENGTH];
        std::int32_t n = 0;
        UBool error = false;
        U8_APPEND(bytes, n, U8_MAX_LENGTH, c, error);
        ASSERT_EQ(ok, !error) << std::hex << c;
        ASSERT_EQ(ours,
                  std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(n)))
            << std::hex << c;
    }
}

}  // namespace
