// How a child process ended, as waitpid(2) reports it, in a form that tests
// compare and print whole.
#pragma once

#include <sys/wait.h>

#include <ostream>

struct ProcessEnd {
    bool exited = false;  // ended through exit, not by a signal
    int status = -1;      // the exit status when exited
    int signal = 0;       // the signal that ended it otherwise

    bool operator==(const ProcessEnd&) const = default;
};

// The end that waitpid's status word describes.
inline ProcessEnd process_end(int wstatus) {
    ProcessEnd end;
    if (WIFEXITED(wstatus)) {
        end.exited = true;
        end.status = WEXITSTATUS(wstatus);
    } else if (WIFSIGNALED(wstatus)) {
        end.signal = WTERMSIG(wstatus);
    }
    return end;
}

// What a test expects: an exit with this status, or death by this signal.
inline ProcessEnd exited_with(int status) {
    return {true, status, 0};
}

inline ProcessEnd killed_by(int signal) {
    return {false, -1, signal};
}

inline std::ostream& operator<<(std::ostream& out, const ProcessEnd& end) {
    if (end.exited) return out << "exit status " << end.status;
    if (end.signal != 0) return out << "signal " << end.signal;
    return out << "no end seen";
}
