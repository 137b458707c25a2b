// Speed of the pieces of one pass, for small everyday entries and for
// entries at the size bound.

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "analysis/analyse.hpp"
#include "analysis/function.hpp"
#include "console/parse_rational.hpp"
#include "forms/pass.hpp"
#include "forms/picture/graph.hpp"
#include "forms/text/exact_forms.hpp"
#include "forms/text/number_text.hpp"
#include "forms/text/report.hpp"
#include "number/rational.hpp"

namespace {

// A decimal entry of the given number of random digits, with the point after
// the first one and the given exponent.
std::string decimal_entry(std::size_t digits, long exponent, unsigned seed) {
    // The digits depend only on the seed, and the standard fixes the sequence of mt19937, so every
    // run times the same entry.
    std::mt19937 random(seed);
    // The first digit is 1 to 9, never 0, so the value is nonzero and has exactly the digits asked
    // for.
    std::string text(1, char('1' + random() % 9));
    text += '.';
    for (std::size_t i = 1; i < digits; ++i) text += char('0' + random() % 10);
    return text + "e" + std::to_string(exponent);
}

// The text must be an entry that parse_rational accepts, because the optional is dereferenced
// without a check.
Rational parsed(const std::string& text) {
    return *parse_rational(text);
}

void BM_ParseSmall(benchmark::State& state) {
    // DoNotOptimize keeps the compiler from dropping a call whose result nobody uses. The entry
    // has spaces, a sign, a point and an exponent, and stands for -1.275.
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
    // Numerator and denominator are exact doubles, and so is the quotient, -2.125.
    const Rational q = parsed("-17/8");
    for (auto _ : state) benchmark::DoNotOptimize(to_double(q));
}
BENCHMARK(BM_ToDoubleExactOperands);

void BM_ToDoubleWide(benchmark::State& state) {
    // The value is 10^30/3 in lowest terms; its numerator needs 100 bits and is not exact as a
    // double.
    const Rational q = parsed("1/3") / parsed("1e-30");
    for (auto _ : state) benchmark::DoNotOptimize(to_double(q));
}
BENCHMARK(BM_ToDoubleWide);

void BM_ToDoubleHuge(benchmark::State& state) {
    // Both values lie between 1 and 10, so the quotient stays within 0.1 and 10 and fits a double,
    // however long its numerator and denominator are.
    const Rational q = parsed(decimal_entry(100'000, 0, 2)) / parsed(decimal_entry(100'000, 0, 3));
    for (auto _ : state) benchmark::DoNotOptimize(to_double(q));
}
BENCHMARK(BM_ToDoubleHuge)->Unit(benchmark::kMicrosecond);

void BM_AnalyseSmall(benchmark::State& state) {
    // Here sy = -1 - 9/8 = -17/8 has the opposite sign to a, so analyse goes through the square
    // root to two zeros.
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
    // With a > 0 and c < 0, sy is negative for every b, so each size takes the path with two
    // zeros.
    const Rational c = -parsed(decimal_entry(digits, 0, 6));
    for (auto _ : state) benchmark::DoNotOptimize(analyse(a, b, c));
}
BENCHMARK(BM_AnalyseLarge)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_FormatDouble(benchmark::State& state) {
    // The larger zero of 2x² + 3x - 1, (√17 - 3)/4, which needs many digits.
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

// The report of one pass, appended to a string that serves every round.
void report_benchmark(benchmark::State& state, const Function& f) {
    // Declared before the pass, which refers to numbers and must not outlive it.
    std::string numbers, out;
    // Made once outside the loop, so the rounds share whatever the pass keeps after its first use.
    const Pass pass(f, numbers);
    for (auto _ : state) {
        // Clearing normally keeps the capacity, so later rounds write into memory already
        // allocated.
        out.clear();
        append_report(out, pass, true);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_ReportSmall(benchmark::State& state) {
    report_benchmark(state, Function{2, 3, -1});
}
BENCHMARK(BM_ReportSmall);

void BM_ReportLarge(benchmark::State& state) {
    const auto digits = static_cast<std::size_t>(state.range(0));
    report_benchmark(
        state, Function{parsed(decimal_entry(digits, 0, 7)), parsed(decimal_entry(digits, 0, 8)),
                        -parsed(decimal_entry(digits, 0, 9))});
}
BENCHMARK(BM_ReportLarge)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The exact block for a function, each round a new pass: the block makes
// the discriminant and the exact zeros, which a pass keeps once made.
void exact_forms_benchmark(benchmark::State& state, const Function& f) {
    std::string numbers, out;
    for (auto _ : state) {
        const Pass pass(f, numbers);
        out.clear();
        append_exact_forms(out, pass);
        benchmark::DoNotOptimize(out.data());
    }
}

// Everyday functions of each kind of zeros: an irrational pair, two rational
// zeros, none; and entries of many digits.
void BM_ExactFormsEveryday(benchmark::State& state) {
    // Argument 1 gives c = -1 and D = 49/9 + 10 = 139/9, an irrational pair; argument 0 gives c =
    // 3 and D = 49/9 - 30 < 0, no zeros.
    exact_forms_benchmark(
        state, Function{parsed("2.5"), parsed("-7/3"), parsed(state.range(0) ? "-1" : "3")});
}
BENCHMARK(BM_ExactFormsEveryday)->Arg(0)->Arg(1);

void BM_ExactFormsLarge(benchmark::State& state) {
    const auto digits = static_cast<std::size_t>(state.range(0));
    // The exponents put |b| between 10 and 100 and |c| between 0.1 and 1; as a and c differ in
    // sign, D > 0 and the square part is always computed.
    exact_forms_benchmark(
        state, Function{parsed(decimal_entry(digits, 0, 4)), -parsed(decimal_entry(digits, 1, 5)),
                        -parsed(decimal_entry(digits, -1, 6))});
}
BENCHMARK(BM_ExactFormsLarge)->Arg(1'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_Graph(benchmark::State& state) {
    const Function f{2, 3, -1};
    std::string numbers;
    // The function and the pass stay the same for both arguments; only the width changes.
    const Pass pass(f, numbers);
    const auto width = static_cast<int>(state.range(0));
    std::string out;
    for (auto _ : state) {
        out.clear();
        append_graph(out, pass, width, 1 << 20, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Graph)->Arg(72)->Arg(200);

}  // namespace

// Expands to main, so it has to stand outside the unnamed namespace; it runs the benchmarks
// registered above.
BENCHMARK_MAIN();
