// Writes the table of decimal digits that parse_rational reads, from the
// system's ICU, when the program is built: the first code point of every
// run of ten digits 0 to 9 of one script, in rising order, as C++ list
// items. Unicode assigns decimal digits only in such runs. The program then
// needs no ICU library when it runs, and the browser build reads the same
// table.

#include <unicode/uchar.h>

#include <cstdio>

int main() {
    std::printf("// Generated from ICU %s (Unicode %s) by digit_table_gen.\n", U_ICU_VERSION,
                U_UNICODE_VERSION);
    int runs = 0;
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        if (u_charType(c) != U_DECIMAL_DIGIT_NUMBER || u_charDigitValue(c) != 0) continue;
        for (int d = 1; d < 10; ++d) {
            if (u_charType(c + d) != U_DECIMAL_DIGIT_NUMBER || u_charDigitValue(c + d) != d) {
                std::fprintf(stderr, "digit_table_gen: U+%04X starts no run of ten digits\n",
                             static_cast<unsigned>(c));
                return 1;
            }
        }
        std::printf("0x%04X,\n", static_cast<unsigned>(c));
        ++runs;
    }
    return runs > 0 ? 0 : 1;
}
