// The worked solution: golden blocks for each method and case, and the
// property that every line of it is true, checked exactly on thousands of
// random functions (rechenweg_check.hpp).

#include "forms/worked/rechenweg.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "entry.hpp"
#include "rechenweg_check.hpp"

namespace {

// Runs one function through the worked solution and hands back the finished text, which the tests
// below compare whole or search for single lines. The coefficients come as strings so that a row
// can hold 1/3 or 1e-400 exactly, values that a double would round or lose. The solution object
// that append_rechenweg takes is dropped here; a test that needs the expression trees themselves
// calls worked_solution instead, as EveryLineIsTrue does.
std::string block_for(const char* a, const char* b, const char* c, ZeroMethod method) {
    const Function f{q(a), q(b), q(c)};
    std::string numbers;
    const Pass pass(f, numbers);
    std::string block;
    WorkedSolution solution;
    append_rechenweg(block, pass, method, solution);
    return block;
}

// One row: a function, the formula asked for, and the complete block expected. The block is
// compared to its last byte, so the three-space indent, the UTF-8 signs and the empty line that
// closes the block are all part of the expectation.
struct Golden {
    const char *a, *b, *c;
    ZeroMethod method;
    const char* block;
};

// Pins wording, layout and the choice of path, which the exact check of the values cannot judge.
// The method given is a wish: with c = 0 the expected block factors out x and with b = 0 it takes
// the root, whichever formula the row asks for. A deliberate change of a sentence in the solution
// therefore has to be repeated in each row that shows it.
TEST(Rechenweg, Golden) {
    // The blocks also fix the order of the zeros: x₁ is the larger one, while L lists them
    // ascending. With a < 0 in the abc formula this swaps the branches. For -x² + 3x - 1 the
    // denominator is -2, so x₁ takes the minus sign, (-3 - √5)/(-2) ≈ 2,62, and x₂ the plus sign,
    // about 0,382. A row with a perfect square skips the completion of the square and goes
    // straight to the binomial formula.
    const Golden rows[] = {
        // two rational zeros
        {"2", "5", "-3", ZeroMethod::pq,
         R"(Rechenweg:
1. Scheitelpunkt durch quadratische Ergänzung:
   Die Hälfte von 2,5 ist 1,25.
   Ergänzt wird (1,25)² - (1,25)².
   f(x) = 2x² + 5x - 3
        = 2(x² + 2,5x) - 3
        = 2(x² + 2,5x + (1,25)² - (1,25)²) - 3
        = 2((x + 1,25)² - (1,25)²) - 3
        = 2(x + 1,25)² - 2·(1,25)² - 3
        = 2(x + 1,25)² - 6,125
   S( -1,25 | -6,125 )
2. Nullstellen mit der pq-Formel:
   2x² + 5x - 3 = 0  | : 2
   x² + 2,5x - 1,5 = 0
   p = 2,5, q = -1,5
   Radikand = (p/2)² - q = (1,25)² + 1,5 = 25/16 + 1,5
            = 49/16
   Der Radikand ist positiv: zwei Nullstellen.
   x₁,₂ = -p/2 ± √((p/2)² - q)
        = -1,25 ± √(49/16)
        = -1,25 ± 1,75
   x₁ = -1,25 + 1,75 = 0,5
   x₂ = -1,25 - 1,75 = -3
   L = {-3; 0,5}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = -1,25
   Wegen a = 2 > 0 ist die Parabel nach oben geöffnet.
   Wegen |a| > 1 ist sie gestreckt.
   Ihr Scheitelpunkt ist darum ihr tiefster Punkt:
   f fällt für x < -1,25 und steigt für x > -1,25.
   Schnittpunkt mit der y-Achse: f(0) = c = -3
   Sy( 0 | -3 )

)"},
        {"2", "5", "-3", ZeroMethod::abc,
         R"(Rechenweg:
1. Scheitelpunkt durch quadratische Ergänzung:
   Die Hälfte von 2,5 ist 1,25.
   Ergänzt wird (1,25)² - (1,25)².
   f(x) = 2x² + 5x - 3
        = 2(x² + 2,5x) - 3
        = 2(x² + 2,5x + (1,25)² - (1,25)²) - 3
        = 2((x + 1,25)² - (1,25)²) - 3
        = 2(x + 1,25)² - 2·(1,25)² - 3
        = 2(x + 1,25)² - 6,125
   S( -1,25 | -6,125 )
2. Nullstellen mit der abc-Formel:
   2x² + 5x - 3 = 0
   a = 2, b = 5, c = -3
   D = b² - 4ac = 5² - 4·2·(-3) = 25 + 24 = 49
   D ist positiv: zwei Nullstellen.
   x₁,₂ = (-b ± √(b² - 4ac)) / (2a)
        = (-b ± √D) / (2a)
        = (-5 ± √49) / (2·2)
        = (-5 ± √49)/4
        = (-5 ± 7)/4
   x₁ = (-5 + 7)/4 = 0,5
   x₂ = (-5 - 7)/4 = -3
   L = {-3; 0,5}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = -1,25
   Wegen a = 2 > 0 ist die Parabel nach oben geöffnet.
   Wegen |a| > 1 ist sie gestreckt.
   Ihr Scheitelpunkt ist darum ihr tiefster Punkt:
   f fällt für x < -1,25 und steigt für x > -1,25.
   Schnittpunkt mit der y-Achse: f(0) = c = -3
   Sy( 0 | -3 )

)"},
        // an irrational pair
        {"2", "3", "-1", ZeroMethod::pq,
         R"(Rechenweg:
1. Scheitelpunkt durch quadratische Ergänzung:
   Die Hälfte von 1,5 ist 0,75.
   Ergänzt wird (0,75)² - (0,75)².
   f(x) = 2x² + 3x - 1
        = 2(x² + 1,5x) - 1
        = 2(x² + 1,5x + (0,75)² - (0,75)²) - 1
        = 2((x + 0,75)² - (0,75)²) - 1
        = 2(x + 0,75)² - 2·(0,75)² - 1
        = 2(x + 0,75)² - 2,125
   S( -0,75 | -2,125 )
2. Nullstellen mit der pq-Formel:
   2x² + 3x - 1 = 0  | : 2
   x² + 1,5x - 0,5 = 0
   p = 1,5, q = -0,5
   Radikand = (p/2)² - q = (0,75)² + 0,5 = 9/16 + 0,5
            = 17/16
   Der Radikand ist positiv: zwei Nullstellen.
   x₁,₂ = -p/2 ± √((p/2)² - q)
        = -0,75 ± √(17/16)
        = (-3 ± √17)/4
   x₁ = (-3 + √17)/4 ≈ 0,281
   x₂ = (-3 - √17)/4 ≈ -1,78
   L = {(-3 - √17)/4; (-3 + √17)/4}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = -0,75
   Wegen a = 2 > 0 ist die Parabel nach oben geöffnet.
   Wegen |a| > 1 ist sie gestreckt.
   Ihr Scheitelpunkt ist darum ihr tiefster Punkt:
   f fällt für x < -0,75 und steigt für x > -0,75.
   Schnittpunkt mit der y-Achse: f(0) = c = -1
   Sy( 0 | -1 )

)"},
        {"2", "3", "-1", ZeroMethod::abc,
         R"(Rechenweg:
1. Scheitelpunkt durch quadratische Ergänzung:
   Die Hälfte von 1,5 ist 0,75.
   Ergänzt wird (0,75)² - (0,75)².
   f(x) = 2x² + 3x - 1
        = 2(x² + 1,5x) - 1
        = 2(x² + 1,5x + (0,75)² - (0,75)²) - 1
        = 2((x + 0,75)² - (0,75)²) - 1
        = 2(x + 0,75)² - 2·(0,75)² - 1
        = 2(x + 0,75)² - 2,125
   S( -0,75 | -2,125 )
2. Nullstellen mit der abc-Formel:
   2x² + 3x - 1 = 0
   a = 2, b = 3, c = -1
   D = b² - 4ac = 3² - 4·2·(-1) = 9 + 8 = 17
   D ist positiv: zwei Nullstellen.
   x₁,₂ = (-b ± √(b² - 4ac)) / (2a)
        = (-b ± √D) / (2a)
        = (-3 ± √17) / (2·2)
        = (-3 ± √17)/4
   x₁ = (-3 + √17)/4 ≈ 0,281
   x₂ = (-3 - √17)/4 ≈ -1,78
   L = {(-3 - √17)/4; (-3 + √17)/4}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = -0,75
   Wegen a = 2 > 0 ist die Parabel nach oben geöffnet.
   Wegen |a| > 1 ist sie gestreckt.
   Ihr Scheitelpunkt ist darum ihr tiefster Punkt:
   f fällt für x < -0,75 und steigt für x > -0,75.
   Schnittpunkt mit der y-Achse: f(0) = c = -1
   Sy( 0 | -1 )

)"},
        // a double zero, a = 1
        {"1", "2", "1", ZeroMethod::pq,
         R"(Rechenweg:
1. Scheitelpunkt mit der binomischen Formel:
   f(x) = x² + 2x + 1
        = (x + 1)²
   S( -1 | 0 )
2. Nullstellen mit der pq-Formel:
   x² + 2x + 1 = 0
   p = 2, q = 1
   Radikand = (p/2)² - q = 1² - 1 = 1 - 1 = 0
   Der Radikand ist 0: eine doppelte Nullstelle.
   x₁,₂ = -p/2 ± √((p/2)² - q)
        = -1 ± √0
        = -1
   x₁ = x₂ = -1
   L = {-1}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = -1
   Wegen a = 1 > 0 ist die Parabel nach oben geöffnet.
   Wegen |a| = 1 ist sie weder gestreckt noch gestaucht.
   Ihr Scheitelpunkt ist darum ihr tiefster Punkt:
   f fällt für x < -1 und steigt für x > -1.
   Schnittpunkt mit der y-Achse: f(0) = c = 1
   Sy( 0 | 1 )

)"},
        {"4", "4", "1", ZeroMethod::abc,
         R"(Rechenweg:
1. Scheitelpunkt mit der binomischen Formel:
   f(x) = 4x² + 4x + 1
        = 4(x² + x + 0,25)
        = 4(x + 0,5)²
   S( -0,5 | 0 )
2. Nullstellen mit der abc-Formel:
   4x² + 4x + 1 = 0
   a = 4, b = 4, c = 1
   D = b² - 4ac = 4² - 4·4·1 = 16 - 16 = 0
   D ist 0: eine doppelte Nullstelle.
   x₁,₂ = (-b ± √(b² - 4ac)) / (2a)
        = (-b ± √D) / (2a)
        = (-4 ± √0) / (2·4)
        = (-4 ± √0)/8
        = -0,5
   x₁ = x₂ = -0,5
   L = {-0,5}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = -0,5
   Wegen a = 4 > 0 ist die Parabel nach oben geöffnet.
   Wegen |a| > 1 ist sie gestreckt.
   Ihr Scheitelpunkt ist darum ihr tiefster Punkt:
   f fällt für x < -0,5 und steigt für x > -0,5.
   Schnittpunkt mit der y-Achse: f(0) = c = 1
   Sy( 0 | 1 )

)"},
        // no zeros
        {"1", "1", "1", ZeroMethod::pq,
         R"(Rechenweg:
1. Scheitelpunkt durch quadratische Ergänzung:
   Die Hälfte von 1 ist 0,5.
   Ergänzt wird (0,5)² - (0,5)².
   f(x) = x² + x + 1
        = x² + x + (0,5)² - (0,5)² + 1
        = (x + 0,5)² - (0,5)² + 1
        = (x + 0,5)² + 0,75
   S( -0,5 | 0,75 )
2. Nullstellen mit der pq-Formel:
   x² + x + 1 = 0
   p = 1, q = 1
   Radikand = (p/2)² - q = (0,5)² - 1 = 0,25 - 1 = -0,75
   Der Radikand ist negativ: keine reelle Nullstelle.
   L = { }
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = -0,5
   Wegen a = 1 > 0 ist die Parabel nach oben geöffnet.
   Wegen |a| = 1 ist sie weder gestreckt noch gestaucht.
   Ihr Scheitelpunkt ist darum ihr tiefster Punkt:
   f fällt für x < -0,5 und steigt für x > -0,5.
   Schnittpunkt mit der y-Achse: f(0) = c = 1
   Sy( 0 | 1 )

)"},
        {"1", "1", "1", ZeroMethod::abc,
         R"(Rechenweg:
1. Scheitelpunkt durch quadratische Ergänzung:
   Die Hälfte von 1 ist 0,5.
   Ergänzt wird (0,5)² - (0,5)².
   f(x) = x² + x + 1
        = x² + x + (0,5)² - (0,5)² + 1
        = (x + 0,5)² - (0,5)² + 1
        = (x + 0,5)² + 0,75
   S( -0,5 | 0,75 )
2. Nullstellen mit der abc-Formel:
   x² + x + 1 = 0
   a = 1, b = 1, c = 1
   D = b² - 4ac = 1² - 4·1·1 = 1 - 4 = -3
   D ist negativ: keine reelle Nullstelle.
   L = { }
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = -0,5
   Wegen a = 1 > 0 ist die Parabel nach oben geöffnet.
   Wegen |a| = 1 ist sie weder gestreckt noch gestaucht.
   Ihr Scheitelpunkt ist darum ihr tiefster Punkt:
   f fällt für x < -0,5 und steigt für x > -0,5.
   Schnittpunkt mit der y-Achse: f(0) = c = 1
   Sy( 0 | 1 )

)"},
        // c = 0: x factored out, whatever the method
        {"2", "3", "0", ZeroMethod::abc,
         R"(Rechenweg:
1. Scheitelpunkt durch quadratische Ergänzung:
   Die Hälfte von 1,5 ist 0,75.
   Ergänzt wird (0,75)² - (0,75)².
   f(x) = 2x² + 3x
        = 2(x² + 1,5x)
        = 2(x² + 1,5x + (0,75)² - (0,75)²)
        = 2((x + 0,75)² - (0,75)²)
        = 2(x + 0,75)² - 2·(0,75)²
        = 2(x + 0,75)² - 1,125
   S( -0,75 | -1,125 )
2. Nullstellen durch Ausklammern von x:
   2x² + 3x = 0
   x(2x + 3) = 0
   Satz vom Nullprodukt: x = 0 oder 2x + 3 = 0
   2x + 3 = 0  | - 3
   2x = -3  | : 2
   x = -1,5
   x₁ = 0
   x₂ = -1,5
   (im Bericht: xn1 = 0, xn2 = -1,5)
   L = {-1,5; 0}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = -0,75
   Wegen a = 2 > 0 ist die Parabel nach oben geöffnet.
   Wegen |a| > 1 ist sie gestreckt.
   Ihr Scheitelpunkt ist darum ihr tiefster Punkt:
   f fällt für x < -0,75 und steigt für x > -0,75.
   Schnittpunkt mit der y-Achse: f(0) = c = 0
   Sy( 0 | 0 )

)"},
        // b = 0: the root, with zeros and without, and b = c = 0
        {"2", "0", "-1", ZeroMethod::pq,
         R"(Rechenweg:
1. Scheitelpunkt (mit b = 0 ist f schon in Scheitelpunktform):
   f(x) = 2x² - 1
   S( 0 | -1 )
2. Nullstellen durch Wurzelziehen:
   2x² - 1 = 0  | + 1
   2x² = 1  | : 2
   x² = 0,5
   x₁,₂ = ±√(0,5) = ±0,5√2
   x₁ = 0,5√2 ≈ 0,707
   x₂ = -0,5√2 ≈ -0,707
   L = {-0,5√2; 0,5√2}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = 0
   Wegen a = 2 > 0 ist die Parabel nach oben geöffnet.
   Wegen |a| > 1 ist sie gestreckt.
   Ihr Scheitelpunkt ist darum ihr tiefster Punkt:
   f fällt für x < 0 und steigt für x > 0.
   Schnittpunkt mit der y-Achse: f(0) = c = -1
   Sy( 0 | -1 )

)"},
        {"1", "0", "1", ZeroMethod::abc,
         R"(Rechenweg:
1. Scheitelpunkt (mit b = 0 ist f schon in Scheitelpunktform):
   f(x) = x² + 1
   S( 0 | 1 )
2. Nullstellen durch Wurzelziehen:
   x² + 1 = 0  | - 1
   x² = -1
   Ein Quadrat ist nie negativ: keine reelle Nullstelle.
   L = { }
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = 0
   Wegen a = 1 > 0 ist die Parabel nach oben geöffnet.
   Wegen |a| = 1 ist sie weder gestreckt noch gestaucht.
   Ihr Scheitelpunkt ist darum ihr tiefster Punkt:
   f fällt für x < 0 und steigt für x > 0.
   Schnittpunkt mit der y-Achse: f(0) = c = 1
   Sy( 0 | 1 )

)"},
        {"3", "0", "0", ZeroMethod::pq,
         R"(Rechenweg:
1. Scheitelpunkt (mit b = 0 ist f schon in Scheitelpunktform):
   f(x) = 3x²
   S( 0 | 0 )
2. Nullstellen durch Wurzelziehen:
   3x² = 0  | : 3
   x² = 0
   x = 0  (doppelte Nullstelle)
   L = {0}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = 0
   Wegen a = 3 > 0 ist die Parabel nach oben geöffnet.
   Wegen |a| > 1 ist sie gestreckt.
   Ihr Scheitelpunkt ist darum ihr tiefster Punkt:
   f fällt für x < 0 und steigt für x > 0.
   Schnittpunkt mit der y-Achse: f(0) = c = 0
   Sy( 0 | 0 )

)"},
        // a = 1: nothing to factor out or divide
        {"1", "-1", "-11", ZeroMethod::pq,
         R"(Rechenweg:
1. Scheitelpunkt durch quadratische Ergänzung:
   Die Hälfte von 1 ist 0,5.
   Ergänzt wird (0,5)² - (0,5)².
   f(x) = x² - x - 11
        = x² - x + (0,5)² - (0,5)² - 11
        = (x - 0,5)² - (0,5)² - 11
        = (x - 0,5)² - 11,25
   S( 0,5 | -11,25 )
2. Nullstellen mit der pq-Formel:
   x² - x - 11 = 0
   p = -1, q = -11
   Radikand = (p/2)² - q = (-0,5)² + 11 = 0,25 + 11
            = 11,25
   Der Radikand ist positiv: zwei Nullstellen.
   x₁,₂ = -p/2 ± √((p/2)² - q)
        = 0,5 ± √(11,25)
        = (1 ± 3√5)/2
   x₁ = (1 + 3√5)/2 ≈ 3,85
   x₂ = (1 - 3√5)/2 ≈ -2,85
   L = {(1 - 3√5)/2; (1 + 3√5)/2}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = 0,5
   Wegen a = 1 > 0 ist die Parabel nach oben geöffnet.
   Wegen |a| = 1 ist sie weder gestreckt noch gestaucht.
   Ihr Scheitelpunkt ist darum ihr tiefster Punkt:
   f fällt für x < 0,5 und steigt für x > 0,5.
   Schnittpunkt mit der y-Achse: f(0) = c = -11
   Sy( 0 | -11 )

)"},
        // a < 0
        {"-2", "-5", "3", ZeroMethod::pq,
         R"(Rechenweg:
1. Scheitelpunkt durch quadratische Ergänzung:
   Die Hälfte von 2,5 ist 1,25.
   Ergänzt wird (1,25)² - (1,25)².
   f(x) = -2x² - 5x + 3
        = -2(x² + 2,5x) + 3
        = -2(x² + 2,5x + (1,25)² - (1,25)²) + 3
        = -2((x + 1,25)² - (1,25)²) + 3
        = -2(x + 1,25)² + 2·(1,25)² + 3
        = -2(x + 1,25)² + 6,125
   S( -1,25 | 6,125 )
2. Nullstellen mit der pq-Formel:
   -2x² - 5x + 3 = 0  | : (-2)
   x² + 2,5x - 1,5 = 0
   p = 2,5, q = -1,5
   Radikand = (p/2)² - q = (1,25)² + 1,5 = 25/16 + 1,5
            = 49/16
   Der Radikand ist positiv: zwei Nullstellen.
   x₁,₂ = -p/2 ± √((p/2)² - q)
        = -1,25 ± √(49/16)
        = -1,25 ± 1,75
   x₁ = -1,25 + 1,75 = 0,5
   x₂ = -1,25 - 1,75 = -3
   L = {-3; 0,5}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = -1,25
   Wegen a = -2 < 0 ist die Parabel nach unten geöffnet.
   Wegen |a| > 1 ist sie gestreckt.
   Ihr Scheitelpunkt ist darum ihr höchster Punkt:
   f steigt für x < -1,25 und fällt für x > -1,25.
   Schnittpunkt mit der y-Achse: f(0) = c = 3
   Sy( 0 | 3 )

)"},
        {"-1", "3", "-1", ZeroMethod::abc,
         R"(Rechenweg:
1. Scheitelpunkt durch quadratische Ergänzung:
   Die Hälfte von 3 ist 1,5.
   Ergänzt wird (1,5)² - (1,5)².
   f(x) = -x² + 3x - 1
        = -(x² - 3x) - 1
        = -(x² - 3x + (1,5)² - (1,5)²) - 1
        = -((x - 1,5)² - (1,5)²) - 1
        = -(x - 1,5)² + (1,5)² - 1
        = -(x - 1,5)² + 1,25
   S( 1,5 | 1,25 )
2. Nullstellen mit der abc-Formel:
   -x² + 3x - 1 = 0
   a = -1, b = 3, c = -1
   D = b² - 4ac = 3² - 4·(-1)·(-1) = 9 - 4 = 5
   D ist positiv: zwei Nullstellen.
   x₁,₂ = (-b ± √(b² - 4ac)) / (2a)
        = (-b ± √D) / (2a)
        = (-3 ± √5) / (2·(-1))
        = (-3 ± √5) / (-2)
   x₁ = (-3 - √5) / (-2) = (3 + √5)/2 ≈ 2,62
   x₂ = (-3 + √5) / (-2) = (3 - √5)/2 ≈ 0,382
   L = {(3 - √5)/2; (3 + √5)/2}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = 1,5
   Wegen a = -1 < 0 ist die Parabel nach unten geöffnet.
   Wegen |a| = 1 ist sie weder gestreckt noch gestaucht.
   Ihr Scheitelpunkt ist darum ihr höchster Punkt:
   f steigt für x < 1,5 und fällt für x > 1,5.
   Schnittpunkt mit der y-Achse: f(0) = c = -1
   Sy( 0 | -1 )

)"},
        // a fractional
        {"1/2", "-3", "5/2", ZeroMethod::pq,
         R"(Rechenweg:
1. Scheitelpunkt durch quadratische Ergänzung:
   Die Hälfte von 6 ist 3.
   Ergänzt wird 3² - 3².
   f(x) = 0,5x² - 3x + 2,5
        = 0,5(x² - 6x) + 2,5
        = 0,5(x² - 6x + 3² - 3²) + 2,5
        = 0,5((x - 3)² - 3²) + 2,5
        = 0,5(x - 3)² - 0,5·3² + 2,5
        = 0,5(x - 3)² - 2
   S( 3 | -2 )
2. Nullstellen mit der pq-Formel:
   0,5x² - 3x + 2,5 = 0  | · 2
   x² - 6x + 5 = 0
   p = -6, q = 5
   Radikand = (p/2)² - q = (-3)² - 5 = 9 - 5 = 4
   Der Radikand ist positiv: zwei Nullstellen.
   x₁,₂ = -p/2 ± √((p/2)² - q)
        = 3 ± √4
        = 3 ± 2
   x₁ = 3 + 2 = 5
   x₂ = 3 - 2 = 1
   L = {1; 5}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = 3
   Wegen a = 0,5 > 0 ist die Parabel nach oben geöffnet.
   Wegen |a| < 1 ist sie gestaucht.
   Ihr Scheitelpunkt ist darum ihr tiefster Punkt:
   f fällt für x < 3 und steigt für x > 3.
   Schnittpunkt mit der y-Achse: f(0) = c = 2,5
   Sy( 0 | 2,5 )

)"},
        {"-1/3", "1", "-3/4", ZeroMethod::abc,
         R"(Rechenweg:
1. Scheitelpunkt mit der binomischen Formel:
   f(x) = -1/3·x² + x - 0,75
        = -1/3·(x² - 3x + 2,25)
        = -1/3·(x - 1,5)²
   S( 1,5 | 0 )
2. Nullstellen mit der abc-Formel:
   -1/3·x² + x - 0,75 = 0
   a = -1/3, b = 1, c = -0,75
   D = b² - 4ac = 1² - 4·(-1/3)·(-0,75) = 1 - 1 = 0
   D ist 0: eine doppelte Nullstelle.
   x₁,₂ = (-b ± √(b² - 4ac)) / (2a)
        = (-b ± √D) / (2a)
        = (-1 ± √0) / (2·(-1/3))
        = (-1 ± √0) / (-2/3)
        = 1,5
   x₁ = x₂ = 1,5
   L = {1,5}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = 1,5
   Wegen a = -1/3 < 0 ist die Parabel nach unten geöffnet.
   Wegen |a| < 1 ist sie gestaucht.
   Ihr Scheitelpunkt ist darum ihr höchster Punkt:
   f steigt für x < 1,5 und fällt für x > 1,5.
   Schnittpunkt mit der y-Achse: f(0) = c = -0,75
   Sy( 0 | -0,75 )

)"},
        // the report's double of the exact zero 0 is off
        // a < 0 with rational zeros by the abc formula: ±3, never ±(-3),
        // and each zero by its own branch over 2a = -2
        {"-1", "1", "2", ZeroMethod::abc,
         R"(Rechenweg:
1. Scheitelpunkt durch quadratische Ergänzung:
   Die Hälfte von 1 ist 0,5.
   Ergänzt wird (0,5)² - (0,5)².
   f(x) = -x² + x + 2
        = -(x² - x) + 2
        = -(x² - x + (0,5)² - (0,5)²) + 2
        = -((x - 0,5)² - (0,5)²) + 2
        = -(x - 0,5)² + (0,5)² + 2
        = -(x - 0,5)² + 2,25
   S( 0,5 | 2,25 )
2. Nullstellen mit der abc-Formel:
   -x² + x + 2 = 0
   a = -1, b = 1, c = 2
   D = b² - 4ac = 1² - 4·(-1)·2 = 1 + 8 = 9
   D ist positiv: zwei Nullstellen.
   x₁,₂ = (-b ± √(b² - 4ac)) / (2a)
        = (-b ± √D) / (2a)
        = (-1 ± √9) / (2·(-1))
        = (-1 ± √9) / (-2)
        = (-1 ± 3) / (-2)
   x₁ = (-1 - 3) / (-2) = 2
   x₂ = (-1 + 3) / (-2) = -1
   L = {-1; 2}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = 0,5
   Wegen a = -1 < 0 ist die Parabel nach unten geöffnet.
   Wegen |a| = 1 ist sie weder gestreckt noch gestaucht.
   Ihr Scheitelpunkt ist darum ihr höchster Punkt:
   f steigt für x < 0,5 und fällt für x > 0,5.
   Schnittpunkt mit der y-Achse: f(0) = c = 2
   Sy( 0 | 2 )

)"},
        {"-0.5", "2", "6", ZeroMethod::abc,
         R"(Rechenweg:
1. Scheitelpunkt durch quadratische Ergänzung:
   Die Hälfte von 4 ist 2.
   Ergänzt wird 2² - 2².
   f(x) = -0,5x² + 2x + 6
        = -0,5(x² - 4x) + 6
        = -0,5(x² - 4x + 2² - 2²) + 6
        = -0,5((x - 2)² - 2²) + 6
        = -0,5(x - 2)² + 0,5·2² + 6
        = -0,5(x - 2)² + 8
   S( 2 | 8 )
2. Nullstellen mit der abc-Formel:
   -0,5x² + 2x + 6 = 0
   a = -0,5, b = 2, c = 6
   D = b² - 4ac = 2² - 4·(-0,5)·6 = 4 + 12 = 16
   D ist positiv: zwei Nullstellen.
   x₁,₂ = (-b ± √(b² - 4ac)) / (2a)
        = (-b ± √D) / (2a)
        = (-2 ± √16) / (2·(-0,5))
        = (-2 ± √16) / (-1)
        = (-2 ± 4) / (-1)
   x₁ = (-2 - 4) / (-1) = 6
   x₂ = (-2 + 4) / (-1) = -2
   L = {-2; 6}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = 2
   Wegen a = -0,5 < 0 ist die Parabel nach unten geöffnet.
   Wegen |a| < 1 ist sie gestaucht.
   Ihr Scheitelpunkt ist darum ihr höchster Punkt:
   f steigt für x < 2 und fällt für x > 2.
   Schnittpunkt mit der y-Achse: f(0) = c = 6
   Sy( 0 | 6 )

)"},
        // no zeros: the radicand is judged before any root is written
        {"-2", "4", "-5", ZeroMethod::pq,
         R"(Rechenweg:
1. Scheitelpunkt durch quadratische Ergänzung:
   Die Hälfte von 2 ist 1.
   Ergänzt wird 1² - 1².
   f(x) = -2x² + 4x - 5
        = -2(x² - 2x) - 5
        = -2(x² - 2x + 1² - 1²) - 5
        = -2((x - 1)² - 1²) - 5
        = -2(x - 1)² + 2·1² - 5
        = -2(x - 1)² - 3
   S( 1 | -3 )
2. Nullstellen mit der pq-Formel:
   -2x² + 4x - 5 = 0  | : (-2)
   x² - 2x + 2,5 = 0
   p = -2, q = 2,5
   Radikand = (p/2)² - q = (-1)² - 2,5 = 1 - 2,5 = -1,5
   Der Radikand ist negativ: keine reelle Nullstelle.
   L = { }
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = 1
   Wegen a = -2 < 0 ist die Parabel nach unten geöffnet.
   Wegen |a| > 1 ist sie gestreckt.
   Ihr Scheitelpunkt ist darum ihr höchster Punkt:
   f steigt für x < 1 und fällt für x > 1.
   Schnittpunkt mit der y-Achse: f(0) = c = -5
   Sy( 0 | -5 )

)"},
        // irrational zeros with their decimals; a perfect square
        {"-1", "-6", "1", ZeroMethod::pq,
         R"(Rechenweg:
1. Scheitelpunkt durch quadratische Ergänzung:
   Die Hälfte von 6 ist 3.
   Ergänzt wird 3² - 3².
   f(x) = -x² - 6x + 1
        = -(x² + 6x) + 1
        = -(x² + 6x + 3² - 3²) + 1
        = -((x + 3)² - 3²) + 1
        = -(x + 3)² + 3² + 1
        = -(x + 3)² + 10
   S( -3 | 10 )
2. Nullstellen mit der pq-Formel:
   -x² - 6x + 1 = 0  | : (-1)
   x² + 6x - 1 = 0
   p = 6, q = -1
   Radikand = (p/2)² - q = 3² + 1 = 9 + 1 = 10
   Der Radikand ist positiv: zwei Nullstellen.
   x₁,₂ = -p/2 ± √((p/2)² - q)
        = -3 ± √10
   x₁ = -3 + √10 ≈ 0,162
   x₂ = -3 - √10 ≈ -6,16
   L = {-3 - √10; -3 + √10}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = -3
   Wegen a = -1 < 0 ist die Parabel nach unten geöffnet.
   Wegen |a| = 1 ist sie weder gestreckt noch gestaucht.
   Ihr Scheitelpunkt ist darum ihr höchster Punkt:
   f steigt für x < -3 und fällt für x > -3.
   Schnittpunkt mit der y-Achse: f(0) = c = 1
   Sy( 0 | 1 )

)"},
        {"1", "-6", "9", ZeroMethod::pq,
         R"(Rechenweg:
1. Scheitelpunkt mit der binomischen Formel:
   f(x) = x² - 6x + 9
        = (x - 3)²
   S( 3 | 0 )
2. Nullstellen mit der pq-Formel:
   x² - 6x + 9 = 0
   p = -6, q = 9
   Radikand = (p/2)² - q = (-3)² - 9 = 9 - 9 = 0
   Der Radikand ist 0: eine doppelte Nullstelle.
   x₁,₂ = -p/2 ± √((p/2)² - q)
        = 3 ± √0
        = 3
   x₁ = x₂ = 3
   L = {3}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = 3
   Wegen a = 1 > 0 ist die Parabel nach oben geöffnet.
   Wegen |a| = 1 ist sie weder gestreckt noch gestaucht.
   Ihr Scheitelpunkt ist darum ihr tiefster Punkt:
   f fällt für x < 3 und steigt für x > 3.
   Schnittpunkt mit der y-Achse: f(0) = c = 9
   Sy( 0 | 9 )

)"},
        {"-10", "40", "-40", ZeroMethod::abc,
         R"(Rechenweg:
1. Scheitelpunkt mit der binomischen Formel:
   f(x) = -10x² + 40x - 40
        = -10(x² - 4x + 4)
        = -10(x - 2)²
   S( 2 | 0 )
2. Nullstellen mit der abc-Formel:
   -10x² + 40x - 40 = 0
   a = -10, b = 40, c = -40
   D = b² - 4ac = 40² - 4·(-10)·(-40) = 1600 - 1600 = 0
   D ist 0: eine doppelte Nullstelle.
   x₁,₂ = (-b ± √(b² - 4ac)) / (2a)
        = (-b ± √D) / (2a)
        = (-40 ± √0) / (2·(-10))
        = (-40 ± √0) / (-20)
        = 2
   x₁ = x₂ = 2
   L = {2}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = 2
   Wegen a = -10 < 0 ist die Parabel nach unten geöffnet.
   Wegen |a| > 1 ist sie gestreckt.
   Ihr Scheitelpunkt ist darum ihr höchster Punkt:
   f steigt für x < 2 und fällt für x > 2.
   Schnittpunkt mit der y-Achse: f(0) = c = -40
   Sy( 0 | -40 )

)"},
        // the report's monotony read the other way
        {"1e-400", "0", "0", ZeroMethod::pq,
         R"(Rechenweg:
1. Scheitelpunkt (mit b = 0 ist f schon in Scheitelpunktform):
   f(x) = 1/10000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000·x²
   S( 0 | 0 )
2. Nullstellen durch Wurzelziehen:
   1/10000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000·x² = 0  | · 10000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000
   x² = 0
   x = 0  (doppelte Nullstelle)
   L = {0}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = 0
   Wegen a = 1/10000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000 > 0 ist die Parabel nach oben geöffnet.
   Wegen |a| < 1 ist sie gestaucht.
   Ihr Scheitelpunkt ist darum ihr tiefster Punkt:
   f fällt für x < 0 und steigt für x > 0.
   Der Bericht rundet a hier auf 0
   und nennt die Monotonie darum umgekehrt.
   Schnittpunkt mit der y-Achse: f(0) = c = 0
   Sy( 0 | 0 )

)"},
        {"49", "1", "0", ZeroMethod::pq,
         R"(Rechenweg:
1. Scheitelpunkt durch quadratische Ergänzung:
   Die Hälfte von 1/49 ist 1/98.
   Ergänzt wird (1/98)² - (1/98)².
   f(x) = 49x² + x
        = 49(x² + 1/49·x)
        = 49(x² + 1/49·x + (1/98)² - (1/98)²)
        = 49((x + 1/98)² - (1/98)²)
        = 49(x + 1/98)² - 49·(1/98)²
        = 49(x + 1/98)² - 1/196
   S( -1/98 | -1/196 )
2. Nullstellen durch Ausklammern von x:
   49x² + x = 0
   x(49x + 1) = 0
   Satz vom Nullprodukt: x = 0 oder 49x + 1 = 0
   49x + 1 = 0  | - 1
   49x = -1  | : 49
   x = -1/49
   x₁ = 0
   x₂ = -1/49 ≈ -0,0204
   (im Bericht: xn1 = 0, xn2 ≈ -0,0204)
   Der Bericht rechnet gerundet und nennt xn1 ≈ 1,73·10⁻¹⁸ statt 0.
   L = {-1/49; 0}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = -1/98
   Wegen a = 49 > 0 ist die Parabel nach oben geöffnet.
   Wegen |a| > 1 ist sie gestreckt.
   Ihr Scheitelpunkt ist darum ihr tiefster Punkt:
   f fällt für x < -1/98 und steigt für x > -1/98.
   Schnittpunkt mit der y-Achse: f(0) = c = 0
   Sy( 0 | 0 )

)"},
        // huge coefficients: a side that passes column 80 starts a line of its own
        {"2e20", "3e20", "-1e20", ZeroMethod::abc,
         R"(Rechenweg:
1. Scheitelpunkt durch quadratische Ergänzung:
   Die Hälfte von 1,5 ist 0,75.
   Ergänzt wird (0,75)² - (0,75)².
   f(x) = 200000000000000000000x² + 300000000000000000000x - 100000000000000000000
        = 200000000000000000000(x² + 1,5x) - 100000000000000000000
        = 200000000000000000000(x² + 1,5x + (0,75)² - (0,75)²) - 100000000000000000000
        = 200000000000000000000((x + 0,75)² - (0,75)²) - 100000000000000000000
        = 200000000000000000000(x + 0,75)² - 200000000000000000000·(0,75)² - 100000000000000000000
        = 200000000000000000000(x + 0,75)² - 212500000000000000000
   S( -0,75 | -212500000000000000000 )
2. Nullstellen mit der abc-Formel:
   200000000000000000000x² + 300000000000000000000x - 100000000000000000000 = 0
   a = 200000000000000000000, b = 300000000000000000000, c = -100000000000000000000
   D = b² - 4ac
     = 300000000000000000000² - 4·200000000000000000000·(-100000000000000000000)
     = 90000000000000000000000000000000000000000 + 80000000000000000000000000000000000000000
     = 170000000000000000000000000000000000000000
   D ist positiv: zwei Nullstellen.
   x₁,₂ = (-b ± √(b² - 4ac)) / (2a)
        = (-b ± √D) / (2a)
        = (-300000000000000000000 ± √170000000000000000000000000000000000000000) / (2·200000000000000000000)
        = (-300000000000000000000 ± √170000000000000000000000000000000000000000)/400000000000000000000
   x₁ = (-300000000000000000000 + √170000000000000000000000000000000000000000)/400000000000000000000
      = (-3 + √17)/4 ≈ 0,281
   x₂ = (-300000000000000000000 - √170000000000000000000000000000000000000000)/400000000000000000000
      = (-3 - √17)/4 ≈ -1,78
   L = {(-3 - √17)/4; (-3 + √17)/4}
3. Symmetrie, Form und Monotonie:
   Symmetrieachse: x = -0,75
   Wegen a = 200000000000000000000 > 0 ist die Parabel nach oben geöffnet.
   Wegen |a| > 1 ist sie gestreckt.
   Ihr Scheitelpunkt ist darum ihr tiefster Punkt:
   f fällt für x < -0,75 und steigt für x > -0,75.
   Schnittpunkt mit der y-Achse: f(0) = c
                                      = -100000000000000000000
   Sy( 0 | -100000000000000000000 )

)"},
    };
    // The rows are independent of each other, and EXPECT_EQ does not stop the loop, so one run
    // reports each block that differs. After a change of wording this shows its whole extent at
    // once.
    for (const Golden& row : rows) {
        // The string is compared with the literal by content, not by address. The message names
        // only the coefficients; where a row appears for both formulas, the heading of section 2
        // in the printed difference tells which of them failed.
        EXPECT_EQ(block_for(row.a, row.b, row.c, row.method), row.block)
            << "a = " << row.a << ", b = " << row.b << ", c = " << row.c;
    }
}

// Five worked solutions as German help pages publish them: the block
// reaches each of their intermediate forms (squares left as powers, as the
// block writes them) and their vertex.
// A line of several sides keeps within 56 columns: the side that would
// pass them goes on a line of its own, under the first "="; a solution set
// of two long roots puts the second under the first. At 56 columns a line
// stays whole, at 57 it breaks, and an equation keeps its "= 0". The slips:
// the bound off by one, the closing brace not counted, the break under the
// wrong column.
TEST(Rechenweg, LongLinesBreakUnderTheirFirstSide) {
    // The rows sit on both sides of the bound. The Radikand line that ends in -117 is 56 columns
    // wide and stays whole. The next one is 50 columns up to 14/3, and " = -2/3" would make it 57,
    // so that side moves down, its "=" in column 13 like the first. The solution set would be 56
    // columns without its closing brace and 57 with it, so it breaks, and the second root starts
    // in column 9 under the first.
    const struct {
        // The first radicand shows how the widths arise: a = 1/6 and b = -2 give p = -12, so p/2 =
        // -6, and 25,5 divided by 1/6 gives q = 153. Changing a coefficient changes the number of
        // digits and so moves the row away from the bound it is meant to test.
        const char *a, *b, *c;
        ZeroMethod method;
        // Consecutive lines of the block, without their line ends. Two entries state that the
        // break falls exactly between them, one entry that there is no break.
        std::vector<std::string> lines;
    } rows[] = {
        {"1/6",
         "-2",
         "25.5",
         ZeroMethod::pq,
         {"   Radikand = (p/2)² - q = (-6)² - 153 = 36 - 153 = -117"}},
        {"6",
         "-24",
         "28",
         ZeroMethod::pq,
         {"   Radikand = (p/2)² - q = (-2)² - 14/3 = 4 - 14/3", "            = -2/3"}},
        {"37/19",
         "36",
         "3.1",
         ZeroMethod::pq,
         {"   L = {(-3420 - √11478470)/370;", "        (-3420 + √11478470)/370}"}},
        {"2e20",
         "3e20",
         "-1e20",
         ZeroMethod::abc,
         {"   200000000000000000000x² + 300000000000000000000x - 100000000000000000000 = 0"}},
    };
    for (const auto& row : rows) {
        // The first operand has to be a std::string, since two plain character pointers cannot be
        // added.
        SCOPED_TRACE(std::string(row.a) + " " + row.b + " " + row.c);
        const std::string block = block_for(row.a, row.b, row.c, row.method);
        std::string expected;
        // Each line gets its "\n" before the search. That makes the lines adjacent in the block
        // and pins their ends: if the -2/3 stayed on the line of 14/3, the text "14/3" followed by
        // a line end would not be found there, and a side moved down too early fails in the same
        // way.
        for (const std::string& line : row.lines) expected += line + "\n";
        EXPECT_NE(block.find(expected), std::string::npos) << block;
    }
}

// Looks for single forms inside the block instead of comparing it whole, so this test stays valid
// when sentences around the forms change. The forms belong to section 1, the vertex, which does
// not depend on the formula for the zeros; each must therefore turn up under both methods.
TEST(Rechenweg, ReachesTheFormsOfPublishedSolutions) {
    // The forms are searched one by one, so their order in this list is not checked against their
    // order in the block.
    struct Published {
        const char *a, *b, *c;
        std::vector<std::string> forms;
    };
    // Each vertex can be followed by hand. For 0,5x² + 2x - 2 the bracket holds x² + 4x, half of 4
    // is 2, and -2 - 0,5·2² = -4 gives S( -2 | -4 ). The two rows with a = -10 differ only in c:
    // -39 + 10·2² = 1 leaves a remainder and needs the completed square, while -40 + 40 = 0 makes
    // a perfect square, so that row expects the binomial form without the added 2² - 2².
    const Published solutions[] = {
        {"0.5",
         "2",
         "-2",
         {"= 0,5(x² + 4x + 2² - 2²) - 2\n", "= 0,5((x + 2)² - 2²) - 2\n", "= 0,5(x + 2)² - 4\n",
          "S( -2 | -4 )"}},
        {"0.5", "4", "-5", {"= 0,5((x + 4)² - 4²) - 5\n", "S( -4 | -13 )"}},
        {"-10", "40", "-39", {"= -10((x - 2)² - 2²) - 39\n", "S( 2 | 1 )"}},
        {"-10", "40", "-40", {"= -10(x² - 4x + 4)\n", "= -10(x - 2)²\n", "S( 2 | 0 )"}},
        {"2", "-8", "10", {"= 2((x - 2)² - 2²) + 10\n", "S( 2 | 2 )"}},
    };
    for (const Published& solution : solutions) {
        // Both formulas are tried although the forms come before the zeros: a solution that let
        // the method leak into section 1 would pass with one of them and fail with the other.
        for (const ZeroMethod method : {ZeroMethod::pq, ZeroMethod::abc}) {
            const std::string block = block_for(solution.a, solution.b, solution.c, method);
            // Most forms carry the "= " before them and the line end after them, so a side with a
            // further term behind it does not count. "= 0,5(x + 2)² - 4" must close its line; the
            // vertex strings have no line end and match wherever they stand.
            for (const std::string& form : solution.forms)
                EXPECT_NE(block.find(form), std::string::npos) << form << " in\n" << block;
        }
    }
}

// The report decides its monotony on the double of a: for 1e-400 that is 0
// and it reads the other way round; the solution says so, and only then.
TEST(Rechenweg, SaysWhenTheReportsMonotonyIsReversed) {
    // Both lines with their indent and line ends, as one string: the remark must stand unbroken
    // and in this wording. The search for its absence further down uses a shorter piece on
    // purpose.
    const std::string sentence =
        "   Der Bericht rundet a hier auf 0\n"
        "   und nennt die Monotonie darum umgekehrt.\n";
    // 1e-400 lies below the smallest positive double, about 4,9e-324, so its double is 0. The
    // exact coefficient stays positive, and this is where the report and the solution part ways.
    const std::string tiny = block_for("1e-400", "0", "0", ZeroMethod::pq);
    EXPECT_NE(tiny.find(sentence), std::string::npos);
    // The remark comes on top of the right statement and does not replace it: a > 0 means falling
    // before the vertex and rising after it, and the solution has to say so even though the report
    // says the opposite.
    EXPECT_NE(tiny.find("   f fällt für x < 0 und steigt für x > 0.\n"), std::string::npos);
    // Three ways of having no remark. 1e-300 and -1e-300 are tiny but still have a double other
    // than 0, and 2 is an everyday value. -1e-400 does round to 0, yet the reading the report then
    // falls back on is the one that suits a negative a, so nothing is reversed. A test for a
    // double of 0 without a look at the exact sign would fail on this value.
    for (const char* a : {"1e-300", "-1e-400", "-1e-300", "2"}) {
        // Searching a short piece without indent or line end makes the absence strict: a remark
        // with a changed second line or another indent would still be noticed.
        EXPECT_EQ(block_for(a, "0", "0", ZeroMethod::pq).find("rundet a hier auf 0"),
                  std::string::npos)
            << a;
    }
}

// The sentence on a zero whose double is off appears only where a pupil
// could see it: where the report's double and the exact zero differ in the
// three significant digits the block shows, or the exact zero is 0 and the
// double is not. Never for everyday functions whose doubles are a few units
// in the last place off, nor for those near the old 2^-50 bound.
TEST(Rechenweg, SaysWhichZerosTheReportGetsWrong) {
    // One expectation for each row, so a function with two wrong zeros takes two rows with the
    // same coefficients. The text starts at the name of the zero and runs to the full stop, which
    // ties the report's value and the exact one together.
    struct Row {
        const char *a, *b, *c;
        const char* named;  // the sentence's end, or nullptr for none
    };
    // The row with 1e-200 can be followed by hand. Half of p is 5e-201, and the radicand is
    // 2,5e-401 + 1e-400 = 1,25e-400, whose root is about 1,118e-200. The exact zeros are therefore
    // about 6,18e-201 and -1,62e-200. An irrational zero is quoted with "statt ≈", one that its
    // decimal gives exactly, such as -1·10⁻⁸, with "statt" alone.
    const Row rows[] = {
        {"49", "1", "0", "xn1 ≈ 1,73·10⁻¹⁸ statt 0."},
        // x1 = -1e-8 exactly; the report's m + s loses most of its digits.
        {"1", "100000000.00000001", "1", "xn1 ≈ -1,49·10⁻⁸ statt -1·10⁻⁸."},
        // The radicand's double underflows to 0: the report gives sx twice,
        // -5e-201, for zeros of opposite signs.
        {"1", "1e-200", "-1e-400", "xn1 ≈ -5·10⁻²⁰¹ statt ≈ 6,18·10⁻²⁰¹."},
        {"1", "1e-200", "-1e-400", "xn2 ≈ -5·10⁻²⁰¹ statt ≈ -1,62·10⁻²⁰⁰."},
        {"2", "3", "-1", nullptr},
        {"1", "0", "-2", nullptr},
        {"1/3", "-1/7", "-5", nullptr},
        {"1", "2", "1", nullptr},
        {"-1", "-6", "1", nullptr},
        {"-999/1000", "-397/4", "9727/25", nullptr},
        {"3845", "-9970", "349", nullptr},
        {"927", "409", "281/50", nullptr},
        {"-141/5", "256/7", "9049/1000", nullptr},
        {"-1719/5", "-93", "7397/10000", nullptr},
        {"2", "-11/5", "0", nullptr},
        {"-8", "8", "0", nullptr},
    };
    for (const Row& row : rows) {
        // The pq formula stands for both here, as the sentence compares the report's doubles with
        // the exact zeros and not with the steps of a formula.
        const std::string block = block_for(row.a, row.b, row.c, ZeroMethod::pq);
        // The beginning that these sentences share, whichever zero they name. Finding it nowhere
        // rules out a remark on x₁ as well as one on x₂, which a search for one particular value
        // could not do.
        const std::size_t at = block.find("Der Bericht rechnet gerundet und nennt ");
        // The null pointer has to be sorted out before the other branch, which joins named to a
        // std::string; doing that with a null pointer is undefined behaviour.
        if (row.named == nullptr) {
            EXPECT_EQ(at, std::string::npos) << row.a << " " << row.b << " " << row.c;
        } else {
            // With the line end attached, the exact value must close the sentence: an expected "≈
            // 6,18·10⁻²⁰¹." does not match a text that goes on. The search covers the whole block
            // and not the place found above, because the second of two sentences lies behind the
            // first.
            EXPECT_NE(block.find(std::string("nennt ") + row.named + "\n"), std::string::npos)
                << block;
        }
    }
}

// A random rational n/d with |n| ≤ size and 1 ≤ d ≤ denominators.
Rational random_rational(std::mt19937_64& rng, int size, int denominators) {
    // The denominator starts at 1, so the division below is never by 0. The numerator may be 0,
    // and a caller that needs a value other than 0 has to draw again, as the test does for a.
    std::uniform_int_distribution<int> n(-size, size), d(1, denominators);
    // The quotient is a Rational, so 2/4 and 1/2 are the same number. Values with small
    // denominators come up more often than others, which is welcome here: whole numbers and equal
    // coefficients are the cases where the solution changes its form.
    return Rational(n(rng)) / Rational(d(rng));
}

// Display columns of a UTF-8 line: its code points.
std::size_t columns(const std::string& line) {
    // In UTF-8 the second and later bytes of a character have the form 10xxxxxx, and the mask 0xC0
    // leaves 0x80 for exactly those. Counting the remaining bytes counts characters: "x₁" has four
    // bytes, one for x and three for ₁, and gives 2. The size of the string would make lines with
    // √, ² or ± seem too long.
    return static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char ch) {
        return (static_cast<unsigned char>(ch) & 0xC0U) != 0x80U;
    }));
}

// Every line of the solution is true, for both methods, on random functions
// of every case: zeros built in (rational, double), b or c or both 0, a = ±1,
// and plain random coefficients. Everyday lines stay within 80 columns.
TEST(Rechenweg, EveryLineIsTrue) {
    // A fixed seed makes a failing round come back in the next run. The way
    // uniform_int_distribution turns the engine's output into numbers is left to the library, so
    // the same round may hold another function with a different standard library.
    std::mt19937_64 rng(20261215);
    // check_solution divides by f at these points, so none may be a zero of f. The denominators
    // 101, 103 and 107 are primes. Scaled to whole numbers, the functions below have a leading
    // coefficient made of small factors only, and the denominator of a rational zero must divide
    // it, so no point can be a zero. Three points are also enough to tell two polynomials of
    // degree two or less apart: if they agree at all three, they are equal.
    const std::vector<mpq_class> trial_x = {mpq_class(7, 101), mpq_class(-50, 103),
                                            mpq_class(1000, 107)};
    // The remainder by 6 deals the rounds out evenly, 500 for each value; 4 and 5 share the
    // default branch, so plain random coefficients get 1000. With both methods in each round, 6000
    // solutions are checked.
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Rational a, b, c;
        // With a = 0 there is no parabola, and the checks divide by a and by 2a. A numerator of 0
        // comes up in about one draw of 25, so drawing again is part of the normal course.
        do {
            a = random_rational(rng, 12, 6);
        } while (a == 0);
        switch (round % 6) {
            case 0: {  // rational zeros r1, r2 (maybe one double zero)
                const Rational r1 = random_rational(rng, 9, 4);
                // Of the rounds that come here, 0, 6, 12 and so on, every second one repeats r1.
                // Two independent draws would seldom be equal, and the double zero would hardly be
                // tested.
                const Rational r2 = round % 12 == 0 ? r1 : random_rational(rng, 9, 4);
                // Multiplying out a(x - r1)(x - r2) gives these coefficients. With a = 2, r1 = 1/2
                // and r2 = -3 this is b = -2·(-5/2) = 5 and c = 2·(1/2)·(-3) = -3, the first
                // golden function. The discriminant is a²(r1 - r2)², the square of a rational, so
                // no root remains in the zeros, and it is 0 exactly when r1 = r2.
                b = -a * (r1 + r2);
                c = a * r1 * r2;
                break;
            }
            case 1:
                // Without the linear term the zeros are ±√(-c/a). The signs of a and c are drawn
                // independently, so this branch meets two zeros as well as none, and sometimes c =
                // 0 with its double zero.
                b = 0;
                c = random_rational(rng, 30, 5);
                break;
            case 2:
                b = random_rational(rng, 30, 5);
                // The rounds that reach this case leave remainder 2, 8, 14 or 20 on division by
                // 24. For 8 and 20 this line sets c to 0, so that x is factored out; for 2 the
                // next line clears b; for 14 both keep their random values.
                c = round % 4 == 0 ? Rational(0) : random_rational(rng, 30, 5);
                if (round % 8 == 2) b = 0;
                break;
            case 3:
                a = round % 2 == 0 ? 1 : -1;
                b = random_rational(rng, 20, 3);
                c = random_rational(rng, 20, 3);
                break;
            default:
                // Wider ranges than in the cases above, with denominators up to 8. Discriminants
                // are seldom squares here, so this is where roots that stay in the zeros and
                // awkward fractions mostly come from.
                b = random_rational(rng, 40, 8);
                c = random_rational(rng, 40, 8);
                break;
        }
        const Function f{a, b, c};
        std::string numbers;
        // One Pass serves both methods, so the two solutions are built from the same numbers and
        // must lead to the same zeros by different routes.
        const Pass pass(f, numbers);
        for (const ZeroMethod method : {ZeroMethod::pq, ZeroMethod::abc}) {
            // The trees are checked before any text is made from them. check_solution evaluates
            // the sides of each line exactly and reads the decimals in the remarks, but it does
            // not see the layout; that is left to the width check on the text below.
            const WorkedSolution solution = worked_solution(pass, method);
            rechenweg_check::check_solution(solution, a, b, c, trial_x);
            std::string text;
            append_lines(text, solution);
            // Cuts the text at its line ends. Each pass looks at the piece from just behind the
            // last "\n" up to the next one, and the loop ends when no further "\n" is found, so
            // text after the final line end would not be measured. An empty line gives a piece of
            // length 0 and passes.
            for (std::size_t from = 0, end; (end = text.find('\n', from)) != std::string::npos;
                 from = end + 1) {
                // The bound here is 80 and not the 56 at which a line of several sides breaks,
                // because an equation or a single long side is not broken and may run past 56. The
                // huge coefficients of the golden rows exceed even 80, which is why this holds for
                // the small random ones only.
                EXPECT_LE(columns(text.substr(from, end - from)), 80U)
                    << text.substr(from, end - from);
            }
            // An ASSERT inside check_solution leaves only that function, and an EXPECT leaves
            // nothing, so without this line the remaining rounds would go on and bury the first
            // false function under thousands of messages. The round number in the trace leads back
            // to it.
            if (HasFailure()) return;  // one round's report is enough to read
        }
    }
}

// The checks catch a false line: a wrong vertex, a wrong radicand and a
// wrong normal form are each reported.
TEST(Rechenweg, TheCheckFailsOnAFalseLine) {
    // The function of the golden rows with an irrational pair, so the right values can be looked
    // up there: vertex S( -0,75 | -2,125 ), radicand 17/16 and normal form x² + 1,5x - 0,5 = 0.
    // Each change below replaces exactly one of them.
    const Rational a = 2, b = 3, c = -1;
    const Function f{a, b, c};
    std::string numbers;
    const Pass pass(f, numbers);
    // The discriminant is 9 + 8 = 17, not a square, so f has no rational zero and no rational
    // point can make the check divide by 0. Two points are the least that can expose a wrong
    // equation, as its ratio to the equation before is compared from point to point.
    const std::vector<mpq_class> trial_x = {mpq_class(7, 101), mpq_class(-50, 103)};
    WorkedSolution good = worked_solution(pass, ZeroMethod::pq);
    for (const char* broken : {"vertex", "radicand", "normal form"}) {
        // A new solution for each mistake, since the loop writes into its lines. With one shared
        // copy the second mistake would be added to the first, and it would no longer be clear
        // which of them was noticed.
        WorkedSolution bad = worked_solution(pass, ZeroMethod::pq);
        // The replacement sides are built in the solution's own expression store: a line holds
        // only ids, and check_solution looks them up in this object. An id from another Expr would
        // point to some unrelated node.
        Expr& ex = bad.ex;
        for (WorkedLine& line : bad.lines) {
            const std::string label = broken;
            if (label == "vertex" && line.kind == LineKind::vertex) {
                // The right value is f(-3/4) = 2·9/16 - 9/4 - 1 = -17/8. Writing -17/4 doubles it
                // and leaves the first coordinate alone, so the comparison of the second side with
                // f at the vertex has to notice the mistake by itself.
                line.sides[1] = ex.number(Rational(-17) / Rational(4));
            } else if (label == "radicand" && line.continued &&
                       ex.op(line.sides[0]) == Op::plus_minus &&
                       ex.op(ex.second(line.sides[0])) == Op::root &&
                       ex.op(ex.first(ex.second(line.sides[0]))) == Op::number) {
                // The condition picks the continued line "= -0,75 ± √(17/16)": the formula above
                // it is not a continuation, and its root holds no plain number. Only the radicand
                // changes, to 19/16, while the left part is kept. The zeros live in Q(√17), where
                // 19/16 has no root, so Field::root reports it, and the values no longer agree
                // with the side before either.
                line.sides[0] = ex.plus_minus(ex.first(line.sides[0]),
                                              ex.root(ex.number(Rational(19) / Rational(16))));
            } else if (label == "normal form" && line.kind == LineKind::equation &&
                       ex.op(line.sides[0]) == Op::sum && line.remark.size == 0) {
                // The empty remark singles out the equation already divided by 2; the one before
                // it carries the step ": 2". The false side has 3x where 1,5x belongs, as if b had
                // not been divided. The right equation is half of f at every x. The false one adds
                // 1,5x, so its ratio to f differs between the two trial points, and it is not
                // solved by the zeros of f.
                line.sides[0] = ex.sum({ex.square(ex.x()), ex.product({ex.number(3), ex.x()}),
                                        ex.number(Rational(-1) / Rational(2))});
            }
        }
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &failures);
            // Runs while the reporter is in force: from its construction to the end of the block,
            // failures of this thread go into the array and not into the result of the test. The
            // inner braces end that redirection.
            rechenweg_check::check_solution(bad, a, b, c, trial_x);
        }
        // Has to stand outside the braces, or its own failure would be caught as well and the test
        // would pass. Only the presence of a failure is asked for, not its number, since one false
        // line can upset several comparisons, such as that of the line after it.
        EXPECT_GT(failures.size(), 0) << broken;
    }
    // The counterpart, now with the real reporter: the unchanged solution of the same function, at
    // the same trial points, must pass. Without it, a check that rejects everything would satisfy
    // the loop above.
    rechenweg_check::check_solution(good, a, b, c, trial_x);
}

}  // namespace
