// The terminal's size through the TIOCGWINSZ request.

#include "console/terminal_size.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// A positive whole number below 10000 in text, or 0.
int dimension(const char* text) {
    if (text == nullptr) return 0;
    int value = 0;
    const char* at = text;
    for (; *at >= '0' && *at <= '9' && value < 10000; ++at) value = value * 10 + (*at - '0');
    return *at == '\0' && at != text && value < 10000 ? value : 0;
}

}  // namespace

ScreenSize screen_of_pipe(const char* columns, const char* lines) {
    ScreenSize size;
    if (const int width = dimension(columns); width > 0) size.width = width;
    if (const int height = dimension(lines); height > 0) size.height = height;
    return size;
}

ScreenSize screen_size() {
    winsize size{};
    if (isatty(STDOUT_FILENO) && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 &&
        size.ws_row > 0) {
        return {size.ws_col, size.ws_row};
    }
    // The environment does not change while the program runs: read it once.
    static const ScreenSize pipe = screen_of_pipe(std::getenv("COLUMNS"), std::getenv("LINES"));
    return pipe;
}
