// Tick marks at round values, steps of 1, 2 or 5 times a power of ten, and
// the exact decimal text of their labels: with a point and "e" for the SVG's
// files and tools, and in German for pupils ("1,5·10¹⁰").
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "number/rational.hpp"

// A step of mantissa · 10^exponent, the mantissa 1, 2 or 5.
struct Step {
    int mantissa = 1;
    int exponent = 0;
    double value = 1;  // mantissa · 10^exponent, as the nearest double
};

// ⌊log10 x⌋ or one less, for a finite x > 0 (subnormals too): read from the
// binary exponent, which holds for every double, where a rounded logarithm
// may land on either side of a power of ten.
int decimal_exponent_below(double x);

// The smallest step that is at least at_least, for a finite at_least > 0
// from 1e-300 to 1e300.
Step step_at_least(double at_least);

// 10^k: exact for |k| ≤ 22 (10^-k as 1 / 10^k, the nearest double), else
// through std::pow.
double power_of_ten(long k);

// The next step up: 1, 2, 5, 10, 20, ... times a power of ten.
Step next_step(const Step& step);

// The exact text of n · 10^k, for an integer n: plainly ("-0.5", "1500",
// "0.002") when it is 0, its magnitude lies in [10^-4, 10^7) or the plain
// text has at most plain_up_to characters ("-123456789012339900000" with
// 40), otherwise in scientific form with every significant digit ("1.5e10",
// "-2e-7"). No "+", no trailing zeros.
std::string decimal_text(const Rational& n, long k, std::size_t plain_up_to = 0);

// The text of n · 10^k as a label on an axis whose labels share one form:
// n · 10^(k − power) with max(0, power − k) decimals, then "e" and power
// unless power is 0; zero is "0" whatever k and power. fixed_text(15, -1, 0) is "1.5",
// fixed_text(5, -2, 0) "0.05", fixed_text(10, 0, 0) "10", fixed_text(15, 9, 10) "1.5e10",
// fixed_text(5, 9, 10) "0.5e10". At most 40 zeros or decimals.
std::string fixed_text(long long n, long k, long power);

// Appends fixed_text(n, k, power), or with german set its German form (as
// german_form writes it), to out.
void append_fixed_text(std::string& out, long long n, long k, long power, bool german);

// The characters of what append_fixed_text appends, counted without
// writing it.
std::size_t fixed_text_characters(long long n, long k, long power, bool german);

// The German form of a text that decimal_text or fixed_text wrote: a decimal
// comma for the point and "·10" with the exponent in superscript digits for
// "e" and the exponent: "1.5e10" → "1,5·10¹⁰", "-2e-7" → "-2·10⁻⁷",
// "0.05" → "0,05".
std::string german_form(std::string text);

// Characters, counting a UTF-8 sequence as one; constexpr, so that the
// counts of constant texts are known when compiling.
constexpr std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char ch) {
        return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    }));
}
