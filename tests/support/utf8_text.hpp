// Reading back the UTF-8 that the blocks write, for the tests below the
// console (whose strict decoder is its own).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The code point that starts at text[pos], moving pos past it; -1 for a
// byte that starts no well-formed sequence of two to four bytes (overlong
// forms and surrogates are not looked for: the blocks write none).
inline std::int32_t next_code_point(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0 || lead > 0xF4 || pos + static_cast<std::size_t>(more) > text.size()) return -1;
    std::int32_t code = lead & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        const auto next = static_cast<unsigned char>(text[pos]);
        if ((next & 0xC0) != 0x80) return -1;
        code = code << 6 | (next & 0x3F);
        ++pos;
    }
    return code;
}

// True when every byte of text belongs to a sequence next_code_point reads.
inline bool reads_as_utf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (next_code_point(text, pos) < 0) return false;
    }
    return true;
}
