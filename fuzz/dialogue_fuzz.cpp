// The whole dialogue, in process, on arbitrary standard input. The input goes
// through a real file descriptor 0, standard output into a second in-memory
// file, and the diagnostics into a memory stream, so that each run can be
// checked: the status is 0 or 1, a 0 only follows an answer "j" or "J", a 1
// always comes with a one-line diagnostic, and every pass that starts ends in
// a report and the closing question or in that failure. The same input then
// goes through the JSON batch, whose every line must be one object of
// printable ASCII, whatever the input holds.
//
// Speed: most inputs run in well under a millisecond, but an entry such as
// "1e-150000" makes the program write numbers of a hundred thousand digits
// and more, which takes tens to hundreds of milliseconds, and so do the
// mutations of such an input. Left to itself, the corpus gathers a few dozen
// of them, and they come to take nearly all the time. So the fuzzer is told
// (LLVMFuzzerInitialize) to pick inputs less often the longer they run; they
// stay in the corpus, and every run is checked in full.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/dialogue.hpp"

namespace {

constexpr std::string_view kTitle =
    "Eigenschaften quadratischer Funktionen\n"
    "######################################\n"
    "\n"
    "Gib die Koeffizienten der quadratischen Funktion f(x)=ax²+bx+c (a≠0) ein!\n";
constexpr std::string_view kReportHead = "\nEigenschaften:\n";
constexpr std::string_view kQuestion = "Programm beenden? (J/N) ";

void require(bool condition) {
    if (!condition) std::abort();
}

std::size_t count(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (auto pos = text.find(part); pos != std::string_view::npos;
         pos = text.find(part, pos + part.size()))
        ++n;
    return n;
}

// True when some line of input, without its line feed and a carriage return
// before it, is exactly "j" or "J".
bool has_yes_line(std::string_view input) {
    while (!input.empty()) {
        const auto end = input.find('\n');
        std::string_view line = input.substr(0, end);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line == "j" || line == "J") return true;
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    return false;
}

// An in-memory file put on target_fd, created once.
int memory_file_on(int target_fd, const char* name) {
    const int fd = memfd_create(name, 0);
    require(fd >= 0 && dup2(fd, target_fd) == target_fd);
    return fd;
}

// What one run of the program left: its status, standard output and
// standard error.
struct Run {
    int status;
    std::string out;
    std::string diagnostic;
};

// Runs the dialogue with flags on the input data.
Run run(const std::uint8_t* data, std::size_t size, const Flags& flags) {
    // Descriptors 0 and 1 share their file offsets with these.
    static const int in_fd = memory_file_on(STDIN_FILENO, "parabel-stdin");
    static const int out_fd = memory_file_on(STDOUT_FILENO, "parabel-stdout");

    require(ftruncate(in_fd, 0) == 0 && ftruncate(out_fd, 0) == 0);
    require(pwrite(in_fd, data, size, 0) == static_cast<ssize_t>(size));
    require(lseek(in_fd, 0, SEEK_SET) == 0 && lseek(out_fd, 0, SEEK_SET) == 0);

    // The program's diagnostics go through stdio's stderr; glibc lets it be
    // pointed elsewhere. libFuzzer and the sanitizers keep the real fd 2.
    char* err_text = nullptr;
    std::size_t err_size = 0;
    FILE* err = open_memstream(&err_text, &err_size);
    require(err != nullptr);
    FILE* const real_stderr = stderr;
    stderr = err;
    Run result{run_dialogue(flags), {}, {}};
    stderr = real_stderr;
    require(std::fclose(err) == 0);
    result.diagnostic.assign(err_text, err_size);
    std::free(err_text);

    const off_t out_size = lseek(out_fd, 0, SEEK_END);
    require(out_size >= 0);
    result.out.assign(static_cast<std::size_t>(out_size), '\0');
    require(pread(out_fd, result.out.data(), result.out.size(), 0) == out_size);
    return result;
}

// The status and the diagnostic agree: 0 only after an answer "j" or "J" and
// without a word, 1 with a one-line diagnostic.
void require_status(const Run& r, std::string_view input) {
    require(r.status == 0 || r.status == 1);
    if (r.status == 0) {
        require(has_yes_line(input));
        require(r.diagnostic.empty());
    } else {
        require(r.diagnostic.starts_with("parabel: ") && r.diagnostic.ends_with('\n') &&
                count(r.diagnostic, "\n") == 1);
    }
}

}  // namespace

// Adds -entropic_scale_per_exec_time=1 before the given arguments, so that
// an explicit value on the command line still wins: inputs that run fast are
// picked for mutation up to 30 times as often as slow ones.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<char*> args;
    static char flag[] = "-entropic_scale_per_exec_time=1";
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, flag);
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const Run dialogue = run(data, size, Flags{});
    require_status(dialogue, input);
    const std::string& out = dialogue.out;
    const int status = dialogue.status;
    if (status == 0) require(out.ends_with(kQuestion));
    // Every pass starts with the title block; every report is followed by the
    // closing question; only the last pass may stop short of it, and only on
    // a failure.
    require(out.starts_with(kTitle));
    const std::size_t passes = count(out, kTitle);
    const std::size_t reports = count(out, kReportHead);
    const std::size_t questions = count(out, kQuestion);
    require(reports == questions);
    require(passes == questions || (status == 1 && passes == questions + 1));

    // The JSON batch: whole lines of printable ASCII, each an object of a
    // pass or of a failed one.
    Flags json;
    json.json = true;
    const Run batch = run(data, size, json);
    require_status(batch, input);
    require(batch.out.empty() || batch.out.ends_with('\n'));
    std::string_view lines = batch.out;
    while (!lines.empty()) {
        const std::string_view line = lines.substr(0, lines.find('\n'));
        require(line.starts_with("{\"a\":\"") || line.starts_with("{\"error\":\""));
        require(line.ends_with('}'));
        for (const char c : line) require(c >= ' ' && c <= '~');
        lines.remove_prefix(line.size() + 1);
    }
    return 0;
}
