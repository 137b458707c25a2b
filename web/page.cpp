// The web page's engine: one pass of parabel for the entries a, b and c, with
// the blocks the page asks for, written by write_pass exactly as the program
// writes them, and the functions the page keeps for one picture of them all,
// drawn by svg_picture as the program's --ein-bild draws them. The page's
// script owns a Session and hands it to every call.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/function.hpp"
#include "console/parse_rational.hpp"
#include "console/utf8.hpp"
#include "forms/pass.hpp"
#include "forms/pass_text.hpp"
#include "forms/picture/svg.hpp"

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

// The entries a, b and c as a function, or the Status that refuses them.
// entry names a refused entry.
std::optional<Function> page_function(const char* const entries[3], char& entry, int& status) {
    std::optional<Rational> values[3];
    for (int i = 0; i < 3; ++i) {
        values[i] = page_entry(entries[i]);
        if (!values[i]) {
            entry = "abc"[i];
            status = kNoNumber;
            return std::nullopt;
        }
    }
    if (sgn(*values[0]) == 0) {
        status = kZeroA;
        return std::nullopt;
    }
    return Function{std::move(*values[0]), std::move(*values[1]), std::move(*values[2])};
}

}  // namespace

// The buffers of the page's passes, kept from one pass to the next, and the
// functions kept for the one picture.
struct Session {
    PassText text;
    char entry = 0;  // the refused entry: 'a', 'b' or 'c'
    std::deque<Function> kept;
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
    const char* entries[3] = {a, b, c};
    int status = kDone;
    const std::optional<Function> f = page_function(entries, session->entry, status);
    if (!f) return status;
    Blocks blocks;
    if ((bits & kRechenwegPq) != 0) blocks.rechenweg = ZeroMethod::pq;
    if ((bits & kRechenwegAbc) != 0) blocks.rechenweg = ZeroMethod::abc;
    blocks.exakt = (bits & kExakt) != 0;
    // With kept functions the picture is theirs and f's, drawn below.
    blocks.svg = (bits & kPicture) != 0 && session->kept.empty();
    blocks.json = (bits & kJson) != 0;
    // As in the program's one pass for operands: no empty line before the
    // report, which no prompt precedes.
    blocks.leading_empty_line = false;
    write_pass(text, *f, blocks);
    if (!text.failure.empty()) return kBeyondRange;
    if ((bits & kPicture) != 0 && !session->kept.empty()) {
        // The kept functions passed parabel_keep's analysis, and f
        // write_pass's: none of them throws BeyondDouble here.
        std::deque<std::string> texts;
        std::deque<Pass> passes;
        std::vector<const Pass*> all;
        for (const Function& g : session->kept) {
            texts.emplace_back();
            all.push_back(&passes.emplace_back(g, texts.back()));
        }
        texts.emplace_back();
        all.push_back(&passes.emplace_back(*f, texts.back()));
        text.svg = svg_picture(all, nullptr);
    }
    return kDone;
}

// Forgets the kept functions.
EMSCRIPTEN_KEEPALIVE void parabel_keep_clear(Session* session) {
    session->kept.clear();
}

// Keeps the function of the entries a, b and c for the picture of the next
// passes, after the ones kept before. Returns a Status: only a function
// that the program could analyse is kept.
EMSCRIPTEN_KEEPALIVE int parabel_keep(Session* session, const char* a, const char* b,
                                      const char* c) {
    const char* entries[3] = {a, b, c};
    int status = kDone;
    std::optional<Function> f = page_function(entries, session->entry, status);
    if (!f) return status;
    try {
        std::string texts;
        const Pass pass(*f, texts);
    } catch (const BeyondDouble& failure) {
        session->text.failure = beyond_double_text(failure.value);
        return kBeyondRange;
    }
    session->kept.push_back(std::move(*f));
    return kDone;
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
