// The picture's width where standard output is no terminal.

#include "console/terminal_size.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(TerminalSize, WidthOfAPipe) {
    if (isatty(STDOUT_FILENO)) GTEST_SKIP() << "standard output is a terminal";
    EXPECT_EQ(graph_width(), 72);
}

}  // namespace
