// The command line: what the program is asked to do, and the flags that the
// dialogue takes.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/picture/graph.hpp"
#include "forms/worked/rechenweg.hpp"
#include "number/rational.hpp"

// What main does after reading the command line.
enum class Action {
    kRun,         // the dialogue with the flags, or one pass for the operands
    kHelp,        // the usage text on standard output, status 0
    kVersion,     // "parabel <version>" on standard output, status 0
    kUsageError,  // the message on standard error, status 2
};

// Switches of the dialogue, each set by one row of the option table in
// options.cpp. Without options the dialogue is the plain one.
struct Flags {
    bool exakt = false;                   // the exact forms after each report
    bool graph = false;                   // the parabola as a picture after each report
    std::optional<ZeroMethod> rechenweg;  // the worked solution after each report, by this method
    std::optional<GraphWindow> window;    // the visible window of the pictures, or fitted to f
    std::string svg;                      // the picture file of pass 1 (pass k: "-k" added), or ""
    bool ein_bild = false;                // every pass into the one file svg, rewritten each pass
    bool json = false;                    // one JSON object per pass in place of the report
};

struct Options {
    Action action = Action::kRun;
    Flags flags;
    // The operands a, b and c (a ≠ 0) for one pass without the dialogue, or
    // none: the dialogue then reads them.
    std::vector<Rational> coefficients;
    // For kUsageError: two lines ending in a line feed, what was wrong and a
    // pointer to --help.
    std::string message;
};

// Reads argv[1..argc-1] with getopt_long. Options come before operands; "--"
// ends them. There are no operands or exactly three, the coefficients a, b
// and c in the entry syntax of the dialogue, a ≠ 0; anything else is a wrong
// argument. The first option that asks for help or the version, or the first
// argument that is wrong, decides the action; a later one is not looked at.
// A long option may be shortened to any prefix that names one option only.
// Writes nothing. Not reentrant (getopt_long's state is global).
Options parse_options(int argc, char* argv[]);

// Why the flags cannot go together, or "" when they can: the JSON lines
// hold values only, no picture; one picture of every pass needs its file;
// a window needs a picture to apply to.
std::string conflicting_flags(const Flags& flags);

// The usage text, one line per option of the table, and the version line.
std::string help_text();
std::string version_text();

// Writes text to stream and returns status; when the text cannot be written
// whole, writes a diagnostic to standard error and returns status, or 1 in
// place of 0.
int write_and_exit_status(std::FILE* stream, std::string_view text, int status);
