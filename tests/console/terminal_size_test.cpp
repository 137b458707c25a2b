// The picture's screen where standard output is no terminal.

#include "console/terminal_size.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(TerminalSize, PipeIs72ColumnsWithoutBound) {
    const ScreenSize plain = screen_of_pipe(nullptr, nullptr);
    EXPECT_EQ(plain.width, 72);
    EXPECT_GE(plain.height, 1000);
}

TEST(TerminalSize, PipeTakesColumnsAndLinesWhenTheyAreNumbers) {
    struct Row {
        const char* columns;
        const char* lines;
        int width, height;  // height 0: unbounded
    };
    // Each variable falls back on its own: "12x" gives 72 columns and "-3" no height bound. 9999
    // is still taken, while 99999 counts as no number, yet the "1" beside it holds.
    const Row rows[] = {
        {"100", "30", 100, 30},  {"40", nullptr, 40, 0},
        {nullptr, "15", 72, 15}, {"", "", 72, 0},
        {"0", "0", 72, 0},       {"12x", "-3", 72, 0},
        {"99999", "1", 72, 1},   {"9999", "9999", 9999, 9999},
    };
    for (const Row& row : rows) {
        // A std::string can't be built from a null pointer, so an unset variable is shown as
        // "null".
        SCOPED_TRACE(std::string(row.columns ? row.columns : "null") + " " +
                     (row.lines ? row.lines : "null"));
        const ScreenSize size = screen_of_pipe(row.columns, row.lines);
        EXPECT_EQ(size.width, row.width);
        // A 0 in the row is only a marker; any height from 1000 up passes as unbounded.
        if (row.height == 0) {
            EXPECT_GE(size.height, 1000);
        } else {
            EXPECT_EQ(size.height, row.height);
        }
    }
}

}  // namespace
