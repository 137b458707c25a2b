// The worked solution of f(x) = ax² + bx + c in German school notation:
// the vertex by completing the square, the zeros by the method a teacher
// chooses for the case, then symmetry, shape, monotony and the y-intercept.
// Every step is a tree of forms/expr, written by its textbook printer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/eigenschaften.hpp"
#include "forms/expr/expr.hpp"
#include "forms/pass.hpp"
#include "forms/text/report_texts.hpp"
#include "number/rational.hpp"

// How the zeros are found when neither b nor c is 0.
enum class ZeroMethod : std::uint8_t {
    pq,   // divide by a, then x = -p/2 ± √((p/2)² - q)
    abc,  // x = (-b ± √D) / (2a) with D = b² - 4ac
};

// What a line states, so that it can be checked.
enum class LineKind : std::uint8_t {
    heading,      // text only, not indented
    note,         // a sentence, text only
    chain,        // [label = ] s0 = s1 = …: equal for every x and either sign of ±
    equation,     // s0 = s1: an equation in x, a non-zero multiple of the one before
    factor,       // s0 = s1: a linear factor of the equation before set to 0
    definitions,  // s0 = s1, s2 = s3, …: a symbol and its value, in pairs
    vertex,       // S( s0 | s1 )
    zero,         // label = s0 = …: a zero of f
};

// A text of the solution's own: where it stands in WorkedSolution::texts.
struct TextSpan {
    std::size_t at = 0;
    std::size_t size = 0;
};

struct WorkedLine {
    LineKind kind = LineKind::note;
    // chain: the line starts with "= " and s0 equals the last side of the
    // chain line before it.
    bool continued = false;
    std::uint8_t count = 0;  // sides in use
    std::array<Expr::Id, 6> sides{};
    std::string_view label;  // "f(x)", "x", "x1", "D", "Symmetrieachse: x", or ""
    std::string_view fixed;  // text of a heading or note that never changes, written first
    TextSpan remark;         // written after the sides ("  | : 2", " ≈ 0.5"), or the text
};

struct WorkedSolution {
    Expr ex;  // the trees of every line
    std::vector<WorkedLine> lines;
    // The remarks and sentences made for this solution, one after another:
    // one buffer kept from solution to solution, not a string per line.
    std::string texts;

    std::string_view text(TextSpan span) const {
        return std::string_view(texts).substr(span.at, span.size);
    }
};

// The worked solution for a ≠ 0, b, c and e = analyse(a, b, c), with its
// zeros by method where neither b nor c is 0. Where the report's doubles
// (e.xn, e.m1) read otherwise than the exact values, a line says so, giving
// them as the report writes them.
WorkedSolution worked_solution(const Rational& a, const Rational& b, const Rational& c,
                               const Eigenschaften& e, ZeroMethod method);

// The same, built into solution, whose memory is reused: what was in it
// is dropped. texts are e's as the report wrote them.
void build_worked_solution(WorkedSolution& solution, const Rational& a, const Rational& b,
                           const Rational& c, const Eigenschaften& e, const ReportTexts& texts,
                           ZeroMethod method);

// The block: "Rechenweg:", the lines with a line feed each, and an empty
// line at the end.
std::string render(const WorkedSolution& solution);
// The same block appended to block.
void append_render(std::string& block, const WorkedSolution& solution);

// render(worked_solution(…)).
std::string rechenweg(const Rational& a, const Rational& b, const Rational& c,
                      const Eigenschaften& e, ZeroMethod method);
// The same block appended to block, built in memory that stays from call to
// call.
void append_rechenweg(std::string& block, const Rational& a, const Rational& b, const Rational& c,
                      const Eigenschaften& e, const ReportTexts& texts, ZeroMethod method);

// The block of pass, appended to out.
void append_rechenweg(std::string& out, const Pass& pass, ZeroMethod method);
