// The dialogue: title block, coefficient entry, report, closing question.
#pragma once

#include <string>
#include <string_view>

#include "analysis/function.hpp"
#include "console/line_reader.hpp"
#include "console/options.hpp"
#include "number/rational.hpp"

// Runs passes until the user answers the closing question with "j" or "J",
// and returns the exit status: 0 then, non-zero when the program has to end
// early (end of input, a value beyond the range of a double, or a failed read
// or write), after a short diagnostic on standard error. The flags add blocks
// after each report; without them the dialogue is the plain one.
// With flags.json the passes are a batch: no title, prompts or question, one
// JSON line per pass, and a refused entry gives an error line instead of being
// asked for again (see run_json_pass).
int run_dialogue(const Flags& flags = {});

// One pass for a ≠ 0, b and c without the dialogue: the report from
// "Eigenschaften:" on and the blocks the flags add, or the JSON line. Returns
// the exit status as run_dialogue does.
int run_once(const Function& f, const Flags& flags);

// Writes the prompt and reads lines from input until one holds an acceptable
// value, answering each failed entry with a message and the prompt again.
// With nonzero_required, 0 is not acceptable. Throws std::runtime_error when
// input ends first.
Rational read_coefficient(LineReader& input, std::string_view prompt, bool nonzero_required);
