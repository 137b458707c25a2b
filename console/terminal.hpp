// The console: buffered standard output, and standard input read line by line
// with a bound on how much of one line is kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Lines longer than this many bytes (without their terminator) are read past,
// never held whole in memory.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

struct Line {
    std::string text;         // without its terminator; empty when too_long
    bool too_long = false;    // longer than kMaxLineBytes
    bool valid_utf8 = false;  // the whole line is well-formed UTF-8
};

// Appends text to the output buffer. Throws std::system_error when a write to
// standard output fails.
void write_out(std::string_view text);

// Writes out everything buffered. Throws std::system_error on failure.
void flush_out();

// Drops whatever is buffered and not yet written, after a write has failed.
void discard_out();

// Reads the next line of standard input. A line ends at a line feed, which is
// removed together with a carriage return right before it; a last line
// without a line feed counts too. Returns false at the end of input, and
// once the end has been seen it stays there. Before it blocks on input it
// makes the buffered output visible. Throws std::system_error when reading
// fails.
//
// When standard input and standard output are both terminals, the line is
// read through libedit instead: the cursor keys edit it, the up and down
// arrows walk the lines passed to remember_line, and Ctrl-D on an empty line
// is the end of input. The output after the last buffered line feed is the
// prompt that libedit shows and redraws.
bool read_line(Line& line);

// At a terminal, adds the line to the entries that the up and down arrows
// bring back while a line is edited. Does nothing for other input, for an
// empty line, and for one that is too long or not UTF-8.
void remember_line(const Line& line);

// Forgets everything buffered in either direction and the end of input, as at
// program start, so that the dialogue can run again in the same process on
// fresh standard input (the in-process fuzz target does this).
void reset_console();

// True when text is well-formed UTF-8: no overlong forms, surrogates, code
// points above U+10FFFF or cut-off sequences.
bool is_valid_utf8(std::string_view text);
