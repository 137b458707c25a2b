// The output buffer's writes with write(2), retried after a signal, and the
// German causes of failed reads and writes.

#include "console/output.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>

void write_out_spilling(std::string_view text) {
    while (text.size() > OutBuffer::kBytes - out_buffer.len) {
        const std::size_t room = OutBuffer::kBytes - out_buffer.len;
        std::memcpy(out_buffer.bytes + out_buffer.len, text.data(), room);
        out_buffer.len = OutBuffer::kBytes;
        text.remove_prefix(room);
        flush_out();
    }
    write_out(text);
}

namespace {

// The last byte that went out to standard output; at the start the cursor is
// taken to be at the start of a line.
char last_written = '\n';

}  // namespace

void flush_out() {
    std::size_t done = 0;
    while (done < out_buffer.len) {
        const ssize_t n = ::write(STDOUT_FILENO, out_buffer.bytes + done, out_buffer.len - done);
        if (n >= 0) {
            done += static_cast<std::size_t>(n);
        } else if (errno != EINTR) {
            out_buffer.len = 0;
            if (errno == EPIPE) throw OutputClosed();
            throw_io_error("Schreibfehler");
        }
    }
    if (out_buffer.len > 0) last_written = out_buffer.bytes[out_buffer.len - 1];
    out_buffer.len = 0;
}

bool stderr_continues_output_line() {
    const char last = out_buffer.len > 0 ? out_buffer.bytes[out_buffer.len - 1] : last_written;
    if (last == '\n' || ::isatty(STDOUT_FILENO) == 0 || ::isatty(STDERR_FILENO) == 0) return false;
    struct stat out {};
    struct stat err {};
    return ::fstat(STDOUT_FILENO, &out) == 0 && ::fstat(STDERR_FILENO, &err) == 0 &&
           out.st_rdev == err.st_rdev;
}

const char* io_error_cause(int error) {
    switch (error) {
        case ENOSPC:
            return "Kein Platz mehr auf dem Datenträger";
        case EIO:
            return "Ein-/Ausgabefehler des Geräts";
        case EISDIR:
            return "Die Eingabe ist ein Verzeichnis, keine Datei";
        default:
            return std::strerror(error);
    }
}

void throw_io_error(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + io_error_cause(errno));
}
