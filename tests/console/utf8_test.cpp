// Strict UTF-8: one row per byte sequence, decoded alone and inside text.

#include "console/utf8.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Row {
    std::string bytes;
    std::int32_t code_point;  // -1: ill-formed
};

const Row kRows[] = {
    {"A", 0x41},
    {"\x7f", 0x7f},
    {"\xc2\x80", 0x80},  // the shortest forms of each length ...
    {"\xdf\xbf", 0x7ff},
    {"\xe0\xa0\x80", 0x800},
    {"\xed\x9f\xbf", 0xd7ff},  // ... around the surrogates ...
    {"\xee\x80\x80", 0xe000},
    {"\xef\xbf\xbf", 0xffff},
    {"\xf0\x90\x80\x80", 0x10000},
    {"\xf4\x8f\xbf\xbf", 0x10ffff},  // ... and the last code point
    {"\xc2\xbd", 0xbd},
    {"\xe2\x89\xa0", 0x2260},
    // Overlong forms.
    {"\xc0\x80", -1},
    {"\xc1\xbf", -1},
    {"\xe0\x9f\xbf", -1},
    {"\xf0\x8f\xbf\xbf", -1},
    // Surrogates.
    {"\xed\xa0\x80", -1},
    {"\xed\xbf\xbf", -1},
    // Beyond U+10FFFF.
    {"\xf4\x90\x80\x80", -1},
    {"\xf5\x80\x80\x80", -1},
    // Cut off, or no lead byte.
    {"\xc3", -1},
    {"\xe2\x89", -1},
    {"\xf0\x9f\x98", -1},
    {"\x80", -1},
    {"\xbd", -1},
    {"\xfe", -1},
    {"\xff", -1},
};

std::string shown(const std::string& bytes) {
    std::string text;
    for (const char c : bytes)
        text += testing::PrintToString(static_cast<unsigned>(static_cast<unsigned char>(c))) + " ";
    return text;
}

TEST(Utf8, DecodesEachSequenceAloneAndWithinText) {
    for (const Row& row : kRows) {
        SCOPED_TRACE("bytes: " + shown(row.bytes));
        const bool valid = row.code_point >= 0;
        std::size_t pos = 0;
        const std::int32_t alone = decode_utf8(row.bytes, pos);
        EXPECT_EQ(alone < 0 ? -1 : alone, row.code_point);
        EXPECT_GE(pos, 1u);
        EXPECT_LE(pos, row.bytes.size());
        if (valid) {
            EXPECT_EQ(pos, row.bytes.size());
        }
        EXPECT_EQ(is_valid_utf8(row.bytes), valid);

        // Between ASCII digits, with more than four bytes after it: an
        // ill-formed sequence never swallows the digit that follows it.
        const std::string text = "1" + row.bytes + "23456";
        pos = 1;
        const std::int32_t within = decode_utf8(text, pos);
        EXPECT_EQ(within < 0 ? -1 : within, row.code_point);
        if (valid) {
            EXPECT_EQ(pos, 1 + row.bytes.size());
        }
        EXPECT_GE(pos, 2u);
        EXPECT_LE(pos, 1 + row.bytes.size());
        EXPECT_EQ(is_valid_utf8(text), valid);
    }
}

}  // namespace
