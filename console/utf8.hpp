// Strict UTF-8: no overlong forms, surrogates, code points above U+10FFFF or
// cut-off sequences.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// True when text is well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

// Decodes the code point that starts at text[pos] (pos < text.size()) and
// moves pos past it. Returns the code point, or a negative value for an
// ill-formed sequence; pos then moves past the bytes that can't start a
// well-formed one (at least one).
std::int32_t decode_utf8(std::string_view text, std::size_t& pos);

// The length of the sequence that a lead byte starts if well-formed: 2, 3 or
// 4 for C2..F4, else 1 (ASCII, or a byte that starts none).
std::size_t utf8_length_from_lead(unsigned char lead);

// Appends c in UTF-8; false, appending nothing, for a surrogate or a value
// above U+10FFFF.
bool append_utf8(std::string& out, char32_t c);
