// The texts of the values that the report writes, made once per pass: the
// report writes them, and a block that shows a value again copies its text
// rather than making it anew (for a vertex of a million digits, a second
// conversion to decimal would cost as much as the rest of the pass).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "analysis/eigenschaften.hpp"

inline constexpr std::size_t kDoubleText = 48;

struct ReportTexts {
    std::string_view sx;  // the vertex, exact, as append_text writes it
    std::string_view sy;
    char zero_digits[2][kDoubleText];  // e.xn, as write_double writes them
    std::size_t zero_sizes[2];         // set for i < e.xn.size()

    // The text of zero i < e.xn.size().
    std::string_view zero(std::size_t i) const { return {zero_digits[i], zero_sizes[i]}; }
};

// The texts of e. Those of the vertex are written into buffer, which is
// cleared first and must outlive the result.
ReportTexts report_texts(const Eigenschaften& e, std::string& buffer);
