// Decoding through ICU's U8_NEXT, which rejects every ill-formed sequence.

#include "console/utf8.hpp"

#include <unicode/utf8.h>

#include <algorithm>

std::int32_t decode_utf8(std::string_view text, std::size_t& pos) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // U8_NEXT counts in int32_t; a longer text is decoded in a window that
    // still holds any sequence starting at pos whole.
    const std::size_t window = std::min<std::size_t>(text.size() - pos, 4);
    std::int32_t i = 0;
    UChar32 c;
    U8_NEXT(bytes + pos, i, static_cast<std::int32_t>(window), c);
    pos += static_cast<std::size_t>(i);
    return c;
}

bool is_valid_utf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {  // ASCII needs no decoding
            ++pos;
        } else if (decode_utf8(text, pos) < 0) {
            return false;
        }
    }
    return true;
}
