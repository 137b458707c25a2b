// The web page's engine: one pass of parabel for the entries a, b and c, with
// the blocks the page asks for, written by write_pass exactly as the program
// writes them. The page's script owns a Session and hands it to every call.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/function.hpp"
#include "console/parse_rational.hpp"
#include "console/utf8.hpp"
#include "forms/pass_text.hpp"

namespace {

// What the page asks for, as bits.
enum BlockBits {
    kExakt = 1,         // the exact forms (-x)
    kRechenwegPq = 2,   // the worked solution with the pq formula (-r)
    kRechenwegAbc = 4,  // the worked solution with the abc formula (--rechenweg=abc)
    kPicture = 8,       // the SVG picture (--svg)
    kJson = 16,         // the JSON line (--json)
};

// How a pass ended.
enum Status {
    kDone = 0,         // out (and svg) hold the pass
    kNoNumber = 1,     // the entry named by Session::entry is no number
    kZeroA = 2,        // a = 0
    kBeyondRange = 3,  // failure says which value is beyond a double's range
};

// An entry as the page takes it: the program's syntax, and also one decimal
// comma in place of the point ("1,5"), which the page, bound by no script's
// reading of the dialogue, need not refuse.
std::optional<Rational> page_entry(std::string_view text) {
    if (!is_valid_utf8(text)) return std::nullopt;
    if (auto value = parse_rational(text)) return value;
    if (const auto pointed = with_decimal_point(text)) return parse_rational(*pointed);
    return std::nullopt;
}

}  // namespace

// The buffers of the page's passes, kept from one pass to the next.
struct Session {
    PassText text;
    char entry = 0;  // the refused entry: 'a', 'b' or 'c'
};

extern "C" {

EMSCRIPTEN_KEEPALIVE Session* parabel_session() {
    return new Session;
}

EMSCRIPTEN_KEEPALIVE void parabel_end(Session* session) {
    delete session;
}

// One pass for the entries a, b and c (UTF-8) with the blocks in bits.
// Returns a Status.
EMSCRIPTEN_KEEPALIVE int parabel_pass(Session* session, const char* a, const char* b, const char* c,
                                      int bits) {
    PassText& text = session->text;
    text.out.clear();
    text.svg.clear();
    text.failure.clear();
    std::optional<Rational> values[3];
    const char* entries[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        values[i] = page_entry(entries[i]);
        if (!values[i]) {
            session->entry = "abc"[i];
            return kNoNumber;
        }
    }
    if (sgn(*values[0]) == 0) return kZeroA;
    Blocks blocks;
    if ((bits & kRechenwegPq) != 0) blocks.rechenweg = ZeroMethod::pq;
    if ((bits & kRechenwegAbc) != 0) blocks.rechenweg = ZeroMethod::abc;
    blocks.exakt = (bits & kExakt) != 0;
    blocks.svg = (bits & kPicture) != 0;
    blocks.json = (bits & kJson) != 0;
    // As in the program's one pass for operands: no empty line before the
    // report, which no prompt precedes.
    blocks.leading_empty_line = false;
    write_pass(text, Function{std::move(*values[0]), std::move(*values[1]), std::move(*values[2])},
               blocks);
    return text.failure.empty() ? kDone : kBeyondRange;
}

// The texts of the last pass, and their lengths in bytes: the script reads
// them with one TextDecoder call each, without looking for their ends.
EMSCRIPTEN_KEEPALIVE const char* parabel_out(const Session* session) {
    return session->text.out.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t parabel_out_size(const Session* session) {
    return session->text.out.size();
}

EMSCRIPTEN_KEEPALIVE const char* parabel_svg(const Session* session) {
    return session->text.svg.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t parabel_svg_size(const Session* session) {
    return session->text.svg.size();
}

EMSCRIPTEN_KEEPALIVE const char* parabel_failure(const Session* session) {
    return session->text.failure.c_str();
}

EMSCRIPTEN_KEEPALIVE int parabel_entry(const Session* session) {
    return session->entry;
}

}  // extern "C"
