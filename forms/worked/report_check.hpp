// The check of the report's doubles against the exact zeros, which the
// worked solution ends its zero lines with (report_check.cpp).
#pragma once

#include "forms/pass.hpp"
#include "forms/worked/rechenweg.hpp"

// Adds to solution, for each zero of the report that differs from the exact
// zero by more than the rounding of a few double operations, a note that
// names the report's double and says that it is off. Nothing when the
// function has no real zeros.
void add_report_check(WorkedSolution& solution, const Pass& pass);
