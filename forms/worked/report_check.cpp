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

// True when the double x lies so clearly inside the interval of the values
// that round to t (t ≠ 0) that its own rounding is t: a margin of 10⁻⁹ of
// the bounds covers the rounding of the bounds themselves. Everyday zeros
// are decided here without building the double's exact value, which
// costs more than a third of a pass.
bool clearly_rounds_to(double x, const ThreeDigits& t) {
    if (t.digits == 0 || (x < 0) != (t.digits < 0)) return false;
    const double unit = std::pow(10.0, static_cast<double>(t.exponent));
    const double digits = std::fabs(static_cast<double>(t.digits));
    if (!std::isnormal(unit * 1e-3) || !std::isfinite(unit * 1e3)) return false;
    // 100·10^e rounds from 99,95·10^e on: the digit before is a tenth.
    const double low = (digits == 100 ? 99.95 : digits - 0.5) * unit;
    const double high = (digits + 0.5) * unit;
    const double m = std::fabs(x);
    return m > low * (1 + 1e-9) && m < high * (1 - 1e-9);
}

}  // namespace

void add_report_check(WorkedSolution& solution, const Pass& pass,
                      std::span<const ThreeDigits> exact) {
    const Eigenschaften& e = pass.e();
    for (std::size_t i = 0; i < e.xn.size() && i < exact.size(); ++i) {
        // What a pupil sees of the report's double, rounded as the block
        // rounds the exact zero: a note only where the two differ.
        if (clearly_rounds_to(e.xn[i], exact[i])) continue;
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
