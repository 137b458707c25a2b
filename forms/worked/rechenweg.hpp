// The worked solution of f(x) = ax² + bx + c in German school notation:
// the vertex by completing the square, the zeros by the method a teacher
// chooses for the case, then symmetry, shape, monotony and the y-intercept.
// Every step is a tree of forms/expr, written by its textbook printer.
//
// Map: steps.cpp builds the lines as values (worked_solution);
// report_check.cpp adds the sentences on the report's doubles that are off
// the exact zeros; layout.cpp writes the lines, each side that would pass
// column 80 on a line of its own (append_lines, append_rechenweg).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "forms/expr/expr.hpp"
#include "forms/pass.hpp"

// How the zeros are found when neither b nor c is 0.
enum class ZeroMethod : std::uint8_t {
    pq,   // divide by a, then x = -p/2 ± √((p/2)² - q)
    abc,  // x = (-b ± √D) / (2a) with D = b² - 4ac
};

// What a line states, so that it can be checked.
enum class LineKind : std::uint8_t {
    heading,       // text only, not indented
    note,          // a sentence, text only
    chain,         // [label = ] s0 = s1 = …: equal for every x and either sign of ±
    equation,      // s0 = s1: an equation in x, a non-zero multiple of the one before
    factor,        // s0 = s1: a linear factor of the equation before set to 0
    definitions,   // s0 = s1, s2 = s3, …: a symbol and its value, in pairs
    vertex,        // S( s0 | s1 )
    zero,          // label = s0 = …: a zero of f
    solution_set,  // L = { s0; s1 }: the real zeros, ascending, or L = { }
};

// A text made for one solution: where it stands in WorkedSolution::texts.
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
    std::string_view label;  // "f(x)", "x₁,₂", "x₁", "D", "Radikand", "Symmetrieachse: x", or ""
    std::string_view fixed;  // the text of a heading or note that never changes, written first
    // Written after the sides: a remark ("  | : 2", " ≈ 0,333"), or the whole
    // sentence of a note made for this function.
    TextSpan remark;
};

struct WorkedSolution {
    Expr ex;  // the trees of every line
    std::vector<WorkedLine> lines;
    // The texts made for the lines, one after another.
    std::string texts;

    // Empty, keeping the memory of its parts for the next solution.
    void clear() {
        ex.clear();
        lines.clear();
        texts.clear();
    }

    std::string_view text(TextSpan span) const {
        return std::string_view(texts).substr(span.at, span.size);
    }
};

// The worked solution of pass's function, with its zeros by method where
// neither b nor c is 0. Where the report's doubles (the zeros, the monotony)
// read otherwise than the exact values, a note says so, giving them as the
// report writes them. The solution owns everything it refers to but the
// string literals of labels and fixed texts.
WorkedSolution worked_solution(const Pass& pass, ZeroMethod method);
// The same into solution, whose memory serves again.
void build_worked_solution(WorkedSolution& solution, const Pass& pass, ZeroMethod method);

// Appends the block of solution to out: "Rechenweg:", the lines with a line
// feed each, and an empty line at the end. A chain's side that would pass
// column 80 starts a line of its own, "= side" under the first "=".
void append_lines(std::string& out, const WorkedSolution& solution);

// append_lines(out, worked_solution(pass, method)), built in solution, a
// buffer that whoever runs the passes keeps from pass to pass (its
// allocations were a twentieth of an everyday pass).
void append_rechenweg(std::string& out, const Pass& pass, ZeroMethod method,
                      WorkedSolution& solution);
