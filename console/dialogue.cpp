// One loop of passes over the console.

#include "console/dialogue.hpp"

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "analysis/analyse.hpp"
#include "console/line_reader.hpp"
#include "console/output.hpp"
#include "console/parse_rational.hpp"
#include "console/picture_file.hpp"
#include "console/report.hpp"
#include "console/terminal_size.hpp"
#include "forms/exact_forms.hpp"
#include "forms/graph.hpp"
#include "forms/rechenweg.hpp"

namespace {

constexpr std::string_view kTitleBlock =
    "Eigenschaften quadratischer Funktionen\n"
    "######################################\n"
    "\n"
    "Gib die Koeffizienten der quadratischen Funktion f(x)=ax²+bx+c (a≠0) ein!\n";

// Writes "parabel: <what>" to standard error.
void report_failure(const char* what) {
    std::fputs("parabel: ", stderr);
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
}

// The analysis of one function; a value beyond the range of a double ends the
// program with its diagnostic.
Eigenschaften analysed(const Rational& a, const Rational& b, const Rational& c) {
    try {
        return analyse(a, b, c);
    } catch (const BeyondDouble& failure) {
        throw std::runtime_error(beyond_double_text(failure.value));
    }
}

// What the flags add after each report; pass counts the passes, for the
// names of the picture files.
struct Extras {
    Flags flags;
    int pass = 0;
};

// The report for f(x) = ax² + bx + c and the blocks that the flags add after
// it, in their fixed order; then the picture file of the pass. The screen's
// size is read anew for each picture: the window may have changed.
void write_blocks(const Rational& a, const Rational& b, const Rational& c, Extras& extras) {
    const Eigenschaften e = analysed(a, b, c);
    ++extras.pass;
    print_report(e);
    if (extras.flags.rechenweg != Rechenweg::none) {
        write_out(rechenweg(
            a, b, c, e, extras.flags.rechenweg == Rechenweg::abc ? ZeroMethod::abc : ZeroMethod::pq,
            format_double));
    }
    if (extras.flags.exakt) write_out(exact_forms(a, c, e));
    const GraphWindow* window = extras.flags.window ? &*extras.flags.window : nullptr;
    if (extras.flags.graph) {
        const ScreenSize screen = screen_size();
        write_out(draw_parabola(a, e, screen.width, screen.height, window));
    }
    write_picture_file(a, b, c, e, extras.flags, extras.pass);
}

// One pass: entries, report (and what the flags add), closing question.
// Returns true when the user asks to end.
bool run_pass(LineReader& input, Extras& extras) {
    write_out(kTitleBlock);
    const Rational a = read_coefficient(input, "a = ", true);
    const Rational b = read_coefficient(input, "b = ", false);
    const Rational c = read_coefficient(input, "c = ", false);
    write_blocks(a, b, c, extras);

    const std::optional<Line> ende = input.read_line("Programm beenden? (J/N) ");
    if (!ende) throw std::runtime_error("Eingabe endet vor der Antwort auf \"Programm beenden?\"");
    if (!ende->valid_utf8)
        throw std::runtime_error("Antwort auf \"Programm beenden?\" ist kein gültiger UTF-8-Text");
    return !ende->too_long && (ende->text == "j" || ende->text == "J");
}

}  // namespace

std::string beyond_double_text(DoubleOf which) {
    const char* what = "Der Koeffizient a";
    if (which == DoubleOf::radicand_c) what = "Der Radikand −c/a der Nullstellen";
    if (which == DoubleOf::vertex_x) what = "Die Scheitelstelle −b/(2a)";
    if (which == DoubleOf::radicand_d) what = "Der Radikand (b² − 4ac)/(4a²) der Nullstellen";
    return std::string(what) +
           " übersteigt die größte Zahl, die ein double fassen kann (etwa 1,8·10^308)";
}

Rational read_coefficient(LineReader& input, std::string_view prompt, bool nonzero_required) {
    for (;;) {
        const std::optional<Line> line = input.read_line(prompt);
        if (!line) {
            throw std::runtime_error("Eingabe endet vor dem Koeffizienten " +
                                     std::string(prompt.substr(0, 1)));
        }
        input.remember(*line);
        auto value =
            line->too_long || !line->valid_utf8 ? std::nullopt : parse_rational(line->text);
        if (!value) {
            write_out("Falsche Eingabe!\n");
        } else if (nonzero_required && sgn(*value) == 0) {
            write_out("a ≠ 0\n");
        } else {
            return std::move(*value);
        }
    }
}

int run_dialogue(const Flags& flags) {
    // A closed pipe must show up as a failed write, not kill the program
    // without a word.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        const std::unique_ptr<LineReader> input = make_line_reader();
        Extras extras{flags, 0};
        while (!run_pass(*input, extras)) write_out("\n");
        flush_out();
        return 0;
    } catch (const std::exception& failure) {
        try {
            flush_out();
        } catch (const std::exception&) {
            discard_out();
        }
        report_failure(failure.what());
        return 1;
    }
}
