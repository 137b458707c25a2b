// The program at a real pseudo-terminal, as a person types at it: line
// editing with the cursor keys, the history of entries, Ctrl-D and Ctrl-C,
// and characters outside ASCII. Keys are typed only once the prompt they
// answer is on the screen and the line editor reads them, and the screen is compared line for line
// with the transcript a terminal shows without line editing.

#include <gtest/gtest.h>
#include <signal.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "expected_texts.hpp"
#include "pty_program.hpp"

namespace {

constexpr const char* kLeft = "\x1b[D";
constexpr const char* kUp = "\x1b[A";
constexpr const char* kDown = "\x1b[B";
constexpr const char* kCtrlC = "\x03";
constexpr const char* kCtrlD = "\x04";
constexpr const char* kCtrlU = "\x15";

const std::string kReport3_m1_0 =
    "\n"
    "Eigenschaften:\n"
    "Scheitelpunkt: S( 1/6 | -1/12 )\n"
    "Nusllstellen: xn1 = 0.3333333333333333 xn2 = 0.0\n"
    "Monotonie:\n"
    "          -∞ < x < 1/6 streng monoton fallend\n"
    "           1/6 < x < +∞ streng monoton wachsend\n"
    "\n";

// The keys one after another, as one string to type.
std::string keys(std::initializer_list<std::string_view> parts) {
    std::string all;
    for (std::string_view part : parts) all += part;
    return all;
}

// A C locale, so that the program has to choose UTF-8 itself; a home without
// an .editrc, so that no one's key bindings take part.
PtyOptions options() {
    PtyOptions o;
    o.env = {"TERM=xterm", "HOME=/nonexistent", "LC_ALL=C"};
    return o;
}

// Waits for the prompt and for the line editor to read keys (libedit shows
// the prompt just before it leaves canonical mode), then types the keys.
void answer(PtyProgram& p, const std::string& prompt, const std::string& keys) {
    wait_for(p, prompt);
    wait_for_key_reading(p);
    type(p, keys);
}

// Answers the three coefficient prompts and then the closing question.
void answer_pass(PtyProgram& p, const std::string& a, const std::string& b, const std::string& c,
                 const std::string& end) {
    answer(p, "a = ", a);
    answer(p, "b = ", b);
    answer(p, "c = ", c);
    answer(p, kQuestion, end);
}

// The same with arguments for the program started.
PtyOptions with_args(std::initializer_list<std::string> args) {
    PtyOptions o = options();
    o.args = args;
    return o;
}

class Terminal : public ::testing::Test {
protected:
    void TearDown() override { close_pty(program); }
    PtyProgram program;
};

// Edits an entry with the left arrow and the erase key, then brings back
// earlier entries with the up and down arrows. The history holds the entries
// as accepted (the edited 2, not 72) and none of the answers to the closing
// question: with the "n" in it, Up Up Up Down would give -1 for a.
TEST_F(Terminal, EditsAnEntryAndRecallsEarlierOnes) {
    program = start_in_pty(PARABEL_BINARY, options());
    const std::string erase(1, erase_char(program));
    answer_pass(program, keys({"72", kLeft, erase, "\r"}), "3\r", "-1\r", "n\r");
    answer_pass(program, keys({kUp, kUp, kUp, kDown, "\r"}), keys({kUp, kUp, "\r"}), "0\r", "j\r");
    EXPECT_EQ(wait_exit(program), exited_with(0));
    EXPECT_EQ(render_screen(program.terminal),
              kTitle + "a = 2\nb = 3\nc = -1\n" + kReport2_3_m1 + kQuestion + "n\n\n" + kTitle +
                  "a = 3\nb = -1\nc = 0\n" + kReport3_m1_0 + kQuestion + "j\n");
}

// Characters outside ASCII typed at the terminal reach the entry check as
// they were typed, though the environment's locale is C: an Arabic-Indic
// three, a superscript two (no digit) and no-break spaces around a number.
TEST_F(Terminal, PassesNonAsciiCharactersThrough) {
    program = start_in_pty(PARABEL_BINARY, options());
    answer(program, "a = ", "٣\r");
    answer(program, "b = ", "²\r");
    answer(program, "b = ", "\u00a0-1\u00a0\r");
    answer(program, "c = ", "٠\r");
    answer(program, kQuestion, "J\r");
    EXPECT_EQ(wait_exit(program), exited_with(0));
    EXPECT_EQ(render_screen(program.terminal), kTitle +
                                                   "a = ٣\nb = ²\nFalsche Eingabe!\n"
                                                   "b = \u00a0-1\u00a0\nc = ٠\n" +
                                                   kReport3_m1_0 + kQuestion + "J\n");
}

// Ctrl-D on an empty line is the end of input: at a coefficient and at the
// closing question, the program ends with status 1 and its diagnostic. The
// line editor shows the key as ^D, and the program ends that line before the
// diagnostic.
TEST_F(Terminal, CtrlDOnAnEmptyLineEndsInput) {
    program = start_in_pty(PARABEL_BINARY, options());
    answer(program, "a = ", "5");
    // Ctrl-D on a line that holds text deletes; it does not end the input.
    type(program, keys({kLeft, kCtrlD, kCtrlD}));
    EXPECT_EQ(wait_exit(program), exited_with(1));
    EXPECT_EQ(render_screen(program.terminal),
              kTitle + "a = ^D\nparabel: Eingabe endet vor dem Koeffizienten a\n");
}

TEST_F(Terminal, CtrlDAtTheClosingQuestionEndsInput) {
    program = start_in_pty(PARABEL_BINARY, options());
    answer_pass(program, "2\r", "3\r", "-1\r", kCtrlD);
    EXPECT_EQ(wait_exit(program), exited_with(1));
    EXPECT_EQ(render_screen(program.terminal),
              kTitle + "a = 2\nb = 3\nc = -1\n" + kReport2_3_m1 + kQuestion +
                  "^D\nparabel: Eingabe endet vor der Antwort auf „Programm beenden?“\n");
}

// With the diagnostic thrown away (2>/dev/null), the line of the Ctrl-D is
// still ended: a shell's prompt that follows starts on a line of its own.
TEST_F(Terminal, CtrlDEndsItsLineWithoutTheDiagnostic) {
    PtyOptions o = options();
    o.stderr_to_null = true;
    program = start_in_pty(PARABEL_BINARY, o);
    answer(program, "a = ", kCtrlD);
    EXPECT_EQ(wait_exit(program), exited_with(1));
    EXPECT_EQ(render_screen(program.terminal), kTitle + "a = ^D\n");
}

// Bytes that are no UTF-8, typed or pasted, make the line what it is in a
// pipe: a wrong entry at a coefficient (not the 1 before the byte 0xBD), and
// the failure at the closing question (not the end the j would ask for).
TEST_F(Terminal, BytesThatAreNoUtf8MakeTheLineWrong) {
    program = start_in_pty(PARABEL_BINARY, options());
    answer(program, "a = ", "1\xbd\r");
    wait_for(program, "Falsche Eingabe!");
    answer_pass(program, "2\r", "3\r", "-1\r", "\xe4j\r");
    EXPECT_EQ(wait_exit(program), exited_with(1));
    const std::string screen = render_screen(program.terminal);
    EXPECT_TRUE(screen.starts_with(kTitle + "a = 1")) << screen;
    const std::string rest =
        "\nFalsche Eingabe!\na = 2\nb = 3\nc = -1\n" + kReport2_3_m1 + kQuestion;
    EXPECT_NE(screen.find(rest), std::string::npos) << screen;
    EXPECT_TRUE(screen.ends_with(
        "\nparabel: Antwort auf „Programm beenden?“ ist kein gültiger UTF-8-Text\n"))
        << screen;
}

// A terminal type without a description: the program still reads its lines,
// and nothing of the line editor's complaints reaches the screen.
TEST_F(Terminal, UnknownTerminalTypeSaysNothing) {
    PtyOptions o = options();
    o.env[0] = "TERM=parabel-unknown";
    program = start_in_pty(PARABEL_BINARY, o);
    answer_pass(program, "2\r", "3\r", "-1\r", "j\r");
    EXPECT_EQ(wait_exit(program), exited_with(0));
    EXPECT_EQ(render_screen(program.terminal),
              kTitle + "a = 2\nb = 3\nc = -1\n" + kReport2_3_m1 + kQuestion + "j\n");
}

// Ctrl-U deletes from the cursor back to the start of the line, as in bash:
// with the cursor after the 1 of 123, the entry is 23 (not nothing, nor 1).
// Tab goes into the line as white space, shown up to the next tab stop.
TEST_F(Terminal, CtrlUDeletesBackToTheStartAndTabIsWhiteSpace) {
    program = start_in_pty(PARABEL_BINARY, options());
    answer_pass(program, keys({"123", kLeft, kLeft, kCtrlU, "\r"}), "\t3\r", "-1\r", "j\r");
    EXPECT_EQ(wait_exit(program), exited_with(0));
    const std::string screen = render_screen(program.terminal);
    EXPECT_TRUE(screen.starts_with(kTitle + "a = 23\nb =     3\nc = -1\n")) << screen;
    EXPECT_NE(screen.find("Scheitelpunkt: S( -3/46 | -101/92 )"), std::string::npos) << screen;
}

// Ctrl-C in the middle of an entry ends the program through SIGINT, never as
// a success, and leaves the terminal in its normal mode: lines and echo.
TEST_F(Terminal, CtrlCEndsTheProgramAndRestoresTheTerminal) {
    program = start_in_pty(PARABEL_BINARY, options());
    answer(program, "a = ", "12");
    wait_for(program, "12");
    type(program, kCtrlC);
    EXPECT_EQ(wait_exit(program), killed_by(SIGINT));
    EXPECT_EQ(local_modes(program) & (ICANON | ECHO), tcflag_t{ICANON | ECHO});
}

// Ctrl-C typed at the terminal reaches the program and the process that
// started it once each, as the terminal sends it to the foreground group: the
// program ends by SIGINT itself and signals no one else. A second SIGINT at a
// parent such as make would end it too, mid-way through its own work.
TEST_F(Terminal, CtrlCReachesTheParentOnce) {
    program = start_in_pty(PARABEL_SIGNAL_PARENT, with_args({PARABEL_BINARY}));
    answer(program, "a = ", "12");
    wait_for(program, "12");
    type(program, kCtrlC);
    EXPECT_EQ(wait_exit(program), exited_with(0));
    EXPECT_NE(program.terminal.find("parent got 1 SIGINT; child killed by signal " +
                                    std::to_string(SIGINT)),
              std::string::npos)
        << program.terminal;
    EXPECT_EQ(local_modes(program) & (ICANON | ECHO), tcflag_t{ICANON | ECHO});
}

// A SIGINT sent to the program alone while it reads a line ends it by SIGINT
// with the terminal in its normal mode, and no other process of its group
// hears of it.
TEST_F(Terminal, SigintToTheProgramAloneSignalsNoOtherProcess) {
    program = start_in_pty(PARABEL_SIGNAL_PARENT, with_args({PARABEL_BINARY}));
    wait_for(program, "child ");
    wait_for(program, "\n");
    const std::size_t line = program.terminal.rfind("child ");
    const pid_t child = static_cast<pid_t>(std::stol(program.terminal.substr(line + 6)));
    wait_for(program, "a = ");
    wait_for_key_reading(program);
    ASSERT_EQ(::kill(child, SIGINT), 0);
    EXPECT_EQ(wait_exit(program), exited_with(0));
    EXPECT_NE(program.terminal.find("parent got 0 SIGINT; child killed by signal " +
                                    std::to_string(SIGINT)),
              std::string::npos)
        << program.terminal;
    EXPECT_EQ(local_modes(program) & (ICANON | ECHO), tcflag_t{ICANON | ECHO});
}

// At a terminal a decimal comma gets a hint on standard error after the
// dialogue's own answer, and so does an answer that means yes but does not
// end the program; a comma that cannot be a decimal point gets none.
TEST_F(Terminal, HintsForADecimalCommaAndForJa) {
    program = start_in_pty(PARABEL_BINARY, options());
    answer(program, "a = ", "1,5\r");
    answer(program, "a = ", "1,5,5\r");
    answer(program, "a = ", "2\r");
    answer(program, "b = ", "3\r");
    answer(program, "c = ", "-1\r");
    answer(program, kQuestion, "ja\r");
    answer_pass(program, "1\r", "0\r", "0\r", "j\r");
    EXPECT_EQ(wait_exit(program), exited_with(0));
    const std::string screen = render_screen(program.terminal);
    EXPECT_TRUE(screen.starts_with(kTitle +
                                   "a = 1,5\n"
                                   "Falsche Eingabe!\n"
                                   "parabel: Dezimalzahlen werden mit Punkt geschrieben: 1.5\n"
                                   "a = 1,5,5\n"
                                   "Falsche Eingabe!\n"
                                   "a = 2\n"))
        << screen;
    EXPECT_NE(screen.find(kQuestion +
                          "ja\n"
                          "parabel: Nur „j“ oder „J“ beendet das Programm; es geht weiter.\n"
                          "\n" +
                          kTitle),
              std::string::npos)
        << screen;
}

// With standard output on a pipe, the terminal's own line discipline reads
// the line as before: the escape sequence of the left arrow is part of the
// entry, the erase key works on the line, and Ctrl-D at its start ends it.
TEST_F(Terminal, ReadsPlainLinesWhenOutputIsNoTerminal) {
    PtyOptions o = options();
    o.stdout_to_pipe = true;
    program = start_in_pty(PARABEL_BINARY, o);
    const std::string erase(1, erase_char(program));
    type(program, keys({"7", kLeft, "\r", "42", erase, "\r", kCtrlD}));
    EXPECT_EQ(wait_exit(program), exited_with(1));
    EXPECT_EQ(program.piped, kTitle + "a = Falsche Eingabe!\na = b = ");
}

}  // namespace
