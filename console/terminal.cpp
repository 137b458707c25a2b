// Standard input and output through read(2) and write(2), with buffers of our
// own: no locale, no iostream state, and every failure seen.

#include "console/terminal.hpp"

#include <editline/readline.h>
#include <poll.h>
#include <unicode/utf8.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace {

constexpr std::size_t kBufferBytes = std::size_t{64} * 1024;

char out_buffer[kBufferBytes];
std::size_t out_len = 0;

char in_buffer[kBufferBytes];
std::size_t in_pos = 0;
std::size_t in_len = 0;
bool in_eof = false;

[[noreturn]] void throw_errno(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// True when a read(2) of standard input would return at once: data, the end
// of input, or an error is waiting. Files and a well-fed pipe always are.
bool input_ready() {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    return ::poll(&in, 1, 0) > 0;
}

// Fills the input buffer with one read(2). Returns false at the end of input.
bool fill_input() {
    if (in_eof) return false;
    // Output stays in its block-sized buffer while input keeps coming; before
    // a read that would wait for the user, whatever they should see is made
    // visible.
    if (!input_ready()) flush_out();
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, in_buffer, sizeof in_buffer);
        if (n > 0) {
            in_pos = 0;
            in_len = static_cast<std::size_t>(n);
            return true;
        }
        if (n == 0) {
            in_eof = true;
            return false;
        }
        if (errno != EINTR) throw_errno("Lesefehler");
    }
}

// Checks the complete UTF-8 sequences at the front of text and erases them,
// leaving the last three bytes at most: they may be the start of a sequence
// that later bytes complete. Returns false on an ill-formed sequence.
bool consume_valid_utf8_prefix(std::string& text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t i = 0;
    // With four bytes left every sequence that starts at i is whole.
    while (length - i >= 4) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return false;
    }
    text.erase(0, static_cast<std::size_t>(i));
    return true;
}

// Line editing at a terminal, through libedit's readline layer.

// How many entries the up and down arrows can walk back through.
constexpr int kHistoryEntries = 1000;

enum class Input { kUndecided, kStream, kTerminal };
Input input_kind = Input::kUndecided;

// libedit decodes keys and measures the line in the character type of the
// locale. The program reads and writes UTF-8 whatever the environment says,
// so that is the character type: C.UTF-8, or the environment's where a C
// library lacks it. Nothing else of the locale is set, and numbers keep
// their C form.
void use_utf8_ctype() {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "");
}

void start_line_editing() {
    use_utf8_ctype();
    rl_readline_name = "parabel";
    // Tab completes nothing here: it goes into the line, as white space.
    rl_inhibit_completion = 1;
    rl_initialize();
    stifle_history(kHistoryEntries);
}

// True when lines are read through libedit: standard input and output are
// both terminals. Decided once, at the first read.
bool line_editing() {
    if (input_kind == Input::kUndecided) {
        const bool terminal = ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
        input_kind = terminal ? Input::kTerminal : Input::kStream;
        if (terminal) start_line_editing();
    }
    return input_kind == Input::kTerminal;
}

// Reads one line through libedit. It draws the prompt itself, to redraw it
// while the line is edited: the buffered output goes out up to its last line
// feed, and what follows (the prompt) is handed to libedit.
bool read_edited_line(Line& line) {
    if (in_eof) return false;
    const std::string_view pending(out_buffer, out_len);
    const std::size_t cut = pending.rfind('\n');
    const std::size_t keep = cut == std::string_view::npos ? 0 : cut + 1;
    const std::string prompt(pending.substr(keep));
    out_len = keep;
    flush_out();
    char* text = ::readline(prompt.c_str());
    if (text == nullptr) {  // Ctrl-D on an empty line, or the terminal is gone
        in_eof = true;
        return false;
    }
    line.text.assign(text);
    std::free(text);
    line.too_long = line.text.size() > kMaxLineBytes;
    line.valid_utf8 = is_valid_utf8(line.text);
    if (line.too_long) line.text.clear();
    return true;
}

}  // namespace

void write_out(std::string_view text) {
    while (text.size() > kBufferBytes - out_len) {
        const std::size_t room = kBufferBytes - out_len;
        std::memcpy(out_buffer + out_len, text.data(), room);
        out_len = kBufferBytes;
        text.remove_prefix(room);
        flush_out();
    }
    std::memcpy(out_buffer + out_len, text.data(), text.size());
    out_len += text.size();
}

void flush_out() {
    std::size_t done = 0;
    while (done < out_len) {
        const ssize_t n = ::write(STDOUT_FILENO, out_buffer + done, out_len - done);
        if (n >= 0) {
            done += static_cast<std::size_t>(n);
        } else if (errno != EINTR) {
            out_len = 0;
            throw_errno("Schreibfehler");
        }
    }
    out_len = 0;
}

void discard_out() {
    out_len = 0;
}

void remember_line(const Line& line) {
    if (input_kind == Input::kTerminal && !line.text.empty() && line.valid_utf8)
        ::add_history(line.text.c_str());
}

bool read_line(Line& line) {
    if (line_editing()) return read_edited_line(line);
    line.text.clear();
    line.too_long = false;
    bool seen = false;      // any byte of this line, or its line feed
    bool complete = false;  // ended by a line feed
    bool valid = true;      // for a too-long line: the part already checked
    while (!complete) {
        if (in_pos == in_len && !fill_input()) break;
        const char* start = in_buffer + in_pos;
        const std::size_t avail = in_len - in_pos;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', avail));
        const std::size_t take = newline ? static_cast<std::size_t>(newline - start) : avail;
        in_pos += newline ? take + 1 : take;
        seen = true;
        complete = newline != nullptr;
        // The bound allows one byte more for a carriage return before the line feed.
        line.text.append(start, take);
        if (line.text.size() > kMaxLineBytes + 1) {
            line.too_long = true;
            if (valid) valid = consume_valid_utf8_prefix(line.text);
            if (!valid) line.text.clear();
        }
    }
    if (!seen) return false;
    if (complete && !line.text.empty() && line.text.back() == '\r') line.text.pop_back();
    if (line.text.size() > kMaxLineBytes) line.too_long = true;
    line.valid_utf8 = valid && is_valid_utf8(line.text);
    if (line.too_long) line.text.clear();
    return true;
}

void reset_console() {
    out_len = 0;
    in_pos = 0;
    in_len = 0;
    in_eof = false;
}

bool is_valid_utf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t i = 0;
    while (i < length) {
        if (bytes[i] < 0x80) {  // ASCII needs no decoding
            ++i;
            continue;
        }
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return false;
    }
    return true;
}
