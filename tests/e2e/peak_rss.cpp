// Runs a program and reports its peak resident set size: a launcher for the
// end-to-end tests' memory bounds.
//
// Usage: parabel_peak_rss PROGRAM [ARG...], with descriptor 3 open for
// writing. Standard input, output and error pass through to the program. When
// it has ended, the launcher writes its peak RSS in KiB (wait4's ru_maxrss)
// as a decimal line to descriptor 3, and ends the same way it did: with its
// exit status, or by its signal.
//
// Why a launcher: Linux carries the peak RSS of a process across exec, and a
// child forked from the test process starts with the test's whole memory
// mapped. A child forked from this small program starts small, so the figure
// is the program's own.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

int main(int argc, char** argv) {
    constexpr int kReportFd = 3;
    if (argc < 2 || ::fcntl(kReportFd, F_SETFD, FD_CLOEXEC) != 0) return 125;
    const pid_t pid = ::fork();
    if (pid < 0) return 125;
    if (pid == 0) {
        ::execv(argv[1], argv + 1);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) return 125;
    }
    if (::dprintf(kReportFd, "%ld\n", usage.ru_maxrss) < 0) return 125;
    if (WIFSIGNALED(status)) {
        ::signal(WTERMSIG(status), SIG_DFL);
        ::raise(WTERMSIG(status));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 125;
}
