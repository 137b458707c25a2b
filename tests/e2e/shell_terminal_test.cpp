// The program started from a shell at a pseudo-terminal, as a user starts
// it: a diagnostic after a prompt that has no line end yet, and a stop with
// Ctrl-Z and fg in the middle of a line.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "expected_texts.hpp"
#include "pty_program.hpp"

namespace {

constexpr const char* kShell = "/bin/sh";

// A shell with a plain prompt, no start-up files of anyone's, and job
// control, as it has at a terminal.
PtyOptions shell_options() {
    PtyOptions o;
    o.env = {"TERM=xterm", "HOME=/nonexistent", "LC_ALL=C", "PS1=$ ", "ENV="};
    return o;
}

// The screen's lines, split at line feeds.
std::vector<std::string> lines_of(const std::string& screen) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= screen.size()) {
        const std::size_t end = screen.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(screen.substr(start));
            break;
        }
        lines.push_back(screen.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class ShellTerminal : public ::testing::Test {
protected:
    void TearDown() override { close_pty(program); }
    PtyProgram program;
};

// Runs command in the shell and then leaves it; returns the screen.
std::string screen_after(PtyProgram& p, const std::string& command) {
    wait_for(p, "$ ");
    type(p, command + "; exit\r");
    // The shell leaves with the program's status.
    EXPECT_EQ(wait_exit(p), exited_with(1));
    return render_screen(p.terminal);
}

// Standard output and standard error on the same terminal, and the input
// ends after a prompt: the diagnostic starts a line of its own. The slip:
// "a = parabel: ..." on one line, or an empty line where a line ended already.
TEST_F(ShellTerminal, DiagnosticAfterAnOpenPromptStartsItsOwnLine) {
    const std::string binary = PARABEL_BINARY;
    const struct {
        const char* name;
        std::string command;
        std::string screen_end;
    } rows[] = {
        {"empty input at a", binary + " < /dev/null",
         kTitle + "a = \nparabel: Eingabe endet vor dem Koeffizienten a\n"},
        {"a file without the final answer", "printf '2\\n3\\n-1\\n' | " + binary,
         kTitle + "a = b = c = " + kReport2_3_m1 + kQuestion +
             "\nparabel: Eingabe endet vor der Antwort auf „Programm beenden?“\n"},
        {"a value out of range", "printf '1e309\\n0\\n0\\n' | " + binary,
         kTitle + "a = b = c = \nparabel: Der Koeffizient a übersteigt die größte Zahl, mit der "
                  "parabel rechnen kann (etwa 1,8·10^308)\n"},
        // A JSON batch writes no prompts: nothing is left open.
        {"a JSON batch", "printf '2\\n3\\n' | " + binary + " --json",
         "parabel: Eingabe endet vor dem Koeffizienten c\n"},
        // Operands: no prompt, so no line is left open.
        {"operands out of range", "printf '' | " + binary + " 1e309 0 0",
         "parabel: Der Koeffizient a übersteigt die größte Zahl, mit der parabel rechnen kann "
         "(etwa 1,8·10^308)\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        program = start_in_pty(kShell, shell_options());
        const std::string screen = screen_after(program, row.command);
        const std::string start = "$ " + row.command + "; exit\n";
        EXPECT_EQ(screen, start + row.screen_end);
        close_pty(program);
    }
}

// With standard output on a pipe, the line feed would not help the terminal
// and would change nothing on the pipe: standard output stays byte for byte,
// and the diagnostic comes alone.
TEST_F(ShellTerminal, OutputOnAPipeStaysByteForByte) {
    char dir[] = "/tmp/parabel_shell_XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    const std::string script = std::string(dir) + "/run";
    {
        std::ofstream file(script);
        file << "#!/bin/sh\nexec " << PARABEL_BINARY << " < /dev/null\n";
    }
    ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    PtyOptions options = shell_options();
    options.stdout_to_pipe = true;
    program = start_in_pty(script.c_str(), options);
    const ProcessEnd end = wait_exit(program);
    std::remove(script.c_str());
    ::rmdir(dir);
    EXPECT_EQ(end, exited_with(1));
    EXPECT_EQ(program.piped, kTitle + "a = ");
    EXPECT_EQ(program.terminal, "parabel: Eingabe endet vor dem Koeffizienten a\r\n");
}

// Ctrl-Z in the middle of an entry, then fg: the prompt and what was typed
// come back on the fresh line below the shell's, and typing goes on there.
TEST_F(ShellTerminal, PromptAndLineComeBackAfterAStop) {
    program = start_in_pty(kShell, shell_options());
    wait_for(program, "$ ");
    type(program, std::string(PARABEL_BINARY) + "\r");
    wait_for(program, "a = ");
    wait_for_key_reading(program);
    type(program, "12");
    wait_for(program, "12");
    type(program, "\x1a");  // Ctrl-Z
    wait_for(program, "Stopped");
    wait_for(program, "$ ");
    type(program, "fg\r");
    wait_for(program, "fg");
    // The prompt and the typed part are drawn again before more keys come.
    wait_for(program, "a = 12");
    wait_for_key_reading(program);
    type(program, "3\r");
    wait_for(program, "b = ");
    wait_for_key_reading(program);
    type(program, "4\r");
    wait_for(program, "c = ");
    wait_for_key_reading(program);
    type(program, "5\r");
    wait_for(program, kQuestion);
    wait_for_key_reading(program);
    type(program, "j\r");
    wait_for(program, "$ ");
    type(program, "exit\r");
    EXPECT_TRUE(wait_exit(program).exited);

    const std::vector<std::string> lines = lines_of(render_screen(program.terminal));
    std::size_t fg = 0;
    while (fg < lines.size() && lines[fg] != "$ fg") ++fg;
    ASSERT_LT(fg + 4, lines.size()) << render_screen(program.terminal);
    EXPECT_EQ(lines[fg + 1], PARABEL_BINARY);  // the shell names the job
    EXPECT_EQ(lines[fg + 2], "a = 123");
    EXPECT_EQ(lines[fg + 3], "b = 4");
    EXPECT_EQ(lines[fg + 4], "c = 5");
}

// A stop that comes while the editor is still busy with keys, drawing the
// line rather than waiting for the next key: a paste, then Ctrl-Z a moment
// later. After fg the prompt must come back all the same. The slip: the stop
// noticed only when it breaks off a waiting read, so that the program then
// waits for a key with nothing drawn. The moment of the stop varies with the
// machine's speed, so it comes after several pauses, each twice.
TEST_F(ShellTerminal, PromptComesBackAfterAStopDuringAPaste) {
    const std::string paste(300, '1');
    for (const int pause_us : {250, 500, 1000, 2000, 250, 500, 1000, 2000}) {
        SCOPED_TRACE("Ctrl-Z " + std::to_string(pause_us) + " µs after the paste");
        program = start_in_pty(kShell, shell_options());
        wait_for(program, "$ ");
        type(program, std::string(PARABEL_BINARY) + "\r");
        wait_for(program, "a = ");
        wait_for_key_reading(program);
        type(program, paste);
        std::this_thread::sleep_for(std::chrono::microseconds(pause_us));
        type(program, "\x1a");  // Ctrl-Z
        wait_for(program, "Stopped");
        wait_for(program, "$ ");
        type(program, "fg\r");
        wait_for(program, "fg");
        wait_for(program, "a = ");
        wait_for_key_reading(program);
        // Ctrl-U clears what of the paste was read before the stop.
        type(program,
             "\x15"
             "2\r");
        wait_for(program, "b = ");
        type(program, "3\r");
        wait_for(program, "c = ");
        type(program, "-1\r");
        wait_for(program, kQuestion);
        type(program, "j\r");
        wait_for(program, "$ ");
        type(program, "exit\r");
        EXPECT_TRUE(wait_exit(program).exited);
        close_pty(program);
    }
}

}  // namespace
