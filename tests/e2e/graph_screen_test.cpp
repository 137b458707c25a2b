// The picture at a real terminal: the whole pass on an 80 × 24 screen, and
// the terminal's size read anew at each pass.

#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "expected_texts.hpp"
#include "pty_program.hpp"

namespace {

PtyOptions graph_options(unsigned short columns, unsigned short rows) {
    PtyOptions o;
    o.env = {"TERM=xterm", "HOME=/nonexistent", "LC_ALL=C"};
    o.args = {"-g"};
    o.columns = columns;
    o.rows = rows;
    return o;
}

void answer(PtyProgram& p, const std::string& prompt, const std::string& keys) {
    wait_for(p, prompt);
    wait_for_key_reading(p);
    type(p, keys);
}

void enter(PtyProgram& p, const char* a, const char* b, const char* c) {
    answer(p, "a = ", std::string(a) + "\r");
    answer(p, "b = ", std::string(b) + "\r");
    answer(p, "c = ", std::string(c) + "\r");
}

// The screen's lines from the one starting with `first` (searched from
// `from`) to the closing question, and where that question ends.
std::vector<std::string> lines_from(const std::string& screen, const std::string& first,
                                    std::size_t& from) {
    std::vector<std::string> lines;
    std::size_t at = screen.find(first, from);
    const std::size_t end = screen.find(kQuestion, at);
    if (at == std::string::npos || end == std::string::npos) return lines;
    while (at <= end) {
        const std::size_t newline = screen.find('\n', at);
        lines.push_back(screen.substr(at, newline - at));
        at = newline + 1;
    }
    from = end + 1;
    return lines;
}

std::size_t columns_of(const std::string& line) {
    return static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char ch) {
        return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    }));
}

class GraphAtATerminal : public ::testing::Test {
protected:
    void TearDown() override { close_pty(program); }
    PtyProgram program;
};

// With -g alone at 80 × 24, everything from "Eigenschaften:" to the closing
// question is on the screen at once: the picture once took 19 rows, and the
// report scrolled away.
TEST_F(GraphAtATerminal, WholePassOnAnEightyByTwentyFourScreen) {
    program = start_in_pty(PARABEL_BINARY, graph_options(80, 24));
    enter(program, "2", "3", "-1");
    answer(program, kQuestion, "j\r");
    EXPECT_EQ(wait_exit(program), exited_with(0));
    std::size_t from = 0;
    const std::vector<std::string> pass =
        lines_from(render_screen(program.terminal), "Eigenschaften:", from);
    ASSERT_FALSE(pass.empty());
    EXPECT_LE(pass.size(), 24u);
    for (const std::string& line : pass) EXPECT_LE(columns_of(line), 80u) << line;
}

// The window narrows from 80 to 50 columns between two passes: the second
// picture is drawn for 50 (it was drawn for 80 once, and every row wrapped).
TEST_F(GraphAtATerminal, ReadsTheSizeAtEachPass) {
    program = start_in_pty(PARABEL_BINARY, graph_options(80, 24));
    enter(program, "2", "3", "-1");
    wait_for(program, kQuestion);
    wait_for_key_reading(program);
    const winsize narrow{30, 50, 0, 0};
    ASSERT_EQ(::ioctl(program.master, TIOCSWINSZ, &narrow), 0);
    type(program, "n\r");
    enter(program, "2", "3", "-1");
    answer(program, kQuestion, "j\r");
    EXPECT_EQ(wait_exit(program), exited_with(0));
    const std::string screen = render_screen(program.terminal);
    std::size_t from = 0;
    const std::vector<std::string> first = lines_from(screen, "Graph:", from);
    const std::vector<std::string> second = lines_from(screen, "Graph:", from);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    std::size_t widest_first = 0, widest_second = 0;
    for (const std::string& line : first) widest_first = std::max(widest_first, columns_of(line));
    for (const std::string& line : second)
        widest_second = std::max(widest_second, columns_of(line));
    EXPECT_GT(widest_first, 50u);
    EXPECT_LE(widest_second, 50u);
    EXPECT_LE(second.size(), 30u);
}

}  // namespace
