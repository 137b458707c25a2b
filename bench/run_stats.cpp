// Runs programs on a file as standard input, with standard output on
// /dev/null, and prints the median wall time, the median processor time
// (user and system; steadier than wall time on a busy machine) and the
// largest peak resident memory of each. With several programs the runs are interleaved (A B A B …),
// so that a change in the machine's load falls on all of them alike.
//
// Usage: parabel_run_stats RUNS INPUT PROGRAM...
// Prints one line per program:
// "<program> median_s=<s> peak_kb=<kB> runs=<n> cpu_s=<s>".
// Fails when a program does not end with status 0.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Sample {
    double seconds;
    double cpu_seconds;
    long peak_kb;
};

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One run of program with stdin from input and stdout on /dev/null.
Sample run_once(const char* program, const char* input) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(2);
    }
    if (pid == 0) {
        const int in = ::open(input, O_RDONLY);
        const int out = ::open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0 || ::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0)
            ::_exit(126);
        ::execl(program, program, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0) {
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s on %s: did not end with status 0\n", program, input);
        std::exit(1);
    }
    return {std::chrono::duration<double>(end - start).count(),
            seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS INPUT PROGRAM...\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const char* input = argv[2];
    const int programs = argc - 3;
    std::vector<std::vector<Sample>> samples(static_cast<std::size_t>(programs));
    for (int r = 0; r < runs; ++r) {
        for (int p = 0; p < programs; ++p) {
            samples[static_cast<std::size_t>(p)].push_back(run_once(argv[3 + p], input));
        }
    }
    for (int p = 0; p < programs; ++p) {
        std::vector<double> wall, cpu;
        long peak = 0;
        for (const Sample& x : samples[static_cast<std::size_t>(p)]) {
            wall.push_back(x.seconds);
            cpu.push_back(x.cpu_seconds);
            peak = std::max(peak, x.peak_kb);
        }
        std::printf("%s median_s=%.6f peak_kb=%ld runs=%zu cpu_s=%.6f\n", argv[3 + p], median(wall),
                    peak, wall.size(), median(cpu));
    }
    return 0;
}
