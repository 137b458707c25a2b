// The diagnostics that end the program, as console/ phrases them: each names
// its value, in the words a pupil reads.

#include <gtest/gtest.h>

#include "console/dialogue.hpp"
#include "forms/pass_text.hpp"

namespace {

TEST(Diagnostic, ValueBeyondTheRangeOfADouble) {
    const std::string limit =
        " übersteigt die größte Zahl, mit der parabel rechnen kann (etwa 1,8·10^308)";
    const struct {
        DoubleOf value;
        std::string text;
    } rows[] = {
        {DoubleOf::coefficient_a, "Der Koeffizient a" + limit},
        {DoubleOf::radicand_c, "Der Radikand -c/a der Nullstellen" + limit},
        {DoubleOf::vertex_x, "Die Scheitelstelle -b/(2a)" + limit},
        {DoubleOf::radicand_d, "Der Radikand (b² - 4ac)/(4a²) der Nullstellen" + limit},
    };
    for (const auto& row : rows) EXPECT_EQ(beyond_double_text(row.value), row.text);
}

}  // namespace
