// The exact forms of f(x) = ax² + bx + c as a text block: vertex form,
// discriminant, exact zeros, factored form, y-intercept and range.
#pragma once

#include <string>

#include "forms/pass.hpp"

// Appends the block of pass's function to out: a heading and one line per
// form, each ending with a line feed, and an empty line at the end. Every
// number is exact, in the text form of append_text; no part of it goes
// through doubles. The discriminant and the zeros are the pass's own.
void append_exact_forms(std::string& out, const Pass& pass);
