// Texts the program writes, as the end-to-end tests expect them byte for byte.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

inline const std::string kTitle =
    "Eigenschaften quadratischer Funktionen\n"
    "######################################\n"
    "\n"
    "Gib die Koeffizienten der quadratischen Funktion f(x)=ax²+bx+c (a≠0) ein!\n";
inline const std::string kQuestion = "Programm beenden? (J/N) ";

// The report blocks for a, b, c = 2, 3, -1 and = 1, 0, 0.
inline const std::string kReport2_3_m1 =
    "\n"
    "Eigenschaften:\n"
    "Scheitelpunkt: S( -3/4 | -17/8 )\n"
    "Nusllstellen: xn1 = 0.28077640640441515 xn2 = -1.7807764064044151\n"
    "Monotonie:\n"
    "          -∞ < x < -3/4 streng monoton fallend\n"
    "           -3/4 < x < +∞ streng monoton wachsend\n"
    "\n";
inline const std::string kReport1_0_0 =
    "\n"
    "Eigenschaften:\n"
    "Scheitelpunkt: S( 0 | 0 )\n"
    "Nullstelle: xn = 0.0\n"
    "Monotonie:\n"
    "          -∞ < x < 0 streng monoton fallend\n"
    "           0 < x < +∞ streng monoton wachsend\n"
    "\n";

// What --exakt adds for 2, 3, -1, after the report.
inline const std::string kExact2_3_m1 =
    "Exakte Formen:\n"
    "Scheitelpunktform: f(x) = 2(x + 3/4)² - 17/8\n"
    "Diskriminante: D = b² - 4ac = 17\n"
    "Nullstellen: x = -3/4 ± √17/4\n"
    "Schnittpunkt mit der y-Achse: Sy( 0 | -1 )\n"
    "Wertebereich: W = [ -17/8 ; +∞ )\n"
    "\n";

// A golden file of tests/e2e/golden, whole.
inline std::string golden(const char* name) {
    std::ifstream file(std::string(PARABEL_GOLDEN_DIR "/") + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}
