// The picture read back: the curve's dots against f computed anew in long
// double, the U or ∩ shape, the markers, and the braille text against the
// grid it was drawn from.

#include "forms/graph.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analyse.hpp"
#include "console/parse_rational.hpp"

namespace {

struct Function {
    Rational a, b, c;
    Eigenschaften e;
    std::string name;
};

Function function(const Rational& a, const Rational& b, const Rational& c, std::string name) {
    return {a, b, c, analyse(a, b, c), std::move(name)};
}

Function function(const char* a, const char* b, const char* c) {
    return function(*parse_rational(a), *parse_rational(b), *parse_rational(c),
                    std::string("a = ") + a + ", b = " + b + ", c = " + c);
}

// The cell that the marker of x is in: the one that holds x, or its
// neighbour when x lies on their border up to rounding.
void expect_marker(int cell, long double x, const DotGrid& grid) {
    const long double position =
        (x - grid.x_left) / (grid.x_right - grid.x_left) * grid.columns / 2;
    EXPECT_LE(std::fabs(cell + 0.5L - position), 0.5L + 1e-9L) << "x = " << x;
}

long double value(const Rational& q) {
    return static_cast<long double>(*to_double(q));
}

// The dot row of every curve dot is within one row of f at the centre of its
// dot column; each column, all of whose centre values lie in view here, has
// one; the dots form a U for a > 0 and an ∩ for a < 0; and the vertex and
// zero markers sit in the cells that hold them.
void check_curve(const Function& f, int cells_across, int cells_down) {
    SCOPED_TRACE(f.name);
    const DotGrid grid = plot_parabola(f.a, f.e, cells_across, cells_down);
    ASSERT_EQ(grid.failure, nullptr);
    ASSERT_EQ(grid.columns, 2 * cells_across);
    ASSERT_EQ(grid.rows, 4 * cells_down);
    const long double a = value(f.a), b = value(f.b), c = value(f.c);
    const long double dx = (static_cast<long double>(grid.x_right) - grid.x_left) / grid.columns;
    const long double dy = (static_cast<long double>(grid.y_top) - grid.y_bottom) / grid.rows;
    std::vector<int> curve_row(static_cast<std::size_t>(grid.columns), -1);
    for (int i = 0; i < grid.columns; ++i) {
        const long double x = grid.x_left + (i + 0.5L) * dx;
        const long double y = (a * x + b) * x + c;
        const long double position = (grid.y_top - y) / dy;  // in dot rows from the top
        const bool in_view = y >= grid.y_bottom - dy * 1e-9L && y <= grid.y_top + dy * 1e-9L;
        int dots = 0;
        for (int j = 0; j < grid.rows; ++j) {
            if (!grid.curve_at(i, j)) continue;
            ++dots;
            curve_row[static_cast<std::size_t>(i)] = j;
            EXPECT_LE(std::fabs(j + 0.5L - position), 1.5L) << "column " << i << ", row " << j;
        }
        EXPECT_EQ(dots, in_view ? 1 : 0) << "column " << i;
    }
    // Dot rows count downwards: a U goes down to its lowest point and up
    // again, so its rows rise to a maximum and fall; an ∩ the reverse.
    const int sign = sgn(f.a) > 0 ? 1 : -1;
    std::size_t turn = 0;
    while (turn + 1 < curve_row.size() && sign * (curve_row[turn + 1] - curve_row[turn]) >= 0) {
        ++turn;
    }
    for (std::size_t i = turn; i + 1 < curve_row.size(); ++i) {
        EXPECT_LE(sign * (curve_row[i + 1] - curve_row[i]), 0) << "column " << i;
    }
    EXPECT_GT(sign * (curve_row[turn] - curve_row.front()), grid.rows / 2);
    EXPECT_GT(sign * (curve_row[turn] - curve_row.back()), grid.rows / 2);

    expect_marker(grid.vertex_cell, value(f.e.sx), grid);
    ASSERT_EQ(grid.zero_cells.size(), f.e.xn.size());
    for (std::size_t k = 0; k < f.e.xn.size(); ++k) {
        expect_marker(grid.zero_cells[k], f.e.xn[k], grid);
        EXPECT_LT(grid.x_left, f.e.xn[k]);  // the zeros in view, with a margin
        EXPECT_GT(grid.x_right, f.e.xn[k]);
    }
}

TEST(Graph, CurveDotsFollowF) {
    const Function functions[] = {
        function("2", "3", "-1"),
        function("-1", "4", "-5"),
        function("1", "0", "0"),
        function("-2", "0", "0"),
        function("1", "2", "1"),
        function("1/2", "-3", "5/2"),
        function("0.5", "1", "1"),
        function("49", "1", "0"),
        function("1", "-1000000", "0"),
        function("-3", "1e6", "7"),
        function("2e-40", "3e-40", "-1e-40"),  // tiny and huge coefficients
        function("2e40", "3e40", "-1e40"),
        function("1e-20", "0", "1"),
        function("1e20", "0", "-1"),
        function("1e-300", "0", "1e-300"),
    };
    for (const Function& f : functions) {
        check_curve(f, 66, 18);
        check_curve(f, 20, 10);
        check_curve(f, 194, 50);
    }
}

TEST(Graph, AxesWhereTheyFallInside) {
    // 2x² + 3x − 1: both axes inside. 2x² + 3x + 5: the x-axis below the
    // picture. (x − 5)² + 1: neither.
    // −(x − 2)² − 1 on [0, 4]: the y-axis at the left edge.
    struct Row {
        Function f;
        bool x_axis, y_axis;
    };
    const Row rows[] = {
        {function("2", "3", "-1"), true, true},
        {function("2", "3", "5"), false, true},
        {function("1", "-10", "26"), false, false},
        {function("-1", "4", "-5"), false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.f.name);
        const DotGrid grid = plot_parabola(row.f.a, row.f.e, 30, 10);
        const long double dy = (static_cast<long double>(grid.y_top) - grid.y_bottom) / grid.rows;
        const long double dx =
            (static_cast<long double>(grid.x_right) - grid.x_left) / grid.columns;
        int x_axis_row = -1, y_axis_column = -1;
        if (row.x_axis) x_axis_row = std::min(grid.rows - 1, static_cast<int>(grid.y_top / dy));
        if (row.y_axis)
            y_axis_column = std::min(grid.columns - 1, static_cast<int>(-grid.x_left / dx));
        for (int j = 0; j < grid.rows; ++j) {
            for (int i = 0; i < grid.columns; ++i) {
                const bool expected =
                    (j == x_axis_row && i % 2 == 0) || (i == y_axis_column && j % 2 == 0);
                EXPECT_EQ(grid.axis_at(i, j), expected) << "column " << i << ", row " << j;
            }
        }
    }
}

TEST(Graph, NothingToDraw) {
    const Rational one = 1;
    struct Row {
        Function f;
        const char* failure;
    };
    // Vertex at 1e300, sy = 1.
    const Function far = function(one, *parse_rational("-2e300"), *parse_rational("1e600") + one,
                                  "a = 1, b = -2e300, c = 1e600 + 1");
    const Row rows[] = {
        {far, "schrumpft"},                               // x-range of 1e300 ± 2
        {function("1e-400", "0", "0"), "schrumpft"},      // a is 0 as a double
        {function("1", "0", "1e400"), "außerhalb"},       // sy beyond a double
        {function("1e-300", "0", "1e300"), "außerhalb"},  // |sy/a| = 1e600
        {function("1", "0", "-1e308"), "außerhalb"},      // f at the ends: 3e308
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.f.name);
        const DotGrid grid = plot_parabola(row.f.a, row.f.e, 66, 18);
        ASSERT_NE(grid.failure, nullptr);
        EXPECT_NE(std::string(grid.failure).find(row.failure), std::string::npos) << grid.failure;
        const std::string text = draw_parabola(row.f.a, row.f.e, 72);
        EXPECT_EQ(text, std::string(grid.failure) + "\n\n");
    }
}

// The lines of text, each without its line feed.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Characters, counting a UTF-8 sequence as one.
std::size_t characters(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char ch) {
        return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    }));
}

TEST(Graph, TextHoldsTheGrid) {
    const Function functions[] = {function("2", "3", "-1"), function("-1", "4", "-5"),
                                  function("1", "2", "1"), function("-1e-9", "0", "5e20")};
    for (const Function& f : functions) {
        for (const int width : {40, 72, 200}) {
            SCOPED_TRACE(f.name + ", width " + std::to_string(width));
            const std::vector<std::string> lines = lines_of(draw_parabola(f.a, f.e, width));
            const int cells_down = std::max(10, (width + 2) / 4);
            ASSERT_EQ(lines.size(), static_cast<std::size_t>(cells_down) + 5);
            EXPECT_EQ(lines[0], "Graph:");
            const std::size_t gutter = lines[1].find('\xE2');
            ASSERT_NE(gutter, std::string::npos);
            const int cells = width - static_cast<int>(gutter);
            const DotGrid grid = plot_parabola(f.a, f.e, cells, cells_down);
            for (int row = 0; row < cells_down; ++row) {
                const std::string& line = lines[static_cast<std::size_t>(row) + 1];
                ASSERT_EQ(line.size(), gutter + 3 * static_cast<std::size_t>(cells)) << line;
                EXPECT_EQ(line[gutter - 1], ' ');
                for (int cell = 0; cell < cells; ++cell) {
                    const std::size_t at = gutter + 3 * static_cast<std::size_t>(cell);
                    ASSERT_EQ(
                        line.substr(at, 2) == "\xE2\xA0" || line.substr(at, 2) == "\xE2\xA1" ||
                            line.substr(at, 2) == "\xE2\xA2" || line.substr(at, 2) == "\xE2\xA3",
                        true);
                    const unsigned bits = ((static_cast<unsigned char>(line[at + 1]) & 0x03) << 6) |
                                          (static_cast<unsigned char>(line[at + 2]) & 0x3F);
                    const int dot_bit[4][2] = {{0, 3}, {1, 4}, {2, 5}, {6, 7}};
                    for (int dy = 0; dy < 4; ++dy) {
                        for (int dx = 0; dx < 2; ++dx) {
                            const int i = 2 * cell + dx, j = 4 * row + dy;
                            EXPECT_EQ((bits >> dot_bit[dy][dx]) & 1,
                                      grid.curve_at(i, j) || grid.axis_at(i, j))
                                << "column " << i << ", row " << j;
                        }
                    }
                }
            }
            // The ends of the y-range left of the first and the last row.
            const double top = std::stod(lines[1].substr(0, gutter));
            const double bottom =
                std::stod(lines[static_cast<std::size_t>(cells_down)].substr(0, gutter));
            EXPECT_NEAR(top, grid.y_top, 0.01 * std::fabs(grid.y_top - grid.y_bottom));
            EXPECT_NEAR(bottom, grid.y_bottom, 0.01 * std::fabs(grid.y_top - grid.y_bottom));
            // S under the vertex, N under the zeros.
            const std::string& marks = lines[static_cast<std::size_t>(cells_down) + 1];
            EXPECT_EQ(marks.substr(0, gutter), std::string(gutter, ' '));
            EXPECT_EQ(marks.at(gutter + static_cast<std::size_t>(grid.vertex_cell)), 'S');
            for (const int cell : grid.zero_cells) {
                if (cell != grid.vertex_cell) {
                    EXPECT_EQ(marks.at(gutter + static_cast<std::size_t>(cell)), 'N');
                }
            }
            // The ends of the x-range, at the picture's edges.
            const std::string& ends = lines[static_cast<std::size_t>(cells_down) + 2];
            EXPECT_EQ(characters(ends), static_cast<std::size_t>(width));
            const double left = std::stod(ends.substr(gutter));
            const double right = std::stod(ends.substr(ends.rfind(' ') + 1));
            EXPECT_NEAR(left, grid.x_left, 0.01 * (grid.x_right - grid.x_left));
            EXPECT_NEAR(right, grid.x_right, 0.01 * (grid.x_right - grid.x_left));
            EXPECT_EQ(lines[static_cast<std::size_t>(cells_down) + 3].rfind("S = Scheitelpunkt", 0),
                      0u);
            EXPECT_EQ(lines.back(), "");
        }
    }
}

}  // namespace
