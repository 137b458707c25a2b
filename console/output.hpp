// Standard output through a buffer of our own, written with write(2): no
// locale, no iostream state, and every failure seen. The buffer goes out
// when it is full, when the line reader is about to wait for input, and at
// the end of the program.
#pragma once

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string_view>

struct OutBuffer {
    static constexpr std::size_t kBytes = std::size_t{64} * 1024;
    std::size_t len = 0;
    char bytes[kBytes];
};

// The buffer of standard output.
inline OutBuffer out_buffer;

// Thrown by a write to standard output that nobody reads any more (a closed
// pipe): the program then ends without a word, as filters do.
struct OutputClosed : std::runtime_error {
    OutputClosed() : std::runtime_error("closed pipe") {}
};

// Fills the buffer with text, writing it out whenever it is full. Throws
// std::runtime_error when a write fails.
void write_out_spilling(std::string_view text);

// Appends text to the output buffer. Throws std::runtime_error when a write
// to standard output fails.
inline void write_out(std::string_view text) {
    if (text.size() > OutBuffer::kBytes - out_buffer.len) return write_out_spilling(text);
    std::memcpy(out_buffer.bytes + out_buffer.len, text.data(), text.size());
    out_buffer.len += text.size();
}

// Writes out everything buffered. Throws OutputClosed when standard output is
// a pipe that nobody reads, std::runtime_error on any other failure, and then
// holds nothing.
void flush_out();

// Drops whatever is buffered and not yet written, after a write has failed.
inline void discard_out() {
    out_buffer.len = 0;
}

// True when standard error and standard output are the same terminal and the
// last text given to standard output, written or still buffered, ends
// without a line feed (a prompt): a diagnostic then needs a line of its own.
bool stderr_continues_output_line();

// The cause of a failed read or write in German words for a full disk, an
// I/O error and a directory read as a file; the C library's text otherwise.
const char* io_error_cause(int error);

// Throws std::runtime_error with "<what>: <cause>", the cause being errno in
// German words for a full disk, an I/O error and a directory read as a file,
// and the C library's text otherwise.
[[noreturn]] void throw_io_error(const char* what);
