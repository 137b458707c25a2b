// Runs a program at a pseudo-terminal of its own, types keys into it, and
// turns what it writes into the lines a screen would show.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "process_end.hpp"

struct PtyOptions {
    std::vector<std::string> env;       // the program's whole environment
    bool stdout_to_pipe = false;        // standard output on a pipe instead of the terminal
    bool stderr_to_null = false;        // standard error on /dev/null instead of the terminal
    std::chrono::seconds patience{30};  // how long to wait for an expected text
    std::vector<std::string> args;      // the program's arguments after its name
    unsigned short columns = 120;       // the terminal's size
    unsigned short rows = 40;
};

struct PtyProgram {
    pid_t pid = -1;
    int master = -1;
    int slave = -1;     // kept open here, to read the terminal's modes after the program ends
    int out_pipe = -1;  // standard output when stdout_to_pipe
    std::chrono::seconds patience{30};
    std::string terminal;  // every byte the program wrote to the terminal
    std::string piped;     // every byte it wrote to the pipe
    std::size_t mark = 0;  // how much of terminal wait_for has matched
};

namespace pty_detail {

[[noreturn]] inline void fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// Reads what is ready on the terminal and the pipe, waiting up to timeout_ms
// for the first byte. Returns false once neither has anything more to give.
inline bool pump(PtyProgram& p, int timeout_ms) {
    pollfd fds[2] = {{p.master, POLLIN, 0}, {p.out_pipe, POLLIN, 0}};
    const int ready = ::poll(fds, p.out_pipe >= 0 ? 2 : 1, timeout_ms);
    if (ready < 0 && errno != EINTR) fail("poll");
    bool got = false;
    char buffer[4096];
    if (ready > 0 && (fds[0].revents & POLLIN)) {
        const ssize_t n = ::read(p.master, buffer, sizeof buffer);
        if (n > 0) {
            p.terminal.append(buffer, static_cast<std::size_t>(n));
            got = true;
        }
    }
    if (ready > 0 && p.out_pipe >= 0 && fds[1].revents != 0) {
        const ssize_t n = ::read(p.out_pipe, buffer, sizeof buffer);
        if (n > 0) {
            p.piped.append(buffer, static_cast<std::size_t>(n));
            got = true;
        } else if (n == 0) {
            ::close(p.out_pipe);
            p.out_pipe = -1;
        }
    }
    return got;
}

}  // namespace pty_detail

// Starts path with the options' arguments and environment, as the leader of a
// new session whose controlling terminal is a fresh pseudo-terminal of the
// options' size (120 columns and 40 rows unless set), with standard input, output and error on it
// (unless the options put output or error elsewhere).
inline PtyProgram start_in_pty(const char* path, const PtyOptions& options) {
    using pty_detail::fail;
    PtyProgram p;
    p.patience = options.patience;
    p.master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (p.master < 0) fail("posix_openpt");
    if (::grantpt(p.master) != 0 || ::unlockpt(p.master) != 0) fail("grantpt");
    char name[128];
    if (::ptsname_r(p.master, name, sizeof name) != 0) fail("ptsname_r");
    const winsize size{options.rows, options.columns, 0, 0};
    if (::ioctl(p.master, TIOCSWINSZ, &size) != 0) fail("TIOCSWINSZ");
    p.slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (p.slave < 0) fail("open pty");
    int pipe_fds[2] = {-1, -1};
    if (options.stdout_to_pipe && ::pipe2(pipe_fds, O_CLOEXEC) != 0) fail("pipe2");
    const int null_fd = options.stderr_to_null ? ::open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;
    if (options.stderr_to_null && null_fd < 0) fail("open /dev/null");

    std::vector<char*> envp(options.env.size() + 1, nullptr);
    std::transform(options.env.begin(), options.env.end(), envp.begin(),
                   [](const std::string& entry) { return const_cast<char*>(entry.c_str()); });

    std::vector<char*> argv(options.args.size() + 2, nullptr);
    argv[0] = const_cast<char*>(path);
    std::transform(options.args.begin(), options.args.end(), argv.begin() + 1,
                   [](const std::string& arg) { return const_cast<char*>(arg.c_str()); });

    p.pid = ::fork();
    if (p.pid < 0) fail("fork");
    if (p.pid == 0) {
        // A new session, and the terminal opened without O_NOCTTY becomes its
        // controlling terminal: Ctrl-C then sends SIGINT to the program.
        if (::setsid() < 0) ::_exit(126);
        const int tty = ::open(name, O_RDWR);
        if (tty < 0 || ::dup2(tty, STDIN_FILENO) < 0 ||
            ::dup2(pipe_fds[1] >= 0 ? pipe_fds[1] : tty, STDOUT_FILENO) < 0 ||
            ::dup2(null_fd >= 0 ? null_fd : tty, STDERR_FILENO) < 0) {
            ::_exit(126);
        }
        ::execve(path, argv.data(), envp.data());
        ::_exit(127);
    }
    if (pipe_fds[1] >= 0) ::close(pipe_fds[1]);
    if (null_fd >= 0) ::close(null_fd);
    p.out_pipe = pipe_fds[0];
    return p;
}

// The terminal's erase character, as the program's line discipline has it.
inline char erase_char(const PtyProgram& p) {
    termios modes{};
    if (::tcgetattr(p.slave, &modes) != 0) pty_detail::fail("tcgetattr");
    return static_cast<char>(modes.c_cc[VERASE]);
}

// Waits until text appears on the terminal after what earlier calls matched,
// and moves the mark past it. Throws when it does not appear in time.
inline void wait_for(PtyProgram& p, std::string_view text) {
    const auto deadline = std::chrono::steady_clock::now() + p.patience;
    for (;;) {
        const std::size_t at = p.terminal.find(text, p.mark);
        if (at != std::string::npos) {
            p.mark = at + text.size();
            return;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            throw std::runtime_error("no \"" + std::string(text) +
                                     "\" on the terminal; it shows:\n" + p.terminal);
        }
        pty_detail::pump(p, static_cast<int>(left.count()));
    }
}

// The terminal's local modes (ICANON, ECHO, ...) as they are now.
inline tcflag_t local_modes(const PtyProgram& p) {
    termios modes{};
    if (::tcgetattr(p.slave, &modes) != 0) pty_detail::fail("tcgetattr");
    return modes.c_lflag;
}

// Waits until the terminal is out of canonical mode: a line editor then reads
// the keys one by one and echoes them itself. Keys typed before that are
// echoed by the terminal as well. Throws when it does not happen in time.
inline void wait_for_key_reading(PtyProgram& p) {
    const auto deadline = std::chrono::steady_clock::now() + p.patience;
    while (local_modes(p) & ICANON) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the terminal stays in canonical mode; it shows:\n" +
                                     p.terminal);
        pty_detail::pump(p, 1);
    }
}

// Types keys: they reach the program as if typed at the keyboard.
inline void type(PtyProgram& p, std::string_view keys) {
    while (!keys.empty()) {
        const ssize_t n = ::write(p.master, keys.data(), keys.size());
        if (n < 0 && errno != EINTR) pty_detail::fail("write to pty");
        if (n > 0) keys.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Waits for the program to end (killing it when it outlasts the patience),
// collects the rest of its output, and returns how it ended.
inline ProcessEnd wait_exit(PtyProgram& p) {
    const auto deadline = std::chrono::steady_clock::now() + p.patience;
    int wstatus = 0;
    for (;;) {
        const pid_t done = ::waitpid(p.pid, &wstatus, WNOHANG);
        if (done == p.pid) break;
        if (done < 0 && errno != EINTR) pty_detail::fail("waitpid");
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(p.pid, SIGKILL);
            ::waitpid(p.pid, &wstatus, 0);
            throw std::runtime_error("the program did not end; the terminal shows:\n" + p.terminal);
        }
        pty_detail::pump(p, 20);
    }
    // The slave stays open here, so the master never reports an end: read
    // until nothing more is waiting.
    while (pty_detail::pump(p, 50) || p.out_pipe >= 0) {
    }
    return process_end(wstatus);
}

inline void close_pty(PtyProgram& p) {
    for (int* fd : {&p.master, &p.slave, &p.out_pipe}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

// The text a screen shows after the given output: one string per line, each
// without trailing blank cells that were never written. The screen is as long
// as the output needs (no scrolling) and every character takes one column.
// It knows the controls a line editor uses on an xterm: carriage return, line
// feed, backspace, bell, and the CSI sequences for cursor movement (A B C D G)
// and erase to the end of the line (K). Anything else throws, so that a
// sequence it cannot show is never silently misread.
inline std::string render_screen(std::string_view bytes) {
    std::vector<std::vector<std::string>> rows(1);
    std::size_t row = 0;
    std::size_t col = 0;
    std::size_t i = 0;
    auto at_row = [&]() -> std::vector<std::string>& {
        if (rows.size() <= row) rows.resize(row + 1);
        return rows[row];
    };
    while (i < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\r') {
            col = 0;
            ++i;
        } else if (byte == '\n') {
            ++row;
            at_row();
            ++i;
        } else if (byte == '\b') {
            if (col > 0) --col;
            ++i;
        } else if (byte == '\a') {
            ++i;
        } else if (byte == 0x1b) {
            if (i + 1 >= bytes.size() || bytes[i + 1] != '[')
                throw std::runtime_error("unknown escape sequence at byte " + std::to_string(i));
            std::size_t j = i + 2;
            std::size_t n = 0;
            bool has_n = false;
            while (j < bytes.size() && bytes[j] >= '0' && bytes[j] <= '9') {
                n = n * 10 + static_cast<std::size_t>(bytes[j] - '0');
                has_n = true;
                ++j;
            }
            if (j >= bytes.size()) throw std::runtime_error("cut-off escape sequence");
            const std::size_t count = has_n ? n : 1;
            switch (bytes[j]) {
                case 'A':
                    row = row >= count ? row - count : 0;
                    break;
                case 'B':
                    row += count;
                    at_row();
                    break;
                case 'C':
                    col += count;
                    break;
                case 'D':
                    col = col >= count ? col - count : 0;
                    break;
                case 'G':
                    col = count - 1;
                    break;
                case 'K':
                    if (has_n && n != 0) throw std::runtime_error("unknown erase sequence");
                    if (at_row().size() > col) at_row().resize(col);
                    break;
                default:
                    throw std::runtime_error("unknown escape sequence ending in '" +
                                             std::string(1, bytes[j]) + "'");
            }
            i = j + 1;
        } else if (byte < 0x20 || byte == 0x7f) {
            throw std::runtime_error("unknown control character " + std::to_string(byte));
        } else {
            // One character: a lead byte and its continuation bytes.
            std::size_t end = i + 1;
            while (end < bytes.size() && (static_cast<unsigned char>(bytes[end]) & 0xc0) == 0x80)
                ++end;
            std::vector<std::string>& cells = at_row();
            if (cells.size() <= col) cells.resize(col + 1, " ");
            cells[col] = std::string(bytes.substr(i, end - i));
            ++col;
            i = end;
        }
    }
    std::string screen;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (const std::string& cell : rows[r]) screen += cell;
        if (r + 1 < rows.size()) screen += '\n';
    }
    return screen;
}
