// The picture files: a temporary file beside the target, renamed over it.

#include "console/picture_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/output.hpp"

namespace {

// errno in German words for the failures a file name meets most, and as for
// any failed write otherwise.
const char* cause(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "Keine Berechtigung";
        case ENOENT:
            return "Der Ordner existiert nicht";
        case ENOTDIR:
            return "Ein Teil des Pfads ist kein Ordner";
        case EISDIR:
            return "Der Name ist ein Ordner";
        case EROFS:
            return "Das Dateisystem ist nur lesbar";
        case EDQUOT:
            return "Das Kontingent ist erschöpft";
        case ENAMETOOLONG:
            return "Der Name ist zu lang";
        default:
            return io_error_cause(error);
    }
}

// Takes the error as a number, not from errno, because the close and unlink calls that run before
// it may overwrite errno.
[[noreturn]] void fail(const std::string& path, int error) {
    throw std::runtime_error("Die Bilddatei „" + path +
                             "“ lässt sich nicht schreiben: " + cause(error));
}

}  // namespace

std::string file_for_pass(const std::string& path, int pass) {
    if (pass <= 1) return path;
    const std::size_t slash = path.rfind('/');
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    std::string suffix = "-";
    suffix += std::to_string(pass);
    // A dot before the last component belongs to a folder, and one at its start marks a hidden
    // file; neither begins an extension. For "a.b/bild", dot is 1 and name is 4, so pass 2 gives
    // "a.b/bild-2".
    if (dot == std::string::npos || dot <= name) return path + suffix;
    return path.substr(0, dot) + suffix + path.substr(dot);
}

void write_file_whole(const std::string& path, std::string_view text) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // The temporary file has to lie in the target's folder, since rename cannot move a file across
    // file systems.
    std::string name = folder + "." + base + ".XXXXXX";
    // mkstemp replaces the six X in place, so it needs a writable array ending in a null byte.
    std::vector<char> templ(name.begin(), name.end());
    templ.push_back('\0');
    const int fd = ::mkstemp(templ.data());
    if (fd < 0) fail(path, errno);
    const std::string temporary(templ.data());
    const auto give_up = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        fail(path, error);
    };
    // mkstemp makes the file for its owner alone; a picture is for others to read as well.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // fchmod does not apply the umask itself, so it is taken off here: a mask of 022 gives 0644.
    if (::fchmod(fd, 0666 & ~mask) != 0) give_up(errno);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 sets no errno; it counts as EIO, as the loop could otherwise run
        // forever.
        if (n <= 0) give_up(n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave path naming an
    // incomplete file.
    if (::fsync(fd) != 0) give_up(errno);
    // close can still report a late write error. give_up is not used here, because it would close
    // the descriptor a second time.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        fail(path, error);
    }
    // rename swaps the file in as one step, so a reader of path sees either the old picture or the
    // new one.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        fail(path, error);
    }
}

void write_picture_file(const std::string& path, int pass, std::string_view text, bool json) {
    const std::string file = file_for_pass(path, pass);
    if (text.empty()) {
        const std::string note =
            "Bilddatei „" + file + "“ nicht geschrieben: der Graph ist nicht darstellbar.\n";
        // JSON lines hold nothing else: the note goes to standard error there.
        if (json) {
            std::fputs(("parabel: " + note).c_str(), stderr);
        } else {
            write_out(note);
        }
        return;
    }
    write_file_whole(file, text);
    // Someone at the terminal learns which file now holds the picture; a
    // pipe or a file as standard error hears nothing, nor does standard output.
    if (::isatty(STDERR_FILENO) != 0) {
        flush_out();
        std::fputs(("parabel: Bilddatei „" + file + "“ geschrieben.\n").c_str(), stderr);
    }
}
