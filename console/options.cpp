// The command line, read with getopt_long from one table of options.

#include "console/options.hpp"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "console/parse_rational.hpp"
#include "console/utf8.hpp"

#ifndef PARABEL_VERSION
#error "PARABEL_VERSION comes from the build: the project version in CMakeLists.txt"
#endif

namespace {

// The window "x0..x1,y0..y1": four exact numbers as parse_rational reads
// them, with x0 < x1 and y0 < y1. Returns "" or what is wrong.
std::string set_window(Flags& flags, const char* value) {
    const std::string text = value;
    std::string wrong =
        "falsches Fenster „" + text + "“, erwartet x0..x1,y0..y1 mit x0 < x1, y0 < y1";
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) return wrong;
    std::array<std::optional<Rational>, 4> ends;
    for (std::size_t part = 0; part < 2; ++part) {
        const std::string range = part == 0 ? text.substr(0, comma) : text.substr(comma + 1);
        const std::size_t dots = range.find("..");
        if (dots == std::string::npos) return wrong;
        ends[2 * part] = parse_rational(range.substr(0, dots));
        ends[2 * part + 1] = parse_rational(range.substr(dots + 2));
    }
    if (std::any_of(ends.begin(), ends.end(), [](const auto& end) { return !end; })) return wrong;
    if (!(*ends[0] < *ends[1]) || !(*ends[2] < *ends[3])) return wrong;
    flags.window = GraphWindow{
        .x_left = *ends[0], .x_right = *ends[1], .y_bottom = *ends[2], .y_top = *ends[3]};
    return "";
}

// One option: its long and short name, what it does, and its line in the
// usage text. An action other than kRun ends the reading of the command line;
// a row with kRun sets its switch in Flags and reading goes on.
struct OptionRow {
    const char* long_name;
    // The letter, or a code above 255 for an option that has a long name only.
    int short_name;
    Action action;
    // no_argument, required_argument, or optional_argument (a value after "="
    // in the long form only; the letter then takes none).
    int argument;
    // How the usage text names the value ("DATEI"), or nullptr.
    const char* value_name;
    // For kRun: sets the switch from the value (nullptr when none was given)
    // and returns "", or a message saying what is wrong with the value.
    std::string (*set)(Flags& flags, const char* value);
    // Read by help_text through the table (cppcheck misses that use).
    // cppcheck-suppress unusedStructMember
    const char* help;
};

// Codes of the options that have a long name only.
constexpr int kJson = 0x100;

// Every option of the program, one row each, in the order of the usage text.
constexpr std::array kOptions = {
    OptionRow{"exakt", 'x', Action::kRun, no_argument, nullptr,
              [](Flags& flags, const char*) {
                  flags.exakt = true;
                  return std::string();
              },
              "nach jedem Bericht die exakten Formen ausgeben"},
    OptionRow{"graph", 'g', Action::kRun, no_argument, nullptr,
              [](Flags& flags, const char*) {
                  flags.graph = true;
                  return std::string();
              },
              "nach jedem Bericht die Parabel als Bild zeichnen"},
    OptionRow{"rechenweg", 'r', Action::kRun, optional_argument, "pq|abc",
              [](Flags& flags, const char* value) {
                  const std::string_view method = value != nullptr ? value : "pq";
                  if (method == "pq") {
                      flags.rechenweg = ZeroMethod::pq;
                  } else if (method == "abc") {
                      flags.rechenweg = ZeroMethod::abc;
                  } else {
                      return "Option „--rechenweg“: unbekannte Formel „" + std::string(method) +
                             "“ (erlaubt: pq, abc)";
                  }
                  return std::string();
              },
              "nach jedem Bericht den Rechenweg ausgeben"},
    OptionRow{"fenster", 300, Action::kRun, required_argument, "BEREICH", set_window,
              "Bildbereich x0..x1,y0..y1 festlegen"},
    OptionRow{"svg", 301, Action::kRun, required_argument, "DATEI",
              [](Flags& flags, const char* value) {
                  if (*value == '\0')
                      return std::string("Option „--svg“ verlangt einen Dateinamen");
                  flags.svg = value;
                  return std::string();
              },
              "jeden Graphen auch als SVG-Datei schreiben"},
    OptionRow{"json", kJson, Action::kRun, no_argument, nullptr,
              [](Flags& flags, const char*) {
                  flags.json = true;
                  return std::string();
              },
              "je Durchgang eine JSON-Zeile statt des Berichts"},
    OptionRow{"help", 'h', Action::kHelp, no_argument, nullptr, nullptr,
              "diese Hilfe ausgeben und beenden"},
    OptionRow{"version", 'V', Action::kVersion, no_argument, nullptr, nullptr,
              "die Versionsnummer ausgeben und beenden"},
};

const OptionRow* find_short(int c) {
    const auto* row = std::find_if(kOptions.begin(), kOptions.end(),
                                   [c](const OptionRow& r) { return r.short_name == c; });
    return row == kOptions.end() ? nullptr : row;
}

Options usage_error(const std::string& what) {
    Options options;
    options.action = Action::kUsageError;
    options.message = "parabel: " + what + "\nMehr mit „parabel --help“.\n";
    return options;
}

// The message for the argument arg, in which getopt_long found a fault. For a
// long option, known is the option's code when it was recognised (and so
// failed only for its value), else 0; for a short one, the letter. missing
// tells that a value was required and not given.
std::string fault(const std::string& arg, int known, bool missing) {
    const OptionRow* row = known != 0 ? find_short(known) : nullptr;
    if (arg.rfind("--", 0) == 0) {
        if (row == nullptr) return "unbekannte Option „" + arg + "“";
        const std::string name = "Option „--" + std::string(row->long_name) + "“";
        return name + (missing ? " verlangt ein Argument" : " erlaubt kein Argument");
    }
    // A byte outside printable ASCII may be part of a longer UTF-8 character:
    // name the whole argument then.
    if (known > ' ' && known < 0x7f) {
        const std::string letter = "„-" + std::string(1, static_cast<char>(known)) + "“";
        // "-1 2 3": a negative a read as options.
        if (!missing && ((known >= '0' && known <= '9') || known == '.'))
            return "unbekannte Option " + letter + "; eine negative Zahl a steht nach „--“";
        return missing ? "Option " + letter + " verlangt ein Argument"
                       : "unbekannte Option " + letter;
    }
    return "unbekannte Option in „" + arg + "“";
}

}  // namespace

namespace {

// True when word is an option word: "-" or "--" and a name. A word that
// starts like a negative number ("-1", "-.5", "-1,5") or reads as one in any
// script is an operand: no option has a digit for a name.
bool is_option_word(std::string_view word) {
    if (word.size() < 2 || word[0] != '-') return false;
    if ((word[1] >= '0' && word[1] <= '9') || word[1] == '.') return false;
    return word == "--" || !is_valid_utf8(word) || !parse_rational(word);
}

// The row of the long option that word ("--name", no "=") names, exactly or
// as the only one it is a prefix of, or nullptr.
const OptionRow* named_long(std::string_view word) {
    const std::string_view name = word.substr(2);
    const OptionRow* found = nullptr;
    for (const OptionRow& row : kOptions) {
        if (name == row.long_name) return &row;
        if (std::string_view(row.long_name).starts_with(name)) {
            if (found != nullptr) return nullptr;
            found = &row;
        }
    }
    return found;
}

// True when the option word takes the next word as its value: a long option
// that requires one given without "=", or a cluster that ends in a letter
// that requires one.
bool takes_next_word(std::string_view word) {
    if (word.starts_with("--")) {
        const OptionRow* row =
            word.find('=') == std::string_view::npos ? named_long(word) : nullptr;
        return row != nullptr && row->argument == required_argument;
    }
    for (std::size_t i = 1; i < word.size(); ++i) {
        const OptionRow* row = find_short(static_cast<unsigned char>(word[i]));
        if (row != nullptr && row->argument == required_argument) return i + 1 == word.size();
    }
    return false;
}

// True when value is one of the values that row names ("pq|abc").
bool is_value_of(const OptionRow& row, std::string_view value) {
    std::string_view values = row.value_name != nullptr ? row.value_name : "";
    while (!values.empty()) {
        const std::size_t bar = values.find('|');
        if (values.substr(0, bar) == value) return true;
        values = bar == std::string_view::npos ? std::string_view() : values.substr(bar + 1);
    }
    return false;
}

// For a short option that takes a value only in its long form (-r): the
// message when the cluster cluster gives it one anyway ("-r=abc", "-rabc"),
// or "".
std::string value_on_letter(std::string_view cluster) {
    for (std::size_t i = 1; i < cluster.size(); ++i) {
        const OptionRow* row = find_short(static_cast<unsigned char>(cluster[i]));
        if (row == nullptr || row->argument != optional_argument) continue;
        std::string_view rest = cluster.substr(i + 1);
        const bool with_equals = rest.starts_with('=');
        if (with_equals) rest.remove_prefix(1);
        if (!with_equals && !is_value_of(*row, rest)) continue;
        return "Option „-" + std::string(1, cluster[i]) + "“ nimmt keinen Wert; " +
               "geschrieben wird „--" + row->long_name + "=" + std::string(rest) + "“";
    }
    return "";
}

// "; Dezimalzahlen mit Punkt: „1.5“" for an operand "1,5", else "".
std::string comma_hint(std::string_view text) {
    const std::optional<std::string> pointed = with_decimal_point(text);
    return pointed ? "; Dezimalzahlen mit Punkt: „" + *pointed + "“" : "";
}

// An operand, and the option word right before it when that option takes an
// optional value, which must then be joined to it with "=".
struct Operand {
    std::string_view text;
    const OptionRow* after = nullptr;
    std::string_view after_word;
};

}  // namespace

Options parse_options(int argc, char* argv[]) {
    // Options and operands may come in any order, as with GNU programs:
    // first the option words are read, with the values they take, then the
    // operands. After "--" every word is an operand.
    std::vector<char*> option_words{argv[0]};
    std::vector<Operand> operands;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (options_ended || !is_option_word(word)) {
            Operand operand{word, nullptr, {}};
            if (!options_ended && i > 1 && is_option_word(argv[i - 1])) {
                const std::string_view before = argv[i - 1];
                const OptionRow* row = before.starts_with("--")
                                           ? named_long(before)
                                           : find_short(static_cast<unsigned char>(before.back()));
                if (row != nullptr && row->argument == optional_argument &&
                    before.find('=') == std::string_view::npos) {
                    operand.after = row;
                    operand.after_word = before;
                }
            }
            operands.push_back(operand);
        } else if (word == "--") {
            options_ended = true;
        } else {
            option_words.push_back(argv[i]);
            if (takes_next_word(word) && i + 1 < argc) option_words.push_back(argv[++i]);
        }
    }
    const int count = static_cast<int>(option_words.size());

    std::vector<option> long_options;
    // "+": the words are all options and their values; ":": a missing value
    // is told apart from an unknown option.
    std::string short_options = "+:";
    for (const OptionRow& row : kOptions) {
        long_options.push_back({row.long_name, row.argument, nullptr, row.short_name});
        if (row.short_name > 0xff) continue;
        short_options += static_cast<char>(row.short_name);
        if (row.argument == required_argument) short_options += ':';
    }
    long_options.push_back({nullptr, 0, nullptr, 0});

    Options options;
    opterr = 0;  // the messages are German ones of our own
    optind = 0;  // a fresh scan, whatever was read before
    for (;;) {
        // The word getopt_long works on next; it leaves optind there until
        // it has taken the word's last letter.
        const int at = std::max(optind, 1);
        const int c = getopt_long(count, option_words.data(), short_options.c_str(),
                                  long_options.data(), nullptr);
        if (c == -1) break;
        const OptionRow* row = c == '?' || c == ':' ? nullptr : find_short(c);
        if (row == nullptr) {
            const std::string word = at < count ? option_words[at] : "";
            const std::string misplaced_value = word.starts_with("--") ? "" : value_on_letter(word);
            return usage_error(!misplaced_value.empty() ? misplaced_value
                                                        : fault(word, optopt, c == ':'));
        }
        if (row->action != Action::kRun) {
            options.action = row->action;
            return options;
        }
        const std::string wrong = row->set(options.flags, optarg);
        if (!wrong.empty()) return usage_error(wrong);
    }
    if (const std::string conflict = conflicting_flags(options.flags); !conflict.empty())
        return usage_error(conflict);
    // "--rechenweg abc": a value that belongs to the option before it.
    for (const Operand& operand : operands) {
        if (operand.after == nullptr || !is_value_of(*operand.after, operand.text)) continue;
        const std::string joined =
            "--" + std::string(operand.after->long_name) + "=" + std::string(operand.text);
        if (operand.after_word.starts_with("--")) {
            return usage_error("Option „" + std::string(operand.after_word) +
                               "“: ihr Wert folgt nach „=“, „" + joined + "“");
        }
        return usage_error("Option „" + std::string(operand.after_word) +
                           "“ nimmt keinen Wert; geschrieben wird „" + joined + "“");
    }
    if (operands.empty()) return options;
    if (operands.size() != 3) {
        return usage_error("drei Zahlen a b c erwartet, nicht " + std::to_string(operands.size()));
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string_view text = operands[i].text;
        const char name = "abc"[i];
        const std::string named =
            "Koeffizient " + std::string(1, name) + " „" + std::string(text) + "“";
        auto value = is_valid_utf8(text) ? parse_rational(text) : std::nullopt;
        if (!value) return usage_error(named + " ist keine Zahl" + comma_hint(text));
        if (name == 'a' && *value == 0) return usage_error(named + " ist 0, verlangt ist a ≠ 0");
        options.coefficients.push_back(std::move(*value));
    }
    return options;
}

std::string conflicting_flags(const Flags& flags) {
    if (flags.json && flags.graph)
        return "„--json“ und „--graph“ schließen einander aus: JSON-Zeilen enthalten kein Bild";
    if (flags.json && flags.rechenweg)
        return "„--json“ und „--rechenweg“ schließen einander aus: JSON-Zeilen enthalten keinen "
               "Rechenweg";
    return "";
}

std::string help_text() {
    std::string text =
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
        "Optionen:\n";
    // "  -h, --help" or "      --svg=DATEI", padded so that the texts line up.
    std::vector<std::string> names;
    std::size_t width = 0;
    for (const OptionRow& row : kOptions) {
        std::string name(row.short_name > 0xff ? "      --" : "  -?, --");
        if (row.short_name <= 0xff) name[3] = static_cast<char>(row.short_name);
        name += row.long_name;
        if (row.value_name != nullptr) {
            const bool optional = row.argument == optional_argument;
            name.append(optional ? "[=" : "=").append(row.value_name).append(optional ? "]" : "");
        }
        width = std::max(width, std::string_view(name).size());
        names.push_back(std::move(name));
    }
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        const OptionRow& row = kOptions[i];
        text += names[i] + std::string(width - names[i].size() + 2, ' ') + row.help + "\n";
    }
    text +=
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
        "  parabel 2 3 -1   nur der Bericht zu a = 2, b = 3, c = -1, ohne Fragen\n"
        "  parabel -1 2 3 -x\n"
        "                   ebenso zu a = -1, b = 2, c = 3, mit den exakten Formen\n"
        "  parabel --json -x 2 3 -1\n"
        "                   die Werte des Berichts und der exakten Formen als JSON\n"
        "\n"
        "Exit-Status: 0 nach der Antwort „j“ (mit A B C: nach dem Bericht), 1 bei\n"
        "einem Fehler, 2 bei falschen Argumenten. Mehr in „man parabel“.\n";
    return text;
}

std::string version_text() {
    return "parabel " PARABEL_VERSION "\n";
}

int write_and_exit_status(std::FILE* stream, std::string_view text, int status) {
    if (std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
        std::fflush(stream) == 0) {
        return status;
    }
    std::fputs("parabel: Die Ausgabe lässt sich nicht schreiben.\n", stderr);
    return status != 0 ? status : 1;
}
