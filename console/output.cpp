// The output buffer's writes with write(2), retried after a signal, and the
// German causes of failed reads and writes.

#include "console/output.hpp"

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

void flush_out() {
    std::size_t done = 0;
    while (done < out_buffer.len) {
        const ssize_t n = ::write(STDOUT_FILENO, out_buffer.bytes + done, out_buffer.len - done);
        if (n >= 0) {
            done += static_cast<std::size_t>(n);
        } else if (errno != EINTR) {
            out_buffer.len = 0;
            throw_io_error("Schreibfehler");
        }
    }
    out_buffer.len = 0;
}

namespace {

// The cause of a failed read or write in German words, for the usual ones.
const char* io_error_cause(int error) {
    switch (error) {
        case EPIPE:
            return "Die Ausgabe wird nicht mehr gelesen (Pipe geschlossen)";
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

}  // namespace

void throw_io_error(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + io_error_cause(errno));
}
