// The layout of the worked solution: each line indented under its heading,
// a chain's continued sides aligned under the first "=", and a side that
// would pass column 56 moved to a line of its own.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>

#include "forms/worked/rechenweg.hpp"

namespace {

// The width a line with several sides or elements keeps to: a side or an
// element that would pass it goes on a line of its own. Narrow enough that
// a radicand's or a discriminant's chain of steps, or a solution set of two
// long roots, is seldom the block's widest line, which the lines of
// completing the square set.
constexpr std::size_t kColumns = 56;

// The columns that a UTF-8 text takes: its code points.
std::size_t columns(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;  // not a continuation byte
    }));
}

// The sides of a chain, equation or zero line: "[label = ]s0 = s1 = …",
// or "= s0 = …" under the label of the chain line before for a continued
// one. pad is the width of that label and a space, kept from line to line.
void append_sides(std::string& out, const WorkedSolution& solution, const WorkedLine& line,
                  std::size_t& pad) {
    const Expr& ex = solution.ex;
    if (line.continued) {
        out.append(pad, ' ');
        out += "= ";
    } else if (!line.label.empty()) {
        out += line.label;
        out += " = ";
        pad = columns(line.label) + 1;
    } else {
        pad = 0;
    }
    // The columns of the line so far: the indent, the label or pad and
    // "= ", and the sides, whose columns the printer counts.
    std::size_t width = line.continued || !line.label.empty() ? 5 + pad : 3;
    width += ex.append(out, line.sides[0]);
    for (std::uint8_t i = 1; i < line.count; ++i) {
        const std::size_t equals = out.size();
        out += " = ";
        const std::size_t side = ex.append(out, line.sides[i]);
        width += 3 + side;
        // The remark follows the last side on its line.
        const std::string_view remark =
            i + 1 == line.count ? solution.text(line.remark) : std::string_view();
        // A text has at most as many columns as bytes. An equation keeps
        // its "= 0" and its remark on its line.
        if (line.kind == LineKind::equation || width + remark.size() <= kColumns ||
            width + columns(remark) <= kColumns)
            continue;
        // " = side" becomes a line of its own: "= side" under the first "=",
        // that is a line feed, 3 + pad spaces and "= " in place of " = ".
        out.replace(equals, 3, pad + 6, ' ');
        out[equals] = '\n';
        out[equals + 4 + pad] = '=';
        width = 5 + pad + side;
    }
}

// The vertex: "S( x | y )".
void append_vertex(std::string& out, const Expr& ex, const WorkedLine& line) {
    out += "S( ";
    ex.append(out, line.sides[0]);
    out += " | ";
    ex.append(out, line.sides[1]);
    out += " )";
}

// The definitions "p = 1,5, q = -0,5", the symbols written by their names.
void append_definitions(std::string& out, const Expr& ex, const WorkedLine& line) {
    for (std::uint8_t i = 0; i + 1 < line.count; i += 2) {
        if (i > 0) out += ", ";
        out += ex.name(line.sides[i]);
        out += " = ";
        ex.append(out, line.sides[i + 1]);
    }
}

// The solution set: "L = { }", "L = {x}" or "L = {x; y}", y on a line of
// its own under x where the set would pass the width.
void append_solution_set(std::string& out, const Expr& ex, const WorkedLine& line) {
    out += "L = {";
    if (line.count == 0) out += ' ';
    std::size_t width = 8;  // the indent and "L = {"
    for (std::uint8_t i = 0; i < line.count; ++i) {
        const std::size_t gap = out.size();
        if (i > 0) out += "; ";
        const std::size_t element = ex.append(out, line.sides[i]);
        width += (i > 0 ? 2 : 0) + element;
        if (i > 0 && width + 1 > kColumns) {
            out.replace(gap, 2, ";\n        ");
            width = 8 + element;
        }
    }
    out += '}';
}

void reserve_block(std::string& out, const WorkedSolution& solution) {
    const Expr& ex = solution.ex;
    const std::size_t bound =
        std::accumulate(solution.lines.begin(), solution.lines.end(), std::size_t{16},
                        [&](std::size_t sum, const WorkedLine& line) {
                            // The indent, a label and " = " before each side, or a line
                            // break under it, and the texts after.
                            sum += 8 + line.label.size() + line.fixed.size() + line.remark.size;
                            for (std::uint8_t i = 0; i < line.count; ++i)
                                sum += ex.size_bound(line.sides[i]) + line.label.size() + 12;
                            return sum;
                        });
    out.reserve(out.size() + bound);
}

}  // namespace

void append_lines(std::string& out, const WorkedSolution& solution) {
    const Expr& ex = solution.ex;
    // Room for a block of huge numbers, from the bounds of its trees: it is
    // grown once, not copied as it doubles. Everyday blocks, a few hundred
    // bytes of numbers, grow as strings do.
    if (ex.text_bytes() > Expr::kHugeTexts) reserve_block(out, solution);
    out += "Rechenweg:\n";
    std::size_t pad = 0;
    for (const WorkedLine& line : solution.lines) {
        if (line.kind == LineKind::heading) {
            out += line.fixed;
            out += solution.text(line.remark);
            out += '\n';
            continue;
        }
        out += "   ";
        switch (line.kind) {
            case LineKind::note:
                out += line.fixed;
                break;
            case LineKind::vertex:
                append_vertex(out, ex, line);
                break;
            case LineKind::solution_set:
                append_solution_set(out, ex, line);
                break;
            case LineKind::definitions:
                append_definitions(out, ex, line);
                break;
            default:
                append_sides(out, solution, line, pad);
                break;
        }
        out += solution.text(line.remark);
        out += '\n';
    }
    out += '\n';
}

void append_rechenweg(std::string& out, const Pass& pass, ZeroMethod method,
                      WorkedSolution& solution) {
    build_worked_solution(solution, pass, method);
    append_lines(out, solution);
}
