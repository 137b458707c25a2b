// Strict UTF-8 by the table of well-formed byte sequences: each lead byte
// allows its trail bytes in 80..BF, except that the first one after E0, ED,
// F0 and F4 is narrower, which keeps out overlong forms, surrogates and code
// points above U+10FFFF.

#include "console/utf8.hpp"

std::int32_t decode_utf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    std::size_t trail = utf8_length_from_lead(lead) - 1;
    if (trail == 0) return -1;  // a trail byte, or a lead byte of no well-formed sequence
    std::int32_t code = lead & (0x3F >> trail);
    // The range of the first trail byte.
    unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    // A byte that does not continue the sequence is not taken: it may start
    // the next one.
    for (; trail > 0; --trail) {
        if (pos == text.size()) return -1;
        const auto next = static_cast<unsigned char>(text[pos]);
        if (next < low || next > high) return -1;
        code = code << 6 | (next & 0x3F);
        ++pos;
        low = 0x80;
        high = 0xBF;
    }
    return code;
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

std::size_t utf8_length_from_lead(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

bool append_utf8(std::string& out, char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return true;
}
