// The terminal's size through the TIOCGWINSZ request.

#include "console/terminal_size.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

int graph_width() {
    int width = 72;
    winsize size{};
    if (isatty(STDOUT_FILENO) && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        width = size.ws_col;
    }
    return std::clamp(width, 40, 200);
}
