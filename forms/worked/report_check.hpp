// The check of the report's doubles against the exact zeros, which the
// worked solution ends its zero lines with (report_check.cpp).
#pragma once

#include <span>

#include "forms/pass.hpp"
#include "forms/text/three_digits.hpp"
#include "forms/worked/rechenweg.hpp"

// Adds to solution, for each zero of the report whose double, rounded to
// three significant digits, differs from exact[i], the exact zero rounded so
// (in the report's order), a note that names both as a pupil reads them.
void add_report_check(WorkedSolution& solution, const Pass& pass,
                      std::span<const ThreeDigits> exact);
