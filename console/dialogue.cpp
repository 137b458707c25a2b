// One loop of passes over the console.

#include "console/dialogue.hpp"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <exception>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "analysis/function.hpp"
#include "console/line_reader.hpp"
#include "console/output.hpp"
#include "console/parse_rational.hpp"
#include "console/picture_file.hpp"
#include "console/terminal_size.hpp"
#include "forms/pass.hpp"
#include "forms/pass_text.hpp"
#include "forms/picture/svg.hpp"
#include "forms/text/json.hpp"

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

// What each pass writes, and the buffers that serve every pass.
struct Passes {
    Passes(const Flags& flags, bool leading_empty_line) : flags(flags) {
        blocks.rechenweg = flags.rechenweg;
        blocks.exakt = flags.exakt;
        blocks.graph = flags.graph;
        blocks.window = flags.window ? &*this->flags.window : nullptr;
        blocks.svg = !flags.svg.empty() && !flags.ein_bild;
        blocks.json = flags.json;
        blocks.leading_empty_line = leading_empty_line;
    }
    Passes(const Passes&) = delete;
    Passes& operator=(const Passes&) = delete;

    const Flags flags;
    Blocks blocks;  // the flags as the blocks read them
    int count = 0;  // passes written, for the names of the picture files
    PassText text;
    // With --ein-bild: the functions of the passes so far, the texts their
    // analyses hold and the analyses, which the one picture draws again
    // after each pass. Deques keep the references that each Pass holds.
    std::deque<Function> functions;
    std::deque<std::string> pass_texts;
    std::deque<Pass> drawn;
};

// With --ein-bild: adds f to the passes drawn and writes the file anew, with
// every function so far, whole or not at all.
void write_one_picture(const Function& f, Passes& passes) {
    passes.functions.push_back(f);
    passes.pass_texts.emplace_back();
    passes.drawn.emplace_back(passes.functions.back(), passes.pass_texts.back());
    std::vector<const Pass*> all;
    all.reserve(passes.drawn.size());
    std::transform(passes.drawn.begin(), passes.drawn.end(), std::back_inserter(all),
                   [](const Pass& pass) { return &pass; });
    write_picture_file(passes.flags.svg, 1, svg_picture(all, passes.blocks.window),
                       passes.flags.json);
}

// Writes the pass for f: its text, then its picture file. A value beyond the
// range of a double ends the program with its diagnostic, after what the
// pass wrote before it (the JSON error line). The screen's size is read anew
// for each picture: the window may have changed.
void write_blocks(const Function& f, Passes& passes) {
    ++passes.count;
    if (passes.blocks.graph) {
        const ScreenSize screen = screen_size();
        passes.blocks.width = screen.width;
        passes.blocks.height = screen.height;
    }
    PassText& text = passes.text;
    write_pass(text, f, passes.blocks);
    write_out(text.out);
    if (!text.failure.empty()) throw std::runtime_error(text.failure);
    if (passes.blocks.svg)
        write_picture_file(passes.flags.svg, passes.count, text.svg, passes.flags.json);
    if (passes.flags.ein_bild) write_one_picture(f, passes);
    // A pass with huge entries leaves no huge buffers behind.
    for (std::string* buffer : {&text.out, &text.svg, &text.numbers}) {
        if (buffer->capacity() > (std::size_t{1} << 20)) std::string().swap(*buffer);
    }
}

// True when a person types at the terminal and reads its standard error
// there: only then do the hints below appear. Asked only when an entry has
// gone wrong, so the everyday pass pays nothing for it.
bool hints_wanted() {
    return ::isatty(STDIN_FILENO) != 0 && ::isatty(STDERR_FILENO) != 0;
}

// Writes a hint line to standard error, after what standard output holds.
void hint(const std::string& text) {
    flush_out();
    std::fputs(("parabel: " + text + "\n").c_str(), stderr);
}

// True for an answer that a person means as yes but that does not end the
// program: "ja", "Ja", "j ", "yes".
bool looks_like_yes(std::string_view answer) {
    while (!answer.empty() && (answer.front() == ' ' || answer.front() == '\t'))
        answer.remove_prefix(1);
    if (answer.empty()) return false;
    const char c = answer.front();
    return (c == 'j' || c == 'J' || c == 'y' || c == 'Y') && answer != "j" && answer != "J";
}

// Reads the answer to the closing question, shown with prompt. Returns true
// when it asks to end.
bool read_answer(LineReader& input, std::string_view prompt) {
    const std::optional<Line> ende = input.read_line(prompt);
    if (!ende) throw std::runtime_error("Eingabe endet vor der Antwort auf „Programm beenden?“");
    if (!ende->valid_utf8)
        throw std::runtime_error("Antwort auf „Programm beenden?“ ist kein gültiger UTF-8-Text");
    const bool end = !ende->too_long && (ende->text == "j" || ende->text == "J");
    if (!end && !ende->too_long && looks_like_yes(ende->text) && hints_wanted())
        hint("Nur „j“ oder „J“ beendet das Programm; es geht weiter.");
    return end;
}

// One pass: entries, report (and what the flags add), closing question.
// Returns true when the user asks to end.
bool run_pass(LineReader& input, Passes& passes) {
    write_out(kTitleBlock);
    Rational a = read_coefficient(input, "a = ", true);
    Rational b = read_coefficient(input, "b = ", false);
    Rational c = read_coefficient(input, "c = ", false);
    write_blocks(Function{std::move(a), std::move(b), std::move(c)}, passes);
    return read_answer(input, "Programm beenden? (J/N) ");
}

// One pass of a JSON batch: the same lines as a pass of the dialogue when
// every entry is right, a, b, c and the answer, with no prompts and one JSON
// line for the pass. A refused entry is not asked for again: the pass still
// takes its four lines and writes an error object naming the entry, so that
// the values after it keep their places. line counts the lines read so far.
// Returns true when the answer asks to end.
bool run_json_pass(LineReader& input, Passes& passes, std::size_t& line) {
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
        write_blocks(Function{std::move(values[0]), std::move(values[1]), std::move(values[2])},
                     passes);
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
            if (!line->too_long && line->valid_utf8 && hints_wanted()) {
                if (const auto pointed = with_decimal_point(line->text))
                    hint("Dezimalzahlen werden mit Punkt geschrieben: " + *pointed);
            }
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
        Passes passes(flags, true);
        if (flags.json) {
            std::size_t line = 0;
            while (!run_json_pass(*input, passes, line)) {
            }
            return;
        }
        while (!run_pass(*input, passes)) write_out("\n");
    });
}

int run_once(const Function& f, const Flags& flags) {
    return run_guarded([&] {
        Passes passes(flags, false);
        write_blocks(f, passes);
    });
}
