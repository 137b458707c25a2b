// The exact block, line for line, for each kind of function: two rational
// zeros, an irrational pair, a double zero, no zeros, a < 0, fractional a,
// a zero at 0, sx = 0, and coefficients far beyond a machine word.

#include "forms/text/exact_forms.hpp"

#include <gtest/gtest.h>

#include <string>

#include "entry.hpp"

namespace {

// Turns coefficient texts into the printed block of exact forms and compares it as a whole string,
// so a wrong digit, sign, space or line order fails. A Row pairs three coefficients with the lines
// expected for them. The test hands the coefficients of each row to block_for, which parses them
// and runs the printer, and puts the heading and the closing empty line around the expected lines
// itself. Rows share no state, as block_for builds its Function and Pass anew on each call.
struct Row {
    // Kept as text so that q can read them exactly: -7/3 and 2e-40 have no exact double. The
    // failure message prints them in the same spelling.
    const char *a, *b, *c;
    // A std::string, not a literal, because the rows with huge coefficients splice k40 into their
    // lines. Its last line carries its own newline, so the one added in the comparison makes an
    // empty line.
    std::string block;  // without the heading and the closing empty line
};

std::string block_for(const char* a_text, const char* b_text, const char* c_text) {
    const Function f{q(a_text), q(b_text), q(c_text)};
    // Handed to Pass but not part of the result: only what append_exact_forms writes is compared.
    // Declared before pass, so it is destroyed after it.
    std::string numbers;
    const Pass pass(f, numbers);
    // Starts empty because append_exact_forms adds to the string it is given; the returned text
    // therefore begins with the heading.
    std::string block;
    append_exact_forms(block, pass);
    return block;
}

// Digits followed by k40 stand for that number times 10^40. Where the leading digits already use
// up some places, substr drops as many zeros: -17/8 times 10^40 is -2125 and 37 zeros, hence
// substr(3), and 2/10^40 reduces to 1/5 and 39 zeros, hence substr(1). D is quadratic in the
// coefficients, so it takes k40 twice.
const std::string k40(40, '0');  // the zeros of 10^40

// Rules the rows fix together: x1 is the larger zero even when a < 0, where putting +√D first
// would give the smaller one (-1, 1, 2 has x1 = 2, though (-1 + 3)/(-2) is -1). The factored line
// appears only for rational zeros. The sign of a decides which end of the range is closed.
TEST(ExactForms, Golden) {
    // An expected row can be checked by hand. For 2, 5, -3 the vertex is at -5/4 with the value -3
    // - 25/8 = -49/8, D is 25 + 24 = 49, and the zeros are (-5 ± 7)/4. For -1, 0, 8 the root part
    // is √32/2 = 4√2/2 = 2√2.
    const Row rows[] = {
        {"2", "5", "-3",
         "Scheitelpunktform: f(x) = 2(x + 5/4)² - 49/8\n"
         "Diskriminante: D = b² - 4ac = 49\n"
         "Nullstellen: x1 = 1/2 x2 = -3\n"
         "Linearfaktorform: f(x) = 2(x - 1/2)(x + 3)\n"
         "Schnittpunkt mit der y-Achse: Sy( 0 | -3 )\n"
         "Wertebereich: W = [ -49/8 ; +∞ )\n"},
        {"2", "3", "-1",
         "Scheitelpunktform: f(x) = 2(x + 3/4)² - 17/8\n"
         "Diskriminante: D = b² - 4ac = 17\n"
         "Nullstellen: x = -3/4 ± √17/4\n"
         "Schnittpunkt mit der y-Achse: Sy( 0 | -1 )\n"
         "Wertebereich: W = [ -17/8 ; +∞ )\n"},
        // r with numerator and denominator, r an integer, and a square
        // factor in the radicand: 3√5/2, 2√2, 2√3/3.
        {"1", "-1", "-11",
         "Scheitelpunktform: f(x) = (x - 1/2)² - 45/4\n"
         "Diskriminante: D = b² - 4ac = 45\n"
         "Nullstellen: x = 1/2 ± 3√5/2\n"
         "Schnittpunkt mit der y-Achse: Sy( 0 | -11 )\n"
         "Wertebereich: W = [ -45/4 ; +∞ )\n"},
        {"-1", "0", "8",
         "Scheitelpunktform: f(x) = -x² + 8\n"
         "Diskriminante: D = b² - 4ac = 32\n"
         "Nullstellen: x = ±2√2\n"
         "Schnittpunkt mit der y-Achse: Sy( 0 | 8 )\n"
         "Wertebereich: W = ( -∞ ; 8 ]\n"},
        {"3", "-6", "-1",
         "Scheitelpunktform: f(x) = 3(x - 1)² - 4\n"
         "Diskriminante: D = b² - 4ac = 48\n"
         "Nullstellen: x = 1 ± 2√3/3\n"
         "Schnittpunkt mit der y-Achse: Sy( 0 | -1 )\n"
         "Wertebereich: W = [ -4 ; +∞ )\n"},
        {"1", "2", "1",
         "Scheitelpunktform: f(x) = (x + 1)²\n"
         "Diskriminante: D = b² - 4ac = 0\n"
         "Doppelte Nullstelle: x = -1\n"
         "Linearfaktorform: f(x) = (x + 1)²\n"
         "Schnittpunkt mit der y-Achse: Sy( 0 | 1 )\n"
         "Wertebereich: W = [ 0 ; +∞ )\n"},
        {"-1", "2", "-1",
         "Scheitelpunktform: f(x) = -(x - 1)²\n"
         "Diskriminante: D = b² - 4ac = 0\n"
         "Doppelte Nullstelle: x = 1\n"
         "Linearfaktorform: f(x) = -(x - 1)²\n"
         "Schnittpunkt mit der y-Achse: Sy( 0 | -1 )\n"
         "Wertebereich: W = ( -∞ ; 0 ]\n"},
        {"-7/3", "0", "0",
         "Scheitelpunktform: f(x) = -7/3·x²\n"
         "Diskriminante: D = b² - 4ac = 0\n"
         "Doppelte Nullstelle: x = 0\n"
         "Linearfaktorform: f(x) = -7/3·x²\n"
         "Schnittpunkt mit der y-Achse: Sy( 0 | 0 )\n"
         "Wertebereich: W = ( -∞ ; 0 ]\n"},
        {"1", "0", "1",
         "Scheitelpunktform: f(x) = x² + 1\n"
         "Diskriminante: D = b² - 4ac = -4\n"
         "Nullstellen: keine reellen (D < 0)\n"
         "Schnittpunkt mit der y-Achse: Sy( 0 | 1 )\n"
         "Wertebereich: W = [ 1 ; +∞ )\n"},
        {"-1", "1", "2",
         "Scheitelpunktform: f(x) = -(x - 1/2)² + 9/4\n"
         "Diskriminante: D = b² - 4ac = 9\n"
         "Nullstellen: x1 = 2 x2 = -1\n"
         "Linearfaktorform: f(x) = -(x - 2)(x + 1)\n"
         "Schnittpunkt mit der y-Achse: Sy( 0 | 2 )\n"
         "Wertebereich: W = ( -∞ ; 9/4 ]\n"},
        {"1/2", "-3", "5/2",
         "Scheitelpunktform: f(x) = 1/2·(x - 3)² - 2\n"
         "Diskriminante: D = b² - 4ac = 4\n"
         "Nullstellen: x1 = 5 x2 = 1\n"
         "Linearfaktorform: f(x) = 1/2·(x - 5)(x - 1)\n"
         "Schnittpunkt mit der y-Achse: Sy( 0 | 5/2 )\n"
         "Wertebereich: W = [ -2 ; +∞ )\n"},
        // A zero at 0 gives the factor x, written first; on either side of
        // the other zero.
        {"3", "-1", "0",
         "Scheitelpunktform: f(x) = 3(x - 1/6)² - 1/12\n"
         "Diskriminante: D = b² - 4ac = 1\n"
         "Nullstellen: x1 = 1/3 x2 = 0\n"
         "Linearfaktorform: f(x) = 3x(x - 1/3)\n"
         "Schnittpunkt mit der y-Achse: Sy( 0 | 0 )\n"
         "Wertebereich: W = [ -1/12 ; +∞ )\n"},
        {"-1/2", "-2", "0",
         "Scheitelpunktform: f(x) = -1/2·(x + 2)² + 2\n"
         "Diskriminante: D = b² - 4ac = 4\n"
         "Nullstellen: x1 = 0 x2 = -4\n"
         "Linearfaktorform: f(x) = -1/2·x(x + 4)\n"
         "Schnittpunkt mit der y-Achse: Sy( 0 | 0 )\n"
         "Wertebereich: W = ( -∞ ; 2 ]\n"},
        {"1", "0", "-4",
         "Scheitelpunktform: f(x) = x² - 4\n"
         "Diskriminante: D = b² - 4ac = 16\n"
         "Nullstellen: x1 = 2 x2 = -2\n"
         "Linearfaktorform: f(x) = (x - 2)(x + 2)\n"
         "Schnittpunkt mit der y-Achse: Sy( 0 | -4 )\n"
         "Wertebereich: W = [ -4 ; +∞ )\n"},
        {"1", "0", "-2",
         "Scheitelpunktform: f(x) = x² - 2\n"
         "Diskriminante: D = b² - 4ac = 8\n"
         "Nullstellen: x = ±√2\n"
         "Schnittpunkt mit der y-Achse: Sy( 0 | -2 )\n"
         "Wertebereich: W = [ -2 ; +∞ )\n"},
        // c = −2^−65: D = 2^−63, whose denominator is one past a machine word.
        {"1", "0", "-1/36893488147419103232",
         "Scheitelpunktform: f(x) = x² - 1/36893488147419103232\n"
         "Diskriminante: D = b² - 4ac = 1/9223372036854775808\n"
         "Nullstellen: x = ±√2/8589934592\n"
         "Schnittpunkt mit der y-Achse: Sy( 0 | -1/36893488147419103232 )\n"
         "Wertebereich: W = [ -1/36893488147419103232 ; +∞ )\n"},
        // 2, 3, -1 and 2, 5, -3 times 10^40 (same zeros), and divided by it.
        {"2e40", "3e40", "-1e40",
         "Scheitelpunktform: f(x) = 2" + k40 + "(x + 3/4)² - 2125" + k40.substr(3) +
             "\n"
             "Diskriminante: D = b² - 4ac = 17" +
             k40 + k40 +
             "\n"
             "Nullstellen: x = -3/4 ± √17/4\n"
             "Schnittpunkt mit der y-Achse: Sy( 0 | -1" +
             k40 +
             " )\n"
             "Wertebereich: W = [ -2125" +
             k40.substr(3) + " ; +∞ )\n"},
        {"2e-40", "5e-40", "-3e-40",
         "Scheitelpunktform: f(x) = 1/5" + k40.substr(1) + "·(x + 5/4)² - 49/8" + k40 +
             "\n"
             "Diskriminante: D = b² - 4ac = 49/1" +
             k40 + k40 +
             "\n"
             "Nullstellen: x1 = 1/2 x2 = -3\n"
             "Linearfaktorform: f(x) = 1/5" +
             k40.substr(1) +
             "·(x - 1/2)(x + 3)\n"
             "Schnittpunkt mit der y-Achse: Sy( 0 | -3/1" +
             k40 +
             " )\n"
             "Wertebereich: W = [ -49/8" +
             k40 + " ; +∞ )\n"},
    };
    for (const Row& row : rows) {
        // EXPECT rather than ASSERT, so one wrong row does not hide those after it. All rows fail
        // at this same line, so the coefficients in the message tell which one it was.
        EXPECT_EQ(block_for(row.a, row.b, row.c), "Exakte Formen:\n" + row.block + "\n")
            << "a = " << row.a << ", b = " << row.b << ", c = " << row.c;
    }
}

}  // namespace
