// One loop of passes over the console.

#include "console/dialogue.hpp"

#include <csignal>
#include <cstddef>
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
#include "forms/json.hpp"
#include "forms/rechenweg.hpp"

namespace {

constexpr std::string_view kTitleBlock =
    "Eigenschaften quadratischer Funktionen\n"
    "######################################\n"
    "\n"
    "Gib die Koeffizienten der quadratischen Funktion f(x)=ax²+bx+c (a≠0) ein!\n";

// Writes "parabel: <what>" to standard error, on a line of its own when it
// would otherwise continue a prompt on the same terminal.
void report_failure(const char* what) {
    if (stderr_continues_output_line()) std::fputc('\n', stderr);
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
    // The empty line before "Eigenschaften:", which parts the report from the
    // prompts of the dialogue.
    bool leading_empty_line = true;
};

// The JSON line of one pass. A value beyond the range of a double gives the
// line saying so, then ends the program with its diagnostic.
void write_json(const Rational& a, const Rational& b, const Rational& c, const Flags& flags,
                int pass) {
    static std::string line;
    line.clear();
    try {
        const Eigenschaften e = analyse(a, b, c);
        append_json(line, a, b, c, e, flags.exakt);
        write_out(line);
        write_picture_file(a, b, c, e, flags, pass);
    } catch (const BeyondDouble& failure) {
        append_json_out_of_range(line, a, b, c);
        write_out(line);
        throw std::runtime_error(beyond_double_text(failure.value));
    }
}

// The report for f(x) = ax² + bx + c and the blocks that the flags add after
// it, in their fixed order, or with --json the JSON line in their place; then
// the picture file of the pass. The screen's size is read anew for each
// picture: the window may have changed.
void write_blocks(const Rational& a, const Rational& b, const Rational& c, Extras& extras) {
    ++extras.pass;
    if (extras.flags.json) return write_json(a, b, c, extras.flags, extras.pass);
    const Eigenschaften e = analysed(a, b, c);
    // The vertex's texts, kept from pass to pass.
    static std::string vertex;
    const ReportTexts texts = report_texts(e, vertex);
    print_report(e, texts, extras.leading_empty_line);
    if (extras.flags.rechenweg != Rechenweg::none) {
        static std::string block;
        block.clear();
        append_rechenweg(
            block, a, b, c, e, texts,
            extras.flags.rechenweg == Rechenweg::abc ? ZeroMethod::abc : ZeroMethod::pq);
        write_out(block);
        release_if_huge(block);
    }
    release_if_huge(vertex);
    if (extras.flags.exakt) write_out(exact_forms(a, c, e));
    const GraphWindow* window = extras.flags.window ? &*extras.flags.window : nullptr;
    if (extras.flags.graph) {
        const ScreenSize screen = screen_size();
        // One buffer for the pictures of all passes.
        static std::string picture;
        picture.clear();
        append_parabola(picture, a, e, screen.width, screen.height, window);
        write_out(picture);
    }
    write_picture_file(a, b, c, e, extras.flags, extras.pass);
}

// Reads the answer to the closing question, shown with prompt. Returns true
// when it asks to end.
bool read_answer(LineReader& input, std::string_view prompt) {
    const std::optional<Line> ende = input.read_line(prompt);
    if (!ende) throw std::runtime_error("Eingabe endet vor der Antwort auf „Programm beenden?“");
    if (!ende->valid_utf8)
        throw std::runtime_error("Antwort auf „Programm beenden?“ ist kein gültiger UTF-8-Text");
    return !ende->too_long && (ende->text == "j" || ende->text == "J");
}

// One pass: entries, report (and what the flags add), closing question.
// Returns true when the user asks to end.
bool run_pass(LineReader& input, Extras& extras) {
    write_out(kTitleBlock);
    const Rational a = read_coefficient(input, "a = ", true);
    const Rational b = read_coefficient(input, "b = ", false);
    const Rational c = read_coefficient(input, "c = ", false);
    write_blocks(a, b, c, extras);
    return read_answer(input, "Programm beenden? (J/N) ");
}

// One pass of a JSON batch: the same lines as a pass of the dialogue when
// every entry is right, a, b, c and the answer, with no prompts and one JSON
// line for the pass. A refused entry is not asked for again: the pass still
// takes its four lines and writes an error object naming the entry, so that
// the values after it keep their places. line counts the lines read so far.
// Returns true when the answer asks to end.
bool run_json_pass(LineReader& input, Extras& extras, std::size_t& line) {
    Rational values[3];
    char failed = 0;
    std::size_t failed_line = 0;
    bool zero_a = false;
    for (int i = 0; i < 3; ++i) {
        const char name = "abc"[i];
        const std::optional<Line> entry = input.read_line("");
        if (!entry)
            throw std::runtime_error(std::string("Eingabe endet vor dem Koeffizienten ") + name);
        ++line;
        input.remember(*entry);
        auto value =
            entry->too_long || !entry->valid_utf8 ? std::nullopt : parse_rational(entry->text);
        if (failed == 0 && (!value || (i == 0 && *value == 0))) {
            failed = name;
            failed_line = line;
            zero_a = value.has_value();
        }
        if (value) values[i] = std::move(*value);
    }
    if (failed != 0) {
        std::string object;
        append_json_failed_entry(object, failed, failed_line, zero_a);
        write_out(object);
    } else {
        write_blocks(values[0], values[1], values[2], extras);
    }
    ++line;
    return read_answer(input, "");
}

// Runs body and returns 0, or, when it fails, writes what is left of the
// output, says why on standard error and returns 1. A reader that has gone
// away hears nothing more: the program ends quietly, as filters do.
template <class Body>
int run_guarded(Body body) {
    // A closed pipe must show up as a failed write, so that the program ends
    // with a status, not killed without one.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        body();
        flush_out();
        return 0;
    } catch (const OutputClosed&) {
        discard_out();
        return 1;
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

}  // namespace

std::string beyond_double_text(DoubleOf which) {
    const char* what = "Der Koeffizient a";
    if (which == DoubleOf::radicand_c) what = "Der Radikand -c/a der Nullstellen";
    if (which == DoubleOf::vertex_x) what = "Die Scheitelstelle -b/(2a)";
    if (which == DoubleOf::radicand_d) what = "Der Radikand (b² - 4ac)/(4a²) der Nullstellen";
    return std::string(what) +
           " übersteigt die größte Zahl, mit der parabel rechnen kann (etwa 1,8·10^308)";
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
    return run_guarded([&flags] {
        const std::unique_ptr<LineReader> input = make_line_reader();
        Extras extras{flags};
        if (flags.json) {
            std::size_t line = 0;
            while (!run_json_pass(*input, extras, line)) {
            }
            return;
        }
        while (!run_pass(*input, extras)) write_out("\n");
    });
}

int run_once(const Rational& a, const Rational& b, const Rational& c, const Flags& flags) {
    return run_guarded([&] {
        Extras extras{flags, 0, false};
        write_blocks(a, b, c, extras);
    });
}
