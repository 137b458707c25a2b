// Whether a pupil could see that the report's double of a zero is not the
// exact zero: both rounded to the three significant digits the worked
// solution shows, exactly.

#include "forms/worked/report_check.hpp"

#include <cmath>
#include <cstdint>

#include "forms/text/three_digits.hpp"

namespace {

// The exact value of a finite double.
Rational exact_value(double x) {
    int exponent = 0;
    const double fraction = std::frexp(x, &exponent);  // x = fraction·2^exponent
    // 53 bits of significand as an integer, exact for every double.
    const Rational significand(static_cast<std::int64_t>(std::ldexp(fraction, 53)));
    exponent -= 53;
    Rational power(1), base(2);
    for (unsigned n = static_cast<unsigned>(exponent < 0 ? -exponent : exponent); n != 0;) {
        if ((n & 1U) != 0) power = power * base;
        n >>= 1U;
        if (n != 0) base = base * base;
    }
    return exponent < 0 ? significand / power : significand * power;
}

}  // namespace

void add_report_check(WorkedSolution& solution, const Pass& pass,
                      std::span<const ThreeDigits> exact) {
    const Eigenschaften& e = pass.e();
    for (std::size_t i = 0; i < e.xn.size() && i < exact.size(); ++i) {
        // What a pupil sees of the report's double, rounded as the block
        // rounds the exact zero: a note only where the two differ.
        const ThreeDigits shown = three_digits(exact_value(e.xn[i]));
        if (shown.digits == exact[i].digits && shown.exponent == exact[i].exponent) continue;
        const char* name = e.xn.size() == 1 ? "xn" : i == 0 ? "xn1" : "xn2";
        const std::size_t at = solution.texts.size();
        solution.texts += "Der Bericht rechnet gerundet und nennt ";
        solution.texts += name;
        solution.texts += ' ';
        solution.texts += german_equals(shown);
        solution.texts += " statt ";
        solution.texts += exact[i].exact ? german_text(exact[i]) : german_equals(exact[i]);
        solution.texts += '.';
        solution.lines.emplace_back().remark = {at, solution.texts.size() - at};
    }
}
