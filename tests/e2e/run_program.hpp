// Runs a program with given bytes on standard input and captures what it
// writes, without a shell: fork, exec, pipes, waitpid.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "process_end.hpp"

// How the program ended (exited, status, signal) and what it wrote.
struct RunResult : ProcessEnd {
    bool runaway = false;  // killed: ran past the time limit or wrote past the output cap
    std::string out;
    std::string err;
    long peak_rss_kib = -1;  // the program's peak resident set size, when measured
};

struct RunOptions {
    std::vector<std::string> args;    // the program's arguments after its name
    bool stdout_to_dev_full = false;  // standard output on /dev/full instead of a pipe
    std::chrono::seconds time_limit{30};
    std::size_t output_cap = std::size_t{64} << 20;
    // Stop reading standard output and close the pipe once this many bytes
    // have come (0: at once), as a reader that goes away early.
    std::optional<std::size_t> close_stdout_after;
    // The launcher tests/e2e/peak_rss.cpp: run the program through it to
    // measure its peak RSS.
    const char* peak_rss_launcher = nullptr;
};

namespace run_program_detail {

[[noreturn]] inline void fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

inline void write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno != EINTR) fail("write");
        if (n > 0) data.remove_prefix(static_cast<std::size_t>(n));
    }
}

inline int memory_file(const char* name) {
    const int fd = ::memfd_create(name, MFD_CLOEXEC);
    if (fd < 0) fail("memfd_create");
    return fd;
}

}  // namespace run_program_detail

// An in-memory file for a program's standard input, to be filled with
// append_input and handed to run_program. A file rather than a pipe, so that
// a large input never blocks the writer.
inline int input_file() {
    return run_program_detail::memory_file("parabel_e2e_input");
}

inline void append_input(int fd, std::string_view data) {
    run_program_detail::write_all(fd, data);
}

// Runs path with options.args on the bytes of the file in_fd from its start,
// and closes in_fd. Both output streams are read until they close; a program
// that runs past the time limit or writes more than the cap is killed and
// marked as runaway.
inline RunResult run_program(const char* path, int in_fd, const RunOptions& options = {}) {
    using namespace run_program_detail;
    if (::lseek(in_fd, 0, SEEK_SET) != 0) fail("lseek");
    const int rss_fd = options.peak_rss_launcher ? memory_file("parabel_e2e_rss") : -1;
    int out_pipe[2] = {-1, -1};
    int err_pipe[2];
    int full_fd = -1;
    if (options.stdout_to_dev_full) {
        full_fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        if (full_fd < 0) fail("open /dev/full");
    } else if (::pipe2(out_pipe, O_CLOEXEC) != 0) {
        fail("pipe2");
    }
    if (::pipe2(err_pipe, O_CLOEXEC) != 0) fail("pipe2");

    // The argument vector, built before fork: the child only execs.
    std::vector<char*> argv;
    if (options.peak_rss_launcher) argv.push_back(const_cast<char*>(options.peak_rss_launcher));
    argv.push_back(const_cast<char*>(path));
    std::transform(options.args.begin(), options.args.end(), std::back_inserter(argv),
                   [](const std::string& arg) { return const_cast<char*>(arg.c_str()); });
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) fail("fork");
    if (pid == 0) {
        // dup2 clears close-on-exec on the new descriptors 0, 1 and 2.
        if (::dup2(in_fd, STDIN_FILENO) < 0 ||
            ::dup2(full_fd >= 0 ? full_fd : out_pipe[1], STDOUT_FILENO) < 0 ||
            ::dup2(err_pipe[1], STDERR_FILENO) < 0) {
            ::_exit(126);
        }
        // The launcher reports on descriptor 3 (dup2 onto itself would keep
        // close-on-exec set).
        if (rss_fd >= 0 && (rss_fd == 3 ? ::fcntl(3, F_SETFD, 0) : ::dup2(rss_fd, 3)) < 0) {
            ::_exit(126);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }

    ::close(in_fd);
    if (full_fd >= 0) ::close(full_fd);
    if (out_pipe[1] >= 0) ::close(out_pipe[1]);
    ::close(err_pipe[1]);

    RunResult result;
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    const auto deadline = std::chrono::steady_clock::now() + options.time_limit;
    char buffer[64 * 1024];
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || result.out.size() + result.err.size() > options.output_cap) {
            result.runaway = true;
            ::kill(pid, SIGKILL);
            break;
        }
        const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) fail("poll");
        for (int i = 0; i < 2 && ready > 0; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            std::size_t want = sizeof buffer;
            if (i == 0 && options.close_stdout_after) {
                want = std::min(want, *options.close_stdout_after - result.out.size());
            }
            const ssize_t n = want == 0 ? 0 : ::read(fds[i].fd, buffer, want);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
            }
        }
    }
    for (pollfd& p : fds) {
        if (p.fd >= 0) ::close(p.fd);
    }

    int wstatus = 0;
    while (::waitpid(pid, &wstatus, 0) < 0) {
        if (errno != EINTR) fail("waitpid");
    }
    static_cast<ProcessEnd&>(result) = process_end(wstatus);
    if (rss_fd >= 0) {
        char text[32] = {};
        if (::pread(rss_fd, text, sizeof text - 1, 0) > 0) result.peak_rss_kib = std::atol(text);
        ::close(rss_fd);
    }
    return result;
}

// Runs path with options.args on input; see above.
inline RunResult run_program(const char* path, std::string_view input,
                             const RunOptions& options = {}) {
    const int fd = input_file();
    append_input(fd, input);
    return run_program(path, fd, options);
}
