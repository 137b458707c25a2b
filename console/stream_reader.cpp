// Standard input through read(2) and a buffer of our own. A line that lies
// whole in the buffer is handed out where it lies; only one that crosses the
// buffer's end is assembled in a string.

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "console/line_reader.hpp"
#include "console/output.hpp"
#include "console/utf8.hpp"

namespace {

// True when a read(2) of standard input would return at once: data, the end
// of input, or an error is waiting. Files and a well-fed pipe always are.
bool input_ready() {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    return ::poll(&in, 1, 0) > 0;
}

// Checks the complete UTF-8 sequences at the front of text and erases them,
// leaving the last three bytes at most: they may be the start of a sequence
// that later bytes complete. Returns false on an ill-formed sequence.
bool consume_valid_utf8_prefix(std::string& text) {
    std::size_t pos = 0;
    // With four bytes left every sequence that starts at pos is whole.
    while (text.size() - pos >= 4) {
        if (decode_utf8(text, pos) < 0) return false;
    }
    text.erase(0, pos);
    return true;
}

class StreamReader final : public LineReader {
public:
    std::optional<Line> read_line(std::string_view prompt) override;
    void remember(const Line&) override {}

private:
    bool fill();
    std::string_view buffered() const { return {buffer_ + pos_, len_ - pos_}; }

    // Only buffer_[pos_, len_) is ever read.
    // cppcheck-suppress uninitMemberVarPrivate
    char buffer_[std::size_t{64} * 1024];
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    bool eof_ = false;
    std::string long_;  // a line that crosses the end of the buffer
};

// Refills the empty buffer with one read(2). Returns false at the end of
// input.
bool StreamReader::fill() {
    if (eof_) return false;
    // Output stays in its block-sized buffer while input keeps coming; before
    // a read that would wait for the user, whatever they should see is made
    // visible.
    if (!input_ready()) flush_out();
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer_, sizeof buffer_);
        if (n > 0) {
            pos_ = 0;
            len_ = static_cast<std::size_t>(n);
            return true;
        }
        if (n == 0) {
            eof_ = true;
            return false;
        }
        if (errno != EINTR) throw_io_error("Lesefehler");
    }
}

// The line as read: its text up to the line feed or the end of input
// (complete: a line feed was there), and for an over-long line whether the
// part already read past was well-formed.
Line finish(std::string_view text, bool complete, bool too_long, bool valid) {
    if (complete && text.ends_with('\r')) text.remove_suffix(1);
    too_long = too_long || text.size() > kMaxLineBytes;
    valid = valid && is_valid_utf8(text);
    return {too_long ? std::string_view() : text, too_long, valid};
}

std::optional<Line> StreamReader::read_line(std::string_view prompt) {
    write_out(prompt);
    if (pos_ == len_ && !fill()) return std::nullopt;
    std::string_view chunk = buffered();
    std::size_t newline = chunk.find('\n');
    if (newline != std::string_view::npos) {
        pos_ += newline + 1;
        return finish(chunk.substr(0, newline), true, false, true);
    }
    long_.assign(chunk);
    pos_ = len_;
    bool complete = false;
    bool too_long = false;
    bool valid = true;  // for a too-long line: the part already checked
    while (!complete && fill()) {
        chunk = buffered();
        newline = chunk.find('\n');
        complete = newline != std::string_view::npos;
        long_.append(chunk.substr(0, newline));
        pos_ += complete ? newline + 1 : chunk.size();
        // The bound allows one byte more for a carriage return before the line feed.
        if (long_.size() > kMaxLineBytes + 1) {
            too_long = true;
            if (valid) valid = consume_valid_utf8_prefix(long_);
            if (!valid) long_.clear();
        }
    }
    return finish(long_, complete, too_long, valid);
}

}  // namespace

std::unique_ptr<LineReader> make_stream_reader() {
    // Default-initialised, not value-initialised as make_unique would do: the
    // buffer needs no zeroing, and 64 KiB of it would cost every run.
    return std::unique_ptr<LineReader>(new StreamReader);
}
