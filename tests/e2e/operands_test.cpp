// The program for scripts: the coefficients as operands for one pass, and
// --json, one JSON object per pass, with operands and as a batch over the
// dialogue's input. JSON output is read back with python3's json module.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "expected_texts.hpp"
#include "run_program.hpp"

namespace {

// The report as the operands give it: from "Eigenschaften:" on, without the
// empty line that parts it from the prompts in the dialogue.
const std::string kReport = kReport2_3_m1.substr(1);
const std::string kExact = kExact2_3_m1;
const std::string kGraph = golden("graph_2_3_m1.txt");

// -2x² - 3x + 1 and -5x², negative leading coefficients without "--".
const std::string kReportM2_M3_1 =
    "Eigenschaften:\n"
    "Scheitelpunkt: S( -3/4 | 17/8 )\n"
    "Nusllstellen: xn1 = 0.28077640640441515 xn2 = -1.7807764064044151\n"
    "Monotonie:\n"
    "          -∞ < x < -3/4 streng monoton wachsend\n"
    "           -3/4 < x < +∞ streng monoton fallend\n"
    "\n";
const std::string kReportM5_0_0 =
    "Eigenschaften:\n"
    "Scheitelpunkt: S( 0 | 0 )\n"
    "Nullstelle: xn = 0.0\n"
    "Monotonie:\n"
    "          -∞ < x < 0 streng monoton wachsend\n"
    "           0 < x < +∞ streng monoton fallend\n"
    "\n";

const std::string kRangeA =
    "parabel: Der Koeffizient a übersteigt die größte Zahl, mit der parabel rechnen kann (etwa "
    "1,8·10^308)\n";

std::string usage_error(const std::string& what) {
    return "parabel: " + what + "\nMehr mit „parabel --help“.\n";
}

// Reads JSON Lines strictly (UTF-8, one object per line, a line feed after
// each, no NaN or Infinity, no key twice) and writes every value as
// "path=value" in the order of the text, the objects parted by "--". Numbers
// come back in Python's repr, the shortest form that reads back to the same
// double: the program's form, when it wrote the right double. Exits non-zero
// on anything that is not such JSON.
constexpr const char* kFlatten = R"py(
import json, sys
class Obj(list):
    pass
def pairs(items):
    keys = [k for k, _ in items]
    if len(keys) != len(set(keys)):
        sys.exit("a key twice: %r" % keys)
    return Obj(items)
def constant(name):
    sys.exit("not JSON: " + name)
def flat(value, path):
    if isinstance(value, Obj):
        if not value:
            print(path + "={}")
        for key, item in value:
            flat(item, path + "." + key if path else key)
    elif isinstance(value, list):
        for i, item in enumerate(value):
            flat(item, "%s[%d]" % (path, i))
    elif isinstance(value, float):
        print(path + "=" + repr(value))
    else:
        print(path + "=" + json.dumps(value))
text = sys.stdin.buffer.read().decode("utf-8")
if text and not text.endswith("\n"):
    sys.exit("no line feed at the end")
for i, line in enumerate(text.split("\n")[:-1]):
    if i:
        print("--")
    value = json.loads(line, object_pairs_hook=pairs, parse_constant=constant)
    if not isinstance(value, Obj):
        sys.exit("not an object: " + line)
    flat(value, "")
)py";

// The JSON lines of text as kFlatten writes them; a failure when they are
// not JSON Lines.
std::string flattened(const std::string& text) {
    RunOptions options;
    options.args = {"-c", kFlatten};
    const RunResult r = run_program("/usr/bin/python3", text, options);
    EXPECT_TRUE(r.exited && r.status == 0) << "not JSON Lines: " << r.err << "\n" << text;
    return r.out;
}

// The lines of the values of 2, 3, -1, with what --exakt adds.
const std::string kJson2_3_m1 =
    "a=\"2\"\nb=\"3\"\nc=\"-1\"\nvertex.x=\"-3/4\"\nvertex.y=\"-17/8\"\n"
    "zeros.xn1=0.28077640640441515\nzeros.xn2=-1.7807764064044151\n"
    "monotony[0].from=\"-inf\"\nmonotony[0].to=\"-3/4\"\nmonotony[0].trend=\"decreasing\"\n"
    "monotony[1].from=\"-3/4\"\nmonotony[1].to=\"+inf\"\nmonotony[1].trend=\"increasing\"\n";
const std::string kJsonExact2_3_m1 =
    "discriminant=\"17\"\nexact_zeros.kind=\"irrational\"\nexact_zeros.center=\"-3/4\"\n"
    "exact_zeros.coefficient=\"1/4\"\nexact_zeros.radicand=\"17\"\ny_intercept=\"-1\"\n"
    "range.from=\"-17/8\"\nrange.to=\"+inf\"\n";
const std::string kJson1_0_0 =
    "a=\"1\"\nb=\"0\"\nc=\"0\"\nvertex.x=\"0\"\nvertex.y=\"0\"\nzeros.xn=0.0\n"
    "monotony[0].from=\"-inf\"\nmonotony[0].to=\"0\"\nmonotony[0].trend=\"decreasing\"\n"
    "monotony[1].from=\"0\"\nmonotony[1].to=\"+inf\"\nmonotony[1].trend=\"increasing\"\n";

struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out;  // byte for byte, or flattened when json
    std::string err;
    bool json = false;
};

// The slips each group guards against: a dialogue started in spite of the
// operands (its title, prompts or reading would show, and with no input it
// ends with status 1), the report's leading empty line kept, an operand
// counted wrong or parsed apart from the dialogue's syntax, a negative a taken
// for an option, a = 0 or a value out of range let through, the blocks of the
// options in another order, and JSON that is invalid, reordered, shifted by a
// refused entry, or has a value in the wrong form.
TEST(Operands, EachCommandLineGivesItsOutputAndStatus) {
    std::string huge_line(std::size_t{1} << 21, '7');
    huge_line += '\n';
    const std::vector<Case> cases = {
        // One pass for the operands, with no input at all.
        {"valid", {"2", "3", "-1"}, "", 0, kReport, ""},
        {"the dialogue's syntax",
         {"1/2", "-3", "2.5e0"},
         "",
         0,
         "Eigenschaften:\nScheitelpunkt: S( 3 | -2 )\nNusllstellen: xn1 = 5.0 xn2 = 1.0\n"
         "Monotonie:\n          -∞ < x < 3 streng monoton fallend\n"
         "           3 < x < +∞ streng monoton wachsend\n\n",
         ""},
        {"digits of other scripts", {"２", "٣", "-1"}, "", 0, kReport, ""},
        {"-- before a negative a",
         {"--", "-1", "2", "3"},
         "",
         0,
         "Eigenschaften:\nScheitelpunkt: S( 1 | 4 )\nNusllstellen: xn1 = 3.0 xn2 = -1.0\n"
         "Monotonie:\n          -∞ < x < 1 streng monoton wachsend\n"
         "           1 < x < +∞ streng monoton fallend\n\n",
         ""},
        {"the input is not read", {"2", "3", "-1"}, "x\n", 0, kReport, ""},
        {"with -x", {"-x", "2", "3", "-1"}, "", 0, kReport + kExact, ""},
        {"with -g", {"-g", "2", "3", "-1"}, "", 0, kReport + kGraph, ""},
        {"with -gx", {"-gx", "2", "3", "-1"}, "", 0, kReport + kExact + kGraph, ""},

        // Wrong operands: status 2, the operand named, nothing on standard output.
        {"not a number",
         {"x", "3", "-1"},
         "",
         2,
         "",
         usage_error("Koeffizient a „x“ ist keine Zahl")},
        {"decimal comma",
         {"2", "1,5", "-1"},
         "",
         2,
         "",
         usage_error("Koeffizient b „1,5“ ist keine Zahl; Dezimalzahlen mit Punkt: „1.5“")},
        {"empty", {"2", "3", ""}, "", 2, "", usage_error("Koeffizient c „“ ist keine Zahl")},
        {"the first wrong one",
         {"2", "x", "y"},
         "",
         2,
         "",
         usage_error("Koeffizient b „x“ ist keine Zahl")},
        {"not UTF-8",
         {"2", "3", "\xff"},
         "",
         2,
         "",
         usage_error("Koeffizient c „\xff“ ist keine Zahl")},
        {"a = 0",
         {"0", "3", "-1"},
         "",
         2,
         "",
         usage_error("Koeffizient a „0“ ist 0, verlangt ist a ≠ 0")},
        {"a = 0 written otherwise",
         {"--", "-0.0e7", "3", "-1"},
         "",
         2,
         "",
         usage_error("Koeffizient a „-0.0e7“ ist 0, verlangt ist a ≠ 0")},
        {"b = 0 and c = 0", {"1", "0", "0"}, "", 0, kReport1_0_0.substr(1), ""},
        {"one operand", {"2"}, "", 2, "", usage_error("drei Zahlen a b c erwartet, nicht 1")},
        {"two operands", {"2", "3"}, "", 2, "", usage_error("drei Zahlen a b c erwartet, nicht 2")},
        {"four operands",
         {"2", "3", "-1", "4"},
         "",
         2,
         "",
         usage_error("drei Zahlen a b c erwartet, nicht 4")},
        // Options may stand after and between the operands; a word that
        // starts with "-" and a digit is a number, a negative a needs no "--".
        {"an option after the operands", {"2", "3", "-1", "-x"}, "", 0, kReport + kExact, ""},
        {"an option between the operands", {"2", "-x", "3", "-1"}, "", 0, kReport + kExact, ""},
        {"negative a without --", {"-2", "-3", "1"}, "", 0, kReportM2_M3_1, ""},
        {"a negative decimal", {"-.5e1", "0", "0"}, "", 0, kReportM5_0_0, ""},
        {"an operand with a decimal comma",
         {"1,5", "3", "-1"},
         "",
         2,
         "",
         usage_error("Koeffizient a „1,5“ ist keine Zahl; Dezimalzahlen mit Punkt: „1.5“")},
        {"a negative operand with a decimal comma",
         {"2", "-0,25e1", "-1"},
         "",
         2,
         "",
         usage_error("Koeffizient b „-0,25e1“ ist keine Zahl; Dezimalzahlen mit Punkt: „-0.25e1“")},
        {"two commas give no hint",
         {"1,5,5", "3", "-1"},
         "",
         2,
         "",
         usage_error("Koeffizient a „1,5,5“ ist keine Zahl")},
        {"beyond the range of a double", {"1e309", "0", "0"}, "", 1, "", kRangeA},

        // --json with operands: one object.
        {"--json", {"--json", "2", "3", "-1"}, "", 0, kJson2_3_m1, "", true},
        {"--json -x",
         {"--json", "-x", "2", "3", "-1"},
         "",
         0,
         kJson2_3_m1 + kJsonExact2_3_m1,
         "",
         true},
        {"--json, b = 0 and c = 0", {"--json", "1", "0", "0"}, "", 0, kJson1_0_0, "", true},
        // A positive a below the smallest double: the report's monotony, read
        // off a's double 0, opens downward; the object says so, while the
        // exact range opens upward. A negative tiny a reads right: no key.
        {"--json, a positive a that rounds to 0",
         {"--json", "-x", "1e-330", "0", "1"},
         "",
         0,
         "a=\"1/1" + std::string(330, '0') +
             "\"\nb=\"0\"\nc=\"1\"\nvertex.x=\"0\"\nvertex.y=\"1\"\nzeros={}\n"
             "monotony[0].from=\"-inf\"\nmonotony[0].to=\"0\"\nmonotony[0].trend=\"increasing\"\n"
             "monotony[1].from=\"0\"\nmonotony[1].to=\"+inf\"\nmonotony[1].trend=\"decreasing\"\n"
             "monotony_from_rounded_a=true\ndiscriminant=\"-1/25" +
             std::string(328, '0') +
             "\"\nexact_zeros.kind=\"none\"\ny_intercept=\"1\"\nrange.from=\"1\"\n"
             "range.to=\"+inf\"\n",
         "",
         true},
        {"--json, a negative a that rounds to -0",
         {"--json", "--", "-1e-330", "0", "-1"},
         "",
         0,
         "a=\"-1/1" + std::string(330, '0') +
             "\"\nb=\"0\"\nc=\"-1\"\nvertex.x=\"0\"\nvertex.y=\"-1\"\nzeros={}\n"
             "monotony[0].from=\"-inf\"\nmonotony[0].to=\"0\"\nmonotony[0].trend=\"increasing\"\n"
             "monotony[1].from=\"0\"\nmonotony[1].to=\"+inf\"\nmonotony[1].trend=\"decreasing\"\n",
         "",
         true},
        {"--json beyond the range",
         {"--json", "1e309", "0", "0"},
         "",
         1,
         "error=\"out_of_range\"\na=\"1" + std::string(309, '0') + "\"\nb=\"0\"\nc=\"0\"\n",
         kRangeA,
         true},
        {"--json with -g",
         {"--json", "-g", "2", "3", "-1"},
         "",
         2,
         "",
         usage_error(
             "„--json“ und „--graph“ schließen einander aus: JSON-Zeilen enthalten kein Bild")},
        {"-g with --js",
         {"-g", "--js"},
         "2\n3\n-1\nj\n",
         2,
         "",
         usage_error(
             "„--json“ und „--graph“ schließen einander aus: JSON-Zeilen enthalten kein Bild")},

        // --json as a batch over the dialogue's input: one line per pass, no
        // title, prompts or question, the answers read as in the dialogue.
        {"batch",
         {"--json"},
         "2\n3\n-1\nn\n1\n0\n0\nj\n",
         0,
         kJson2_3_m1 + "--\n" + kJson1_0_0,
         "",
         true},
        {"batch with CRLF", {"--json"}, "2\r\n3\r\n-1\r\nJ\r\n", 0, kJson2_3_m1, "", true},
        {"batch -x, every kind of exact zeros",
         {"--json", "-x"},
         "1\n0\n1\nn\n1\n-2\n1\nn\n1\n0\n-4\nn\n-1\n0\n2\nj\n",
         0,
         "a=\"1\"\nb=\"0\"\nc=\"1\"\nvertex.x=\"0\"\nvertex.y=\"1\"\nzeros={}\n"
         "monotony[0].from=\"-inf\"\nmonotony[0].to=\"0\"\nmonotony[0].trend=\"decreasing\"\n"
         "monotony[1].from=\"0\"\nmonotony[1].to=\"+inf\"\nmonotony[1].trend=\"increasing\"\n"
         "discriminant=\"-4\"\nexact_zeros.kind=\"none\"\ny_intercept=\"1\"\n"
         "range.from=\"1\"\nrange.to=\"+inf\"\n--\n"
         "a=\"1\"\nb=\"-2\"\nc=\"1\"\nvertex.x=\"1\"\nvertex.y=\"0\"\n"
         "zeros.xn1=1.0\nzeros.xn2=1.0\n"
         "monotony[0].from=\"-inf\"\nmonotony[0].to=\"1\"\nmonotony[0].trend=\"decreasing\"\n"
         "monotony[1].from=\"1\"\nmonotony[1].to=\"+inf\"\nmonotony[1].trend=\"increasing\"\n"
         "discriminant=\"0\"\nexact_zeros.kind=\"double\"\nexact_zeros.xn=\"1\"\n"
         "y_intercept=\"1\"\nrange.from=\"0\"\nrange.to=\"+inf\"\n--\n"
         "a=\"1\"\nb=\"0\"\nc=\"-4\"\nvertex.x=\"0\"\nvertex.y=\"-4\"\n"
         "zeros.xn1=2.0\nzeros.xn2=-2.0\n"
         "monotony[0].from=\"-inf\"\nmonotony[0].to=\"0\"\nmonotony[0].trend=\"decreasing\"\n"
         "monotony[1].from=\"0\"\nmonotony[1].to=\"+inf\"\nmonotony[1].trend=\"increasing\"\n"
         "discriminant=\"16\"\nexact_zeros.kind=\"rational\"\nexact_zeros.xn1=\"2\"\n"
         "exact_zeros.xn2=\"-2\"\ny_intercept=\"-4\"\nrange.from=\"-4\"\nrange.to=\"+inf\"\n--\n"
         "a=\"-1\"\nb=\"0\"\nc=\"2\"\nvertex.x=\"0\"\nvertex.y=\"2\"\n"
         "zeros.xn1=1.4142135623730951\nzeros.xn2=-1.4142135623730951\n"
         "monotony[0].from=\"-inf\"\nmonotony[0].to=\"0\"\nmonotony[0].trend=\"increasing\"\n"
         "monotony[1].from=\"0\"\nmonotony[1].to=\"+inf\"\nmonotony[1].trend=\"decreasing\"\n"
         "discriminant=\"8\"\nexact_zeros.kind=\"irrational\"\nexact_zeros.center=\"0\"\n"
         "exact_zeros.coefficient=\"1\"\nexact_zeros.radicand=\"2\"\ny_intercept=\"2\"\n"
         "range.from=\"-inf\"\nrange.to=\"2\"\n",
         "",
         true},
        {"a tiny and a huge zero in exponent form",
         {"--json"},
         "1\n0\n-1e-10\nn\n1\n0\n-1e40\nj\n",
         0,
         "a=\"1\"\nb=\"0\"\nc=\"-1/10000000000\"\nvertex.x=\"0\"\nvertex.y=\"-1/10000000000\"\n"
         "zeros.xn1=1e-05\nzeros.xn2=-1e-05\n"
         "monotony[0].from=\"-inf\"\nmonotony[0].to=\"0\"\nmonotony[0].trend=\"decreasing\"\n"
         "monotony[1].from=\"0\"\nmonotony[1].to=\"+inf\"\nmonotony[1].trend=\"increasing\"\n--\n"
         "a=\"1\"\nb=\"0\"\nc=\"-1" +
             std::string(40, '0') + "\"\nvertex.x=\"0\"\nvertex.y=\"-1" + std::string(40, '0') +
             "\"\nzeros.xn1=1e+20\nzeros.xn2=-1e+20\n"
             "monotony[0].from=\"-inf\"\nmonotony[0].to=\"0\"\nmonotony[0].trend=\"decreasing\"\n"
             "monotony[1].from=\"0\"\nmonotony[1].to=\"+inf\"\nmonotony[1].trend=\"increasing\"\n",
         "",
         true},

        // A refused entry is not asked for again: its pass still takes four
        // lines and gives an error line, and the next pass starts where it
        // would have. Hostile entries never reach the JSON.
        {"refused entries keep the values in place",
         {"--json"},
         std::string("\"}\n3\n-1\nn\n2\n\\\\u0000\n-1\nn\n0\n3\n-1\nn\n2\n3\n1,5\nn\n"
                     "2\n3\n-1\nj\n"),
         0,
         "error=\"invalid_entry\"\ncoefficient=\"a\"\nline=1\n--\n"
         "error=\"invalid_entry\"\ncoefficient=\"b\"\nline=6\n--\n"
         "error=\"a_is_zero\"\ncoefficient=\"a\"\nline=9\n--\n"
         "error=\"invalid_entry\"\ncoefficient=\"c\"\nline=15\n--\n" +
             kJson2_3_m1,
         "",
         true},
        {"NUL bytes, bytes that are no UTF-8, an over-long line",
         {"--json"},
         std::string("2\0\n3\n-1\nn\n\xff\xfe\n3\n-1\nn\n", 20) + huge_line +
             "3\n-1\nn\n2\n3\n-1\nj\n",
         0,
         "error=\"invalid_entry\"\ncoefficient=\"a\"\nline=1\n--\n"
         "error=\"invalid_entry\"\ncoefficient=\"a\"\nline=5\n--\n"
         "error=\"invalid_entry\"\ncoefficient=\"a\"\nline=9\n--\n" +
             kJson2_3_m1,
         "",
         true},
        {"only the first refused entry of a pass is named",
         {"--json"},
         "2\nx\n0\nn\nx\n0\ny\nj\n",
         0,
         "error=\"invalid_entry\"\ncoefficient=\"b\"\nline=2\n--\n"
         "error=\"invalid_entry\"\ncoefficient=\"a\"\nline=5\n",
         "",
         true},
        // A pass beyond the range of a double ends the batch as it ends the
        // dialogue, status 1 and the diagnostic, after a line that says so.
        {"out of range in the middle of a batch",
         {"--json"},
         "2\n3\n-1\nn\n1e309\n0\n0\nn\n2\n3\n-1\nj\n",
         1,
         kJson2_3_m1 + "--\nerror=\"out_of_range\"\na=\"1" + std::string(309, '0') +
             "\"\nb=\"0\"\nc=\"0\"\n",
         kRangeA,
         true},
        {"input ends within a pass",
         {"--json"},
         "2\n3\n-1\nn\n2\n3\n",
         1,
         kJson2_3_m1,
         "parabel: Eingabe endet vor dem Koeffizienten c\n",
         true},
        {"input ends before the answer",
         {"--json"},
         "2\n3\n-1\n",
         1,
         kJson2_3_m1,
         "parabel: Eingabe endet vor der Antwort auf „Programm beenden?“\n",
         true},
        {"an answer that is no UTF-8",
         {"--json"},
         "2\n3\n-1\n\xff\n",
         1,
         kJson2_3_m1,
         "parabel: Antwort auf „Programm beenden?“ ist kein gültiger UTF-8-Text\n",
         true},
        {"empty input",
         {"--json"},
         "",
         1,
         "",
         "parabel: Eingabe endet vor dem Koeffizienten a\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunOptions options;
        options.args = c.args;
        const RunResult r = run_program(PARABEL_BINARY, c.input, options);
        ASSERT_FALSE(r.runaway);
        ASSERT_TRUE(r.exited) << "ended by signal " << r.signal;
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(c.json ? flattened(r.out) : r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

// The JSON text itself: compact, one line per pass, the keys in one fixed
// order, the zeros as bare numbers and exact values as strings.
TEST(Operands, JsonLineIsCompactWithTheKeysInOrder) {
    RunOptions options;
    options.args = {"--json", "-x", "2", "3", "-1"};
    const RunResult r = run_program(PARABEL_BINARY, "", options);
    EXPECT_EQ(r.out,
              "{\"a\":\"2\",\"b\":\"3\",\"c\":\"-1\",\"vertex\":{\"x\":\"-3/4\",\"y\":\"-17/8\"},"
              "\"zeros\":{\"xn1\":0.28077640640441515,\"xn2\":-1.7807764064044151},"
              "\"monotony\":[{\"from\":\"-inf\",\"to\":\"-3/4\",\"trend\":\"decreasing\"},"
              "{\"from\":\"-3/4\",\"to\":\"+inf\",\"trend\":\"increasing\"}],"
              "\"discriminant\":\"17\",\"exact_zeros\":{\"kind\":\"irrational\",\"center\":\"-3/"
              "4\",\"coefficient\":\"1/4\",\"radicand\":\"17\"},\"y_intercept\":\"-1\","
              "\"range\":{\"from\":\"-17/8\",\"to\":\"+inf\"}}\n");
}

// A reader that goes away ends the program quietly, in the dialogue and in a
// JSON batch alike: no diagnostic, status 1.
TEST(Operands, ClosedPipeEndsQuietly) {
    std::string passes;
    for (int i = 0; i < 20000; ++i) passes += "2\n3\n-1\nn\n";
    passes += "2\n3\n-1\nj\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"--json"}}) {
        SCOPED_TRACE(args.empty() ? "dialogue" : "--json");
        RunOptions options;
        options.args = args;
        options.close_stdout_after = 100;
        const RunResult r = run_program(PARABEL_BINARY, passes, options);
        ASSERT_TRUE(r.exited) << "ended by signal " << r.signal;
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "");
    }
}

// A full disk still says so in a batch.
TEST(Operands, FullDiskIsNamedInJsonToo) {
    std::string passes;
    for (int i = 0; i < 5000; ++i) passes += "2\n3\n-1\nn\n";
    RunOptions options;
    options.args = {"--json"};
    options.stdout_to_dev_full = true;
    const RunResult r = run_program(PARABEL_BINARY, passes, options);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "parabel: Schreibfehler: Kein Platz mehr auf dem Datenträger\n");
}

}  // namespace
