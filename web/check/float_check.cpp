// The forms of float_to_chars for the doubles web-check chooses, built twice:
// natively, where std::to_chars writes them, as a filter from standard input
// (a double's bits in hexadecimal a line) to standard output; and with the
// page's web/float_digits.cpp as a function for node. The two must agree.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "forms/text/float_digits.hpp"

namespace {

// The shortest, the scientific and the fixed forms with 0, 2 and 6
// decimals, parted by spaces.
std::string forms(double x) {
    std::string line;
    char text[400];
    const auto add = [&](FloatForm form, int decimals) {
        const auto result = float_to_chars(text, text + sizeof text, x, form, decimals);
        if (!line.empty()) line += ' ';
        line.append(text, result.ptr);
    };
    add(FloatForm::shortest, 0);
    add(FloatForm::scientific, 0);
    for (const int decimals : {0, 2, 6}) add(FloatForm::fixed, decimals);
    return line;
}

}  // namespace

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// The forms of x in out, which has room for 2000 bytes.
extern "C" EMSCRIPTEN_KEEPALIVE void float_forms(double x, char* out) {
    const std::string line = forms(x);
    line.copy(out, line.size());
    out[line.size()] = '\0';
}
#else
int main() {
    char line[64];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        const auto bits = static_cast<std::uint64_t>(std::strtoull(line, nullptr, 16));
        std::printf("%s\n", forms(std::bit_cast<double>(bits)).c_str());
    }
    return 0;
}
#endif
