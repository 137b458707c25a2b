// The whole program on a given standard input: its standard output byte for
// byte, its exit status, and whether it wrote to standard error.
//
// The terminal's echo of the typed text is not part of standard output, so
// each prompt is followed directly by whatever the program writes next.

#include <fcntl.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "expected_texts.hpp"
#include "run_program.hpp"

namespace {

// Written before the title block of every pass after the first.
const std::string kNextPass = "\n";

const std::string kReport_m1_4_m5 =
    "\n"
    "Eigenschaften:\n"
    "Scheitelpunkt: S( 2 | -1 )\n"
    "Nullstellen: keine\n"
    "Monotonie:\n"
    "          -∞ < x < 2 streng monoton wachsend\n"
    "           2 < x < +∞ streng monoton fallend\n"
    "\n";
const std::string kReport1_2_1 =
    "\n"
    "Eigenschaften:\n"
    "Scheitelpunkt: S( -1 | 0 )\n"
    "Nusllstellen: xn1 = -1.0 xn2 = -1.0\n"
    "Monotonie:\n"
    "          -∞ < x < -1 streng monoton fallend\n"
    "           -1 < x < +∞ streng monoton wachsend\n"
    "\n";

// A report block from its pieces: the vertex texts, the zeros line, and
// whether the function falls left of the vertex (m1 = "f").
std::string report(const std::string& sx, const std::string& sy, const std::string& zeros,
                   bool falling_first) {
    return "\nEigenschaften:\nScheitelpunkt: S( " + sx + " | " + sy + " )\n" + zeros +
           "\nMonotonie:\n          -∞ < x < " + sx +
           (falling_first ? " streng monoton fallend\n" : " streng monoton wachsend\n") +
           "           " + sx +
           (falling_first ? " < x < +∞ streng monoton wachsend\n"
                          : " < x < +∞ streng monoton fallend\n") +
           "\n";
}

// One complete pass up to the closing question: title block, what the entries
// produced (prompts and messages), report block, question.
std::string pass(const std::string& entries, const std::string& report_block) {
    return kTitle + entries + report_block + kQuestion;
}

const std::string kAbc = "a = b = c = ";  // three entries accepted at once

// Passes whose three entries are each accepted at once, one report block
// each, as the program writes them one after another.
std::string plain_passes(std::initializer_list<std::string> report_blocks) {
    std::string all;
    for (const std::string& block : report_blocks) {
        if (!all.empty()) all += kNextPass;
        all += pass(kAbc, block);
    }
    return all;
}

// 3 MB of digits: a line far longer than any entry the program keeps.
const std::string kHugeLine(3'000'000, '7');

// Entries at the digit bound of 1,000,000 digits, and one digit beyond it.
const std::string kMostDigits = "1" + std::string(999'999, '0');
const std::string kTooManyDigits = kMostDigits + "0";

// The longest line kept, in bytes, without its terminator.
constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

enum class Exit { kSuccess, kFailure };

struct Case {
    std::string name;
    std::string input;
    std::string output;
    Exit exit;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        // The documented full pass: a zero a, a wrong entry, then 2, 3, -1.
        {"FullPass", "0\nx\n2\n3\n-1\nj\n",
         pass("a = a ≠ 0\na = Falsche Eingabe!\na = b = c = ", kReport2_3_m1), Exit::kSuccess},

        // The documented report blocks.
        {"ReportSingleZero", "1\n0\n0\nj\n", pass(kAbc, kReport1_0_0), Exit::kSuccess},
        {"ReportNoZeros", "-1\n4\n-5\nj\n", pass(kAbc, kReport_m1_4_m5), Exit::kSuccess},
        {"ReportDoubleZeroListedTwice", "1\n2\n1\nj\n", pass(kAbc, kReport1_2_1), Exit::kSuccess},
        // The zero at x = 0 comes out of the double arithmetic as a tiny value.
        {"ReportTinyComputedZero", "49\n1\n0\nj\n",
         pass(kAbc, report("-1/98", "-1/196",
                           "Nusllstellen: xn1 = 1.734723475976807e-18 xn2 = -0.020408163265306124",
                           true)),
         Exit::kSuccess},

        // Only exactly "j" or "J" ends the program; any other answer starts a
        // new pass with an empty line and the title block.
        {"AnswerCapitalN", "1\n0\n0\nN\n-1\n4\n-5\nj\n",
         plain_passes({kReport1_0_0, kReport_m1_4_m5}), Exit::kSuccess},
        {"AnswerSmallN", "1\n0\n0\nn\n1\n0\n0\nJ\n", plain_passes({kReport1_0_0, kReport1_0_0}),
         Exit::kSuccess},
        {"AnswerEmptyLine", "1\n0\n0\n\n1\n2\n1\nj\n", plain_passes({kReport1_0_0, kReport1_2_1}),
         Exit::kSuccess},
        {"AnswerJWithLeadingSpace", "1\n0\n0\n j\n1\n0\n0\nj\n",
         plain_passes({kReport1_0_0, kReport1_0_0}), Exit::kSuccess},
        {"AnswerJWithTrailingSpace", "1\n0\n0\nj \n1\n0\n0\nj\n",
         plain_passes({kReport1_0_0, kReport1_0_0}), Exit::kSuccess},
        {"AnswerJa", "1\n0\n0\nja\n1\n0\n0\nj\n", plain_passes({kReport1_0_0, kReport1_0_0}),
         Exit::kSuccess},
        {"AnswerCapitalJ", "1\n0\n0\nJ\n", pass(kAbc, kReport1_0_0), Exit::kSuccess},
        {"ThreePasses", "1\n0\n0\nn\n-1\n4\n-5\n\n1\n2\n1\nJ\n",
         plain_passes({kReport1_0_0, kReport_m1_4_m5, kReport1_2_1}), Exit::kSuccess},

        // Line ends: CRLF is one terminator; a last line without one counts.
        {"CrlfThroughout", "0\r\nx\r\n2\r\n3\r\n-1\r\nn\r\n1\r\n0\r\n0\r\nJ\r\n",
         pass("a = a ≠ 0\na = Falsche Eingabe!\na = b = c = ", kReport2_3_m1) + kNextPass +
             pass(kAbc, kReport1_0_0),
         Exit::kSuccess},
        {"LastAnswerWithoutLineFeed", "2\n3\n-1\nj", pass(kAbc, kReport2_3_m1), Exit::kSuccess},
        {"LastCoefficientWithoutLineFeed", "2\n3\n-1", pass(kAbc, kReport2_3_m1), Exit::kFailure},

        // The end of input at each prompt ends the program, with what was
        // written up to then, the prompt included.
        {"EndOfInputAtA", "", kTitle + "a = ", Exit::kFailure},
        {"EndOfInputAtAAfterWrongEntry", "x\n",
         kTitle + "a = Falsche Eingabe!\na = ", Exit::kFailure},
        {"EndOfInputAtB", "1\n", kTitle + "a = b = ", Exit::kFailure},
        {"EndOfInputAtC", "1\n0\n", kTitle + "a = b = c = ", Exit::kFailure},
        {"EndOfInputAtQuestion", "1\n0\n0\n", pass(kAbc, kReport1_0_0), Exit::kFailure},
        {"EndOfInputAtSecondPass", "1\n0\n0\nn\n",
         pass(kAbc, kReport1_0_0) + kNextPass + kTitle + "a = ", Exit::kFailure},

        // Ill-formed UTF-8: a failed entry at a coefficient (overlong "/",
        // a surrogate, a lone continuation byte, a cut-off sequence), and the
        // end of the program at the closing question.
        {"InvalidUtf8AtCoefficients", "\xC0\xAF\n2\n\xED\xA0\x80\n3\n\x80\n\xE2\x88\n-1\nj\n",
         pass("a = Falsche Eingabe!\na = b = Falsche Eingabe!\nb = c = Falsche Eingabe!\n"
              "c = Falsche Eingabe!\nc = ",
              kReport2_3_m1),
         Exit::kSuccess},
        {"InvalidUtf8LoneContinuationAtQuestion", "1\n0\n0\n\x80\n1\n0\n0\nj\n",
         pass(kAbc, kReport1_0_0), Exit::kFailure},
        {"InvalidUtf8OverlongAtQuestion", "1\n0\n0\n\xC0\xAF\n1\n0\n0\nj\n",
         pass(kAbc, kReport1_0_0), Exit::kFailure},
        {"InvalidUtf8SurrogateAtQuestion", "1\n0\n0\n\xED\xA0\x80\n1\n0\n0\nj\n",
         pass(kAbc, kReport1_0_0), Exit::kFailure},

        // A value beyond the range of a double ends the pass before any line
        // of its report: a itself, and the radicand b²/4 = 2.5e309 for
        // a = 1, b = 1e155, c = 0.
        {"AOutOfDoubleRange", "1e309\n0\n0\nj\n", kTitle + kAbc, Exit::kFailure},
        {"RadicandOutOfDoubleRange", "1\n1e155\n0\nj\n", kTitle + kAbc, Exit::kFailure},

        // a = 10^-400, b = 1, c = 10^400: sx = -1/(2a) = -5·10^399 and
        // sy = (4ac - b²)/(4a) = (4 - 1)/(4·10^-400) = 3·10^400/4 = 75·10^398,
        // both integers. a > 0 and sy > 0 share the sign, so there are no
        // zeros, and m = -5·10^399 (beyond the range of a double) is never
        // needed. The double of a is 0, so m1 is "w".
        {"HugeVertexWithoutZeros", "1e-400\n1\n1e400\nj\n",
         pass(kAbc, report("-5" + std::string(399, '0'), "75" + std::string(398, '0'),
                           "Nullstellen: keine", false)),
         Exit::kSuccess},

        // Every zero is a zero, however large its exponent.
        {"ZeroWithHugeExponent", "0e999999999\n1\n0\n0\nj\n",
         pass("a = a ≠ 0\n" + kAbc, kReport1_0_0), Exit::kSuccess},

        // An entry of 1,000,000 digits is a number like any other; one more
        // digit makes it a wrong entry. a = 1, b = 0, c = 10^999999: no
        // zeros, and the vertex is (0 | c).
        {"EntryAtTheDigitBound", "1\n0\n" + kTooManyDigits + "\n" + kMostDigits + "\nj\n",
         pass("a = b = c = Falsche Eingabe!\nc = ",
              report("0", kMostDigits, "Nullstellen: keine", true)),
         Exit::kSuccess},
        // Each side of a fraction has the bound to itself.
        {"FractionAtTheDigitBound",
         "1\n0\n1/" + kTooManyDigits + "\n-" + kMostDigits.substr(0, 500'000) + "/" +
             kMostDigits.substr(0, 500'000) + "\nj\n",
         pass("a = b = c = Falsche Eingabe!\nc = ",
              report("0", "-1", "Nusllstellen: xn1 = 1.0 xn2 = -1.0", true)),
         Exit::kSuccess},

        // On a pipe a decimal comma and a "ja" at the closing question get
        // no hint: output and standard error are as ever.
        {"DecimalCommaOnAPipe", "1,5\n2\n3\n-1\nj\n",
         pass("a = Falsche Eingabe!\na = b = c = ", kReport2_3_m1), Exit::kSuccess},
        {"JaOnAPipe", "2\n3\n-1\nja\n2\n3\n-1\nj\n", plain_passes({kReport2_3_m1, kReport2_3_m1}),
         Exit::kSuccess},
        // Very long lines are read past: a failed entry at a coefficient, an
        // answer other than "j" at the closing question.
        {"HugeLineAtA", kHugeLine + "\n2\n3\n-1\nj\n",
         pass("a = Falsche Eingabe!\na = b = c = ", kReport2_3_m1), Exit::kSuccess},
        {"HugeLineAtCWithCrlf", "2\n3\n" + kHugeLine + "\r\n-1\r\nj\r\n",
         pass("a = b = c = Falsche Eingabe!\nc = ", kReport2_3_m1), Exit::kSuccess},
        {"HugeLineAtQuestion", "1\n0\n0\n" + kHugeLine + "\n2\n3\n-1\nj\n",
         plain_passes({kReport1_0_0, kReport2_3_m1}), Exit::kSuccess},
        {"HugeLineStartingWithJAtQuestion", "1\n0\n0\nj" + kHugeLine + "\n2\n3\n-1\nj\n",
         plain_passes({kReport1_0_0, kReport2_3_m1}), Exit::kSuccess},
        // An over-long answer is still checked for UTF-8 as it streams past.
        {"HugeLineStartingWithInvalidByteAtQuestion",
         "1\n0\n0\n\xFF" + kHugeLine + "\n2\n3\n-1\nj\n", pass(kAbc, kReport1_0_0), Exit::kFailure},
        // The line bound is 1 MiB without the terminator: a line of exactly
        // that many bytes before CR LF is an entry, one byte more is not.
        {"LineAtTheByteBoundWithCrlf", "2" + std::string(kMaxLineBytes - 1, ' ') + "\r\n3\n-1\nj\n",
         pass(kAbc, kReport2_3_m1), Exit::kSuccess},
        {"LineOverTheByteBoundWithCrlf",
         "2" + std::string(kMaxLineBytes, ' ') + "\r\n2\n3\n-1\nj\n",
         pass("a = Falsche Eingabe!\na = b = c = ", kReport2_3_m1), Exit::kSuccess},
        // A carriage return is a terminator only before a line feed: "j\r"
        // at the very end is another answer, and the next pass finds no input.
        {"LastAnswerJWithCarriageReturnOnly", "1\n0\n0\nj\r",
         pass(kAbc, kReport1_0_0) + kNextPass + kTitle + "a = ", Exit::kFailure},
    };
    return table;
}

// Inputs run to megabytes: name the case instead of printing it.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Dialogue : public testing::TestWithParam<Case> {};

TEST_P(Dialogue, WritesExpectedOutputAndStatus) {
    const Case& c = GetParam();
    const RunResult r = run_program(PARABEL_BINARY, c.input);

    ASSERT_FALSE(r.runaway) << "killed after running past the time limit or writing too much; "
                            << r.out.size() << " bytes on stdout";
    ASSERT_TRUE(r.exited) << "ended by signal " << r.signal;
    EXPECT_EQ(r.out, c.output);
    if (c.exit == Exit::kSuccess) {
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
    } else {
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Dialogue, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// A program whose output can't be written must say so and fail, not end with
// status 0 as if the user had seen the report.
TEST(DialogueOutput, UnwritableOutputFails) {
    RunOptions options;
    options.stdout_to_dev_full = true;
    for (const char* input : {"", "1\n0\n0\nj\n"}) {
        SCOPED_TRACE(testing::Message() << "input: " << testing::PrintToString(std::string(input)));
        const RunResult r = run_program(PARABEL_BINARY, input, options);
        ASSERT_FALSE(r.runaway);
        ASSERT_TRUE(r.exited) << "ended by signal " << r.signal;
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err, "");
    }
}

// A failed read or write is named in German: a full disk, a directory as
// input. A reader that has gone away hears nothing: the program ends quietly
// with status 1, as a filter does.
TEST(DialogueOutput, ReadAndWriteFailuresSayWhyInGerman) {
    std::string passes;
    for (int i = 0; i < 5000; ++i) passes += "2\n3\n-1\nn\n";
    RunOptions dev_full;
    dev_full.stdout_to_dev_full = true;
    RunOptions closed_pipe;
    closed_pipe.close_stdout_after = 0;
    const int directory = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(directory, 0);
    const struct {
        const char* name;
        RunResult result;
        const char* diagnostic;
    } rows[] = {
        {"disk full", run_program(PARABEL_BINARY, passes, dev_full),
         "parabel: Schreibfehler: Kein Platz mehr auf dem Datenträger\n"},
        {"closed pipe", run_program(PARABEL_BINARY, passes, closed_pipe), ""},
        {"directory", run_program(PARABEL_BINARY, directory),
         "parabel: Lesefehler: Die Eingabe ist ein Verzeichnis, keine Datei\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.result.exited) << "ended by signal " << row.result.signal;
        EXPECT_EQ(row.result.status, 1);
        EXPECT_EQ(row.result.err, row.diagnostic);
    }
    EXPECT_EQ(rows[2].result.out, kTitle + "a = ");
}

}  // namespace
