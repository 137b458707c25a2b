// Speed of the pieces of one pass, for small everyday entries and for
// entries at the size bound.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include "analysis/analyse.hpp"
#include "console/output.hpp"
#include "console/parse_rational.hpp"
#include "console/report.hpp"
#include "forms/exact_forms.hpp"
#include "forms/graph.hpp"
#include "number/rational.hpp"

namespace {

// A decimal entry of the given number of random digits, with the point after
// the first one and the given exponent.
std::string decimal_entry(std::size_t digits, long exponent, unsigned seed) {
    // A fixed seed makes mt19937 give the same digits on every run, so timings of different builds
    // compare the same operands; callers pass different seeds to get different coefficients.
    std::mt19937 random(seed);
    // The first digit is drawn from 1 to 9, so the number is never zero and really has the
    // requested length.
    std::string text(1, char('1' + random() % 9));
    text += '.';
    // Starts at 1 because the leading digit is already there: digits = 3 and exponent = 0 give the
    // pattern d.dde0.
    for (std::size_t i = 1; i < digits; ++i) text += char('0' + random() % 10);
    return text + "e" + std::to_string(exponent);
}

// The text must be one that parse_rational accepts, as the optional is dereferenced without a
// check.
Rational parsed(const std::string& text) {
    return *parse_rational(text);
}

void BM_ParseSmall(benchmark::State& state) {
    // Spaces, sign, point and exponent are all exercised at once. DoNotOptimize keeps the compiler
    // from dropping a call whose result is unused.
    for (auto _ : state) benchmark::DoNotOptimize(parse_rational("  -12.75e-1 "));
}
BENCHMARK(BM_ParseSmall);

void BM_ParseFraction(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(parse_rational("-355/113"));
}
BENCHMARK(BM_ParseFraction);

void BM_ParseLarge(benchmark::State& state) {
    // Built before the loop, so that only the parsing is timed.
    const std::string text = decimal_entry(static_cast<std::size_t>(state.range(0)), 0, 1);
    for (auto _ : state) benchmark::DoNotOptimize(parse_rational(text));
}
BENCHMARK(BM_ParseLarge)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_ToDoubleExactOperands(benchmark::State& state) {
    const Rational q = parsed("-17/8");
    for (auto _ : state) benchmark::DoNotOptimize(to_double(q));
}
BENCHMARK(BM_ToDoubleExactOperands);

void BM_ToDoubleWide(benchmark::State& state) {
    // The quotient is 10^30/3, whose numerator needs about 100 bits and so exceeds a machine word.
    const Rational q = parsed("1/3") / parsed("1e-30");
    for (auto _ : state) benchmark::DoNotOptimize(to_double(q));
}
BENCHMARK(BM_ToDoubleWide);

void BM_ToDoubleHuge(benchmark::State& state) {
    // Both operands lie between 1 and 10, so the quotient stays between 0.1 and 10, well within a
    // double, however long its numerator and denominator are.
    const Rational q = parsed(decimal_entry(100'000, 0, 2)) / parsed(decimal_entry(100'000, 0, 3));
    for (auto _ : state) benchmark::DoNotOptimize(to_double(q));
}
BENCHMARK(BM_ToDoubleHuge)->Unit(benchmark::kMicrosecond);

void BM_AnalyseSmall(benchmark::State& state) {
    // With b ≠ 0, sy = −1 − 9/8 = −17/8 has the opposite sign to a, so analyse also converts and
    // takes the square root for two zeros.
    const Rational a = 2, b = 3, c = -1;
    for (auto _ : state) benchmark::DoNotOptimize(analyse(a, b, c));
}
BENCHMARK(BM_AnalyseSmall);

// The same values held in GMP form, which the inline form spares.
void BM_AnalyseSmallHeldBig(benchmark::State& state) {
    const Rational a = Rational::big_form(2), b = Rational::big_form(3), c = Rational::big_form(-1);
    for (auto _ : state) benchmark::DoNotOptimize(analyse(a, b, c));
}
BENCHMARK(BM_AnalyseSmallHeldBig);

void BM_AnalyseEveryday(benchmark::State& state) {
    const Rational a = parsed("-364.1e-3"), b = parsed("-837.5"), c = parsed("985.56");
    for (auto _ : state) benchmark::DoNotOptimize(analyse(a, b, c));
}
BENCHMARK(BM_AnalyseEveryday);

void BM_AnalyseLarge(benchmark::State& state) {
    const auto digits = static_cast<std::size_t>(state.range(0));
    const Rational a = parsed(decimal_entry(digits, 0, 4));
    const Rational b = parsed(decimal_entry(digits, 0, 5));
    // With a > 0, a negative c makes sy = c − b²/(4a) negative, so every size takes the path with
    // two zeros.
    const Rational c = -parsed(decimal_entry(digits, 0, 6));
    for (auto _ : state) benchmark::DoNotOptimize(analyse(a, b, c));
}
BENCHMARK(BM_AnalyseLarge)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_FormatDouble(benchmark::State& state) {
    // The larger zero of 2x² + 3x − 1, (−3 + √17)/4.
    double x = 0.28077640640441515;
    for (auto _ : state) {
        benchmark::DoNotOptimize(format_double(x));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FormatDouble);

void BM_FormatRational(benchmark::State& state) {
    const Rational q = parsed("-17/8");
    for (auto _ : state) benchmark::DoNotOptimize(format_rational(q));
}
BENCHMARK(BM_FormatRational);

// print_report writes to standard output; while it is measured, standard
// output goes to /dev/null.
void report_benchmark(benchmark::State& state, const Eigenschaften& e) {
    // Empties stdio's buffer first, or text already waiting there could end up in /dev/null.
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    for (auto _ : state) print_report(e);
    // Must come before standard output is restored, or report text still buffered would appear
    // among the benchmark results.
    flush_out();
    ::dup2(saved, STDOUT_FILENO);
    ::close(null);
    ::close(saved);
}

void BM_PrintReportSmall(benchmark::State& state) {
    // The analysis runs once, as an argument, so the loop times only the printing.
    report_benchmark(state, analyse(2, 3, -1));
}
BENCHMARK(BM_PrintReportSmall);

void BM_PrintReportLarge(benchmark::State& state) {
    const auto digits = static_cast<std::size_t>(state.range(0));
    report_benchmark(
        state, analyse(parsed(decimal_entry(digits, 0, 7)), parsed(decimal_entry(digits, 0, 8)),
                       -parsed(decimal_entry(digits, 0, 9))));
}
BENCHMARK(BM_PrintReportLarge)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The exact block for everyday functions of each kind of zeros: an irrational
// pair, two rational zeros, none; and for entries of many digits.
void BM_ExactFormsEveryday(benchmark::State& state) {
    // Argument 0 gives c = 3 and D = 49/9 − 30 < 0, no zeros; argument 1 gives c = −1 and D =
    // 139/9, an irrational pair.
    const Rational a = parsed("2.5"), b = parsed("-7/3"), c = parsed(state.range(0) ? "-1" : "3");
    const Eigenschaften e = analyse(a, b, c);
    for (auto _ : state) benchmark::DoNotOptimize(exact_forms(a, c, e));
}
BENCHMARK(BM_ExactFormsEveryday)->Arg(0)->Arg(1);

void BM_ExactFormsLarge(benchmark::State& state) {
    const auto digits = static_cast<std::size_t>(state.range(0));
    const Rational a = parsed(decimal_entry(digits, 0, 4));
    // The exponents shift b to between −100 and −10 and c to between −1 and −0.1; with a > 0 and c
    // < 0 the discriminant is positive, so there are two zeros.
    const Rational b = -parsed(decimal_entry(digits, 1, 5));
    const Rational c = -parsed(decimal_entry(digits, -1, 6));
    const Eigenschaften e = analyse(a, b, c);
    for (auto _ : state) benchmark::DoNotOptimize(exact_forms(a, c, e));
}
BENCHMARK(BM_ExactFormsLarge)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_DrawParabola(benchmark::State& state) {
    const Rational a = 2, b = 3, c = -1;
    const Eigenschaften e = analyse(a, b, c);
    const auto width = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(draw_parabola(a, e, width, 1 << 20));
}
BENCHMARK(BM_DrawParabola)->Arg(72)->Arg(200);

}  // namespace

// Defines main, which runs the benchmarks registered above, so it has to stand outside the unnamed
// namespace.
BENCHMARK_MAIN();
