// Starts a program as its parent in the same process group, as a shell
// without job control or make does, and counts the SIGINTs that reach the
// parent: a launcher for the end-to-end tests of Ctrl-C.
//
// Usage: parabel_signal_parent PROGRAM [ARG...]. Writes "child <pid>" on a
// line to standard error once the program runs, and when it has ended
// "parent got <n> SIGINT; child <how it ended>" on a line to standard error,
// then exits 0. A SIGINT from the terminal reaches both processes once; any
// further one at the parent came from the program.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t interrupts = 0;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 125;
    struct sigaction count {};
    count.sa_handler = [](int) { interrupts = interrupts + 1; };
    sigemptyset(&count.sa_mask);
    sigaction(SIGINT, &count, nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return 125;
    if (pid == 0) {
        signal(SIGINT, SIG_DFL);
        ::execv(argv[1], argv + 1);
        ::_exit(127);
    }
    std::fprintf(stderr, "child %d\n", static_cast<int>(pid));
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return 125;
    }
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "parent got %d SIGINT; child killed by signal %d\n",
                     static_cast<int>(interrupts), WTERMSIG(status));
    } else {
        std::fprintf(stderr, "parent got %d SIGINT; child exited with %d\n",
                     static_cast<int>(interrupts), WEXITSTATUS(status));
    }
    return 0;
}
