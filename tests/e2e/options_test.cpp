// The command line: each argument list with the program's exit status,
// standard output and standard error, byte for byte. Every run gets the input
// of one whole pass on standard input, so a row whose output lacks the
// dialogue shows that the dialogue did not start.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "expected_texts.hpp"
#include "run_program.hpp"

namespace {

const std::string kInput = "2\n3\n-1\nj\n";
const std::string kPass = kTitle + "a = b = c = " + kReport2_3_m1 + kQuestion;

// What --exakt and --graph add for 2, 3, -1, after the report and before the
// closing question. The picture is 72 columns wide on a pipe.
const std::string kExact = kExact2_3_m1;
// What --rechenweg adds for 2, 3, -1 with the p-q formula and with the
// a-b-c formula; only the zeros' part differs.
// The parts that both methods share: the vertex, then shape and monotony.
const std::string kWorkedVertex =
    "Rechenweg:\n"
    "1. Scheitelpunkt durch quadratische Ergänzung:\n"
    "   Die Hälfte von 1,5 ist 0,75.\n"
    "   Ergänzt wird (0,75)² - (0,75)².\n"
    "   f(x) = 2x² + 3x - 1\n"
    "        = 2(x² + 1,5x) - 1\n"
    "        = 2(x² + 1,5x + (0,75)² - (0,75)²) - 1\n"
    "        = 2((x + 0,75)² - (0,75)²) - 1\n"
    "        = 2(x + 0,75)² - 2·(0,75)² - 1\n"
    "        = 2(x + 0,75)² - 2,125\n"
    "   S( -0,75 | -2,125 )\n";
const std::string kWorkedZeros =
    "   x₁ = (-3 + √17)/4 ≈ 0,281\n"
    "   x₂ = (-3 - √17)/4 ≈ -1,78\n"
    "   L = {(-3 - √17)/4; (-3 + √17)/4}\n"
    "3. Symmetrie, Form und Monotonie:\n"
    "   Symmetrieachse: x = -0,75\n"
    "   Wegen a = 2 > 0 ist die Parabel nach oben geöffnet.\n"
    "   Wegen |a| > 1 ist sie gestreckt.\n"
    "   Ihr Scheitelpunkt ist darum ihr tiefster Punkt:\n"
    "   f fällt für x < -0,75 und steigt für x > -0,75.\n"
    "   Schnittpunkt mit der y-Achse: f(0) = c = -1\n"
    "   Sy( 0 | -1 )\n"
    "\n";
const std::string kWorkedPq = kWorkedVertex +
                              "2. Nullstellen mit der pq-Formel:\n"
                              "   2x² + 3x - 1 = 0  | : 2\n"
                              "   x² + 1,5x - 0,5 = 0\n"
                              "   p = 1,5, q = -0,5\n"
                              "   Radikand = (p/2)² - q = (0,75)² + 0,5 = 9/16 + 0,5\n"
                              "            = 17/16\n"
                              "   Der Radikand ist positiv: zwei Nullstellen.\n"
                              "   x₁,₂ = -p/2 ± √((p/2)² - q)\n"
                              "        = -0,75 ± √(17/16)\n"
                              "        = (-3 ± √17)/4\n" +
                              kWorkedZeros;
const std::string kWorkedAbc = kWorkedVertex +
                               "2. Nullstellen mit der abc-Formel:\n"
                               "   2x² + 3x - 1 = 0\n"
                               "   a = 2, b = 3, c = -1\n"
                               "   D = b² - 4ac = 3² - 4·2·(-1) = 9 + 8 = 17\n"
                               "   D ist positiv: zwei Nullstellen.\n"
                               "   x₁,₂ = (-b ± √(b² - 4ac)) / (2a)\n"
                               "        = (-b ± √D) / (2a)\n"
                               "        = (-3 ± √17) / (2·2)\n"
                               "        = (-3 ± √17)/4\n" +
                               kWorkedZeros;

const std::string kGraph = golden("graph_2_3_m1.txt");
// The same in the window x from -5 to 5, y from -4 to 6.
const std::string kGraphInWindow = golden("graph_2_3_m1_window.txt");

// The pass with blocks added after its report.
std::string pass_with(const std::string& blocks) {
    return kTitle + "a = b = c = " + kReport2_3_m1 + blocks + kQuestion;
}

const std::string kHelp =
    "Aufruf: parabel [OPTION]... [[--] A B C]\n"
    "Fragt nach den Koeffizienten a, b und c einer quadratischen Funktion\n"
    "f(x) = ax² + bx + c (a ≠ 0) und gibt ihren Scheitelpunkt (exakt), ihre\n"
    "Nullstellen und ihre Monotonie aus. Dann fragt es „Programm beenden? (J/N)“:\n"
    "„j“ beendet das Programm, jede andere Antwort beginnt von vorn.\n"
    "Strg-D beendet das Programm vorzeitig, mit einer Meldung und Status 1.\n"
    "\n"
    "Zahlen: ganze Zahlen, Dezimalzahlen mit Punkt („1.5“, nicht „1,5“), Brüche\n"
    "(„3/4“) und Zahlen mit Exponent („2.5e3“ ist 2500).\n"
    "\n"
    "Mit drei Zahlen A B C gibt parabel nur den Bericht zu a = A, b = B, c = C\n"
    "aus, ohne Fragen. Optionen dürfen davor und danach stehen.\n"
    "\n"
    "Optionen:\n"
    "  -x, --exakt               nach jedem Bericht die exakten Formen ausgeben\n"
    "  -g, --graph               nach jedem Bericht die Parabel als Bild zeichnen\n"
    "  -r, --rechenweg[=pq|abc]  nach jedem Bericht den Rechenweg ausgeben\n"
    "      --fenster=BEREICH     Bildbereich x0..x1,y0..y1 festlegen\n"
    "      --svg=DATEI           jeden Graphen auch als SVG-Datei schreiben\n"
    "      --ein-bild            mit --svg alle Graphen in ein Bild, in eine Datei\n"
    "      --json                je Durchgang eine JSON-Zeile statt des Berichts\n"
    "  -h, --help                diese Hilfe ausgeben und beenden\n"
    "  -V, --version             die Versionsnummer ausgeben und beenden\n"
    "\n"
    "Die exakten Formen: Scheitelpunktform, Diskriminante, Nullstellen als Brüche\n"
    "oder mit Wurzel, Linearfaktorform, y-Achsenabschnitt und Wertebereich.\n"
    "\n"
    "Beispiele:\n"
    "  parabel --exakt  gibt zu a = 2, b = 3, c = -1 auch\n"
    "                   „f(x) = 2(x + 3/4)² - 17/8“ und „x = -3/4 ± √17/4“ aus\n"
    "  parabel -xg      dazu die Parabel, in Braille-Zeichen gezeichnet\n"
    "  parabel -r       rechnet Scheitelpunkt, Nullstellen (pq-Formel) und Form\n"
    "                   Schritt für Schritt vor, zu 2, 3, -1 etwa\n"
    "                   „= 2(x + 3/4)² - 17/8“ und „x = -3/4 ± √17/4“;\n"
    "                   --rechenweg=abc nimmt die abc-Formel\n"
    "  parabel -g --fenster=-5..5,-4..6 --svg=bild.svg\n"
    "                   zeichnet jede Parabel im selben Fenster und schreibt sie\n"
    "                   nach bild.svg, bild-2.svg, ...\n"
    "  parabel --ein-bild --svg=vergleich.svg\n"
    "                   zeichnet alle Parabeln des Durchlaufs in ein Bild,\n"
    "                   f₁, f₂, ... in eigenen Linienarten, nach vergleich.svg\n"
    "  parabel 2 3 -1   nur der Bericht zu a = 2, b = 3, c = -1, ohne Fragen\n"
    "  parabel -1 2 3 -x\n"
    "                   ebenso zu a = -1, b = 2, c = 3, mit den exakten Formen\n"
    "  parabel --json -x 2 3 -1\n"
    "                   die Werte des Berichts und der exakten Formen als JSON\n"
    "\n"
    "Exit-Status: 0 nach der Antwort „j“ (mit A B C: nach dem Bericht), 1 bei\n"
    "einem Fehler, 2 bei falschen Argumenten. Mehr in „man parabel“.\n";
const std::string kVersion = "parabel " PARABEL_VERSION "\n";
const std::string kRNoValue = "Option „-r“ nimmt keinen Wert; geschrieben wird „--rechenweg=";

std::string usage_error(const std::string& what) {
    return "parabel: " + what + "\nMehr mit „parabel --help“.\n";
}

std::string window_error(const std::string& value) {
    return "falsches Fenster „" + value + "“, erwartet x0..x1,y0..y1 mit x0 < x1, y0 < y1";
}

struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string err;
};

std::string shown(const std::vector<std::string>& args) {
    std::string text = "parabel";
    for (const std::string& arg : args) text += " [" + arg + "]";
    return text;
}

TEST(Options, EachArgumentListGivesItsStatusOutputAndError) {
    // A pipe's picture is 72 columns wide unless COLUMNS says otherwise.
    ::unsetenv("COLUMNS");
    ::unsetenv("LINES");
    const std::vector<Case> cases = {
        // No options: the dialogue exactly as always; "--" only ends options.
        {{}, 0, kPass, ""},
        {{"--"}, 0, kPass, ""},

        // Help and version, short, long, and long shortened to a prefix that
        // names one option.
        {{"-h"}, 0, kHelp, ""},
        {{"--help"}, 0, kHelp, ""},
        {{"--hel"}, 0, kHelp, ""},
        {{"--h"}, 0, kHelp, ""},
        {{"-V"}, 0, kVersion, ""},
        {{"--version"}, 0, kVersion, ""},
        {{"--vers"}, 0, kVersion, ""},

        // The first option that decides wins, in a cluster too, and what
        // follows it is not looked at.
        {{"-hV"}, 0, kHelp, ""},
        {{"-Vh"}, 0, kVersion, ""},
        {{"--version", "--help"}, 0, kVersion, ""},
        {{"-h", "--foo"}, 0, kHelp, ""},
        {{"-h", "datei"}, 0, kHelp, ""},
        // Options may follow operands, as with GNU programs; after "--" every
        // word is an operand.
        {{"datei", "-h"}, 0, kHelp, ""},
        {{"--foo", "-h"}, 2, "", usage_error("unbekannte Option „--foo“")},

        // The blocks after each report, in a fixed order whatever the order
        // of the options; a repeated option changes nothing.
        {{"-x"}, 0, pass_with(kExact), ""},
        {{"--exakt"}, 0, pass_with(kExact), ""},
        {{"--ex"}, 0, pass_with(kExact), ""},
        {{"-g"}, 0, pass_with(kGraph), ""},
        {{"--graph"}, 0, pass_with(kGraph), ""},
        {{"-xg"}, 0, pass_with(kExact + kGraph), ""},
        {{"-g", "-x"}, 0, pass_with(kExact + kGraph), ""},
        {{"-x", "-x"}, 0, pass_with(kExact), ""},
        {{"-x", "datei"}, 2, "", usage_error("drei Zahlen a b c erwartet, nicht 1")},
        {{"-xh"}, 0, kHelp, ""},

        // The worked solution: -r and --rechenweg mean pq, a value picks the
        // formula, the block stands before the exact forms and the picture.
        {{"-r"}, 0, pass_with(kWorkedPq), ""},
        {{"--rechenweg"}, 0, pass_with(kWorkedPq), ""},
        {{"--rechenweg=pq"}, 0, pass_with(kWorkedPq), ""},
        {{"--rechenweg=abc"}, 0, pass_with(kWorkedAbc), ""},
        {{"--rech=abc"}, 0, pass_with(kWorkedAbc), ""},
        {{"-xgr"}, 0, pass_with(kWorkedPq + kExact + kGraph), ""},
        {{"-x", "--rechenweg=abc"}, 0, pass_with(kWorkedAbc + kExact), ""},
        {{"--rechenweg=abc", "-r"}, 0, pass_with(kWorkedPq), ""},
        // Any other value is wrong. -r takes none: a value given to it, or
        // given to --rechenweg as a word of its own, is answered with the
        // form to write; "-rx" stays -r and -x.
        {{"--rechenweg=PQ"},
         2,
         "",
         usage_error("Option „--rechenweg“: unbekannte Formel „PQ“ (erlaubt: pq, abc)")},
        {{"--rechenweg="},
         2,
         "",
         usage_error("Option „--rechenweg“: unbekannte Formel „“ (erlaubt: pq, abc)")},
        {{"--rechenweg=abcd"},
         2,
         "",
         usage_error("Option „--rechenweg“: unbekannte Formel „abcd“ (erlaubt: pq, abc)")},
        {{"-rabc"}, 2, "", usage_error(kRNoValue + "abc“")},
        {{"-r=abc"}, 2, "", usage_error(kRNoValue + "abc“")},
        {{"-xr=pq"}, 2, "", usage_error(kRNoValue + "pq“")},
        {{"-r=x"}, 2, "", usage_error(kRNoValue + "x“")},
        {{"-r", "abc"}, 2, "", usage_error(kRNoValue + "abc“")},
        {{"--rechenweg", "abc", "2", "3", "-1"},
         2,
         "",
         usage_error("Option „--rechenweg“: ihr Wert folgt nach „=“, „--rechenweg=abc“")},
        {{"--rech", "pq"},
         2,
         "",
         usage_error("Option „--rech“: ihr Wert folgt nach „=“, „--rechenweg=pq“")},
        {{"-rx"}, 0, pass_with(kWorkedPq + kExact), ""},
        {{"-r", "datei"}, 2, "", usage_error("drei Zahlen a b c erwartet, nicht 1")},
        // The worked solution is prose, which no JSON line holds.
        {{"--json", "-r"},
         2,
         "",
         usage_error("„--json“ und „--rechenweg“ schließen einander aus: JSON-Zeilen enthalten "
                     "keinen Rechenweg")},
        // A fixed window: four exact numbers, each range rising; anything
        // else is a wrong argument.
        {{"-g", "--fenster=-5..5,-4..6"}, 0, pass_with(kGraphInWindow), ""},
        {{"--fenster=-10/2..5,-4..6e0", "-g"}, 0, pass_with(kGraphInWindow), ""},
        // A window without a picture to apply to, and one picture without its file.
        {{"--fenster=-5..5,-4..6"},
         2,
         "",
         usage_error("„--fenster“ verlangt „--graph“ oder „--svg=DATEI“: ein Bild, das es zeigt")},
        {{"--fenster=-5..5,-4..6", "--json", "--svg=/nonexistent/x.svg", "--help"}, 0, kHelp, ""},
        {{"--ein-bild"},
         2,
         "",
         usage_error("„--ein-bild“ verlangt „--svg=DATEI“: die Datei, die alle Graphen aufnimmt")},
        {{"--ein-bild", "-g", "2", "3", "-1"},
         2,
         "",
         usage_error("„--ein-bild“ verlangt „--svg=DATEI“: die Datei, die alle Graphen aufnimmt")},
        {{"--fenster=1..0,0..1"}, 2, "", usage_error(window_error("1..0,0..1"))},
        {{"--fenster=0..1,1..1"}, 2, "", usage_error(window_error("0..1,1..1"))},
        {{"--fenster=-5..5"}, 2, "", usage_error(window_error("-5..5"))},
        {{"--fenster=-5..5,-4..6,1..2"}, 2, "", usage_error(window_error("-5..5,-4..6,1..2"))},
        {{"--fenster=a..5,-4..6"}, 2, "", usage_error(window_error("a..5,-4..6"))},
        {{"--fenster=-5-5,-4..6"}, 2, "", usage_error(window_error("-5-5,-4..6"))},
        {{"--fenster=-5..,-4..6"}, 2, "", usage_error(window_error("-5..,-4..6"))},
        {{"--fenster"}, 2, "", usage_error("Option „--fenster“ verlangt ein Argument")},
        {{"--svg"}, 2, "", usage_error("Option „--svg“ verlangt ein Argument")},
        {{"--svg="}, 2, "", usage_error("Option „--svg“ verlangt einen Dateinamen")},

        // Unknown options, short (also inside a cluster) and long.
        {{"-q"}, 2, "", usage_error("unbekannte Option „-q“")},
        {{"-G"}, 2, "", usage_error("unbekannte Option „-G“")},
        // A space is named with its whole argument, where it can be seen.
        {{"- "}, 2, "", usage_error("unbekannte Option in „- “")},
        {{"-qh"}, 2, "", usage_error("unbekannte Option „-q“")},
        {{"-hq"}, 0, kHelp, ""},
        {{"--foo"}, 2, "", usage_error("unbekannte Option „--foo“")},
        {{"--foo=1"}, 2, "", usage_error("unbekannte Option „--foo=1“")},
        {{"--helpx"}, 2, "", usage_error("unbekannte Option „--helpx“")},
        {{"--Help"}, 2, "", usage_error("unbekannte Option „--Help“")},
        {{"---help"}, 2, "", usage_error("unbekannte Option „---help“")},
        // A letter beyond ASCII is named with its whole argument, never as a
        // lone byte of its UTF-8 form.
        {{"-ä"}, 2, "", usage_error("unbekannte Option in „-ä“")},

        // An argument to an option that takes none, with the option's full name.
        {{"--help=1"}, 2, "", usage_error("Option „--help“ erlaubt kein Argument")},
        {{"--vers="}, 2, "", usage_error("Option „--version“ erlaubt kein Argument")},

        // Operands: three or none, after "--" too (the values are checked in
        // operands_test.cpp).
        {{"datei"}, 2, "", usage_error("drei Zahlen a b c erwartet, nicht 1")},
        {{"-"}, 2, "", usage_error("drei Zahlen a b c erwartet, nicht 1")},
        {{""}, 2, "", usage_error("drei Zahlen a b c erwartet, nicht 1")},
        {{"--", "-h"}, 2, "", usage_error("drei Zahlen a b c erwartet, nicht 1")},
        {{"-h", "--", "-x"}, 0, kHelp, ""},
        {{"--", "--"}, 2, "", usage_error("drei Zahlen a b c erwartet, nicht 1")},
    };
    for (const Case& c : cases) {
        RunOptions options;
        options.args = c.args;
        const RunResult r = run_program(PARABEL_BINARY, kInput, options);
        SCOPED_TRACE(shown(c.args));
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

// Help and version on a full disk: a diagnostic and status 1, never a silent 0.
TEST(Options, AnUnwritableAnswerFails) {
    for (const char* arg : {"--help", "--version"}) {
        RunOptions options;
        options.args = {arg};
        options.stdout_to_dev_full = true;
        const RunResult r = run_program(PARABEL_BINARY, kInput, options);
        SCOPED_TRACE(arg);
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "parabel: Die Ausgabe lässt sich nicht schreiben.\n");
    }
}

// The usage text fits a terminal of 80 columns: each of its characters takes
// one column, so no line may have 80 of them (the cursor would wrap).
TEST(Options, HelpFitsEightyColumns) {
    std::size_t start = 0;
    while (start < kHelp.size()) {
        const std::size_t end = kHelp.find('\n', start);
        const std::string line = kHelp.substr(start, end - start);
        const auto columns =
            std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
        EXPECT_LT(columns, 80) << line;
        start = end + 1;
    }
}

// The version comes from the build as major.minor.patch.
TEST(Options, VersionIsThreeNumbers) {
    EXPECT_TRUE(std::regex_match(PARABEL_VERSION, std::regex(R"([0-9]+\.[0-9]+\.[0-9]+)")))
        << PARABEL_VERSION;
}

}  // namespace
