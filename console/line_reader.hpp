// Standard input, line by line, with a bound on how much of one line is kept.
// Two readers share this interface: a plain stream for pipes and files, and a
// line editor for a terminal.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

// Lines longer than this many bytes (without their terminator) are read past,
// never held whole in memory.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

struct Line {
    std::string_view text;    // without its terminator; empty when too_long
    bool too_long = false;    // longer than kMaxLineBytes
    bool valid_utf8 = false;  // the whole line is well-formed UTF-8
};

class LineReader {
public:
    virtual ~LineReader() = default;

    // Shows the prompt and reads the next line. A line ends at a line feed,
    // which is removed together with a carriage return right before it; a
    // last line without a line feed counts too. Returns nullopt at the end of
    // input, and once the end has been seen it stays there. The line's text
    // stays valid until the next call. Makes the buffered output visible
    // before it waits for input. Throws std::runtime_error when reading
    // fails.
    virtual std::optional<Line> read_line(std::string_view prompt) = 0;

    // Adds the line last read to the entries that the up and down arrows
    // bring back while a line is edited, unless it is empty, too long or not
    // UTF-8. Does nothing when no line is edited.
    virtual void remember(const Line& line) = 0;
};

// Reads standard input with read(2), for a pipe, a file or a terminal left in
// its own line mode.
std::unique_ptr<LineReader> make_stream_reader();

// Reads each line through libedit, at a terminal: the cursor keys edit it,
// the up and down arrows walk the remembered lines, and Ctrl-D on an empty
// line is the end of input.
std::unique_ptr<LineReader> make_edit_reader();

// The line editor when standard input and standard output are both
// terminals, the plain stream otherwise.
std::unique_ptr<LineReader> make_line_reader();
