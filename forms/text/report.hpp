// The report block of one pass.
#pragma once

#include <string>

#include "forms/pass.hpp"

// Appends the report block, starting (unless leading_empty_line is false)
// and ending with an empty line.
void append_report(std::string& out, const Pass& pass, bool leading_empty_line);
