// Strict UTF-8: no overlong forms, surrogates, code points above U+10FFFF or
// cut-off sequences.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// True when text is well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

// Decodes the code point that starts at text[pos] (pos < text.size()) and
// moves pos past it. Returns the code point, or a negative value for an
// ill-formed sequence; pos then moves past the bytes that can't start a
// well-formed one (at least one).
std::int32_t decode_utf8(std::string_view text, std::size_t& pos);
