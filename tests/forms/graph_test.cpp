// The picture read back: the curve's dots against f computed anew in long
// double, the U or ∩ shape, the markers, the ticks against their labels read
// as exact numbers, the axes, the braille text against the grid it was drawn
// from, and the block's size against the screen.

#include "forms/picture/graph.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analyse.hpp"
#include "entry.hpp"
#include "forms/picture/rounded.hpp"
#include "utf8_text.hpp"

namespace {

struct Case {
    Rational a, b, c;
    Eigenschaften e;
    std::string name;
};

Case function(const char* a, const char* b, const char* c) {
    const Rational ra = q(a), rb = q(b), rc = q(c);
    return {ra, rb, rc, analyse(ra, rb, rc), std::string("a = ") + a + ", b = " + b + ", c = " + c};
}

// The frame fitted to cells_across × cells_down cells and the dots placed
// on it, as the terminal picture makes them.
struct Plot {
    Frame frame;
    DotGrid dots;
};

Plot plot(const Case& f, int cells_across, int cells_down, const GraphWindow* window = nullptr) {
    Plot p{fit_frame(f.a, f.e, {.columns = cells_across, .rows = cells_down, .window = window}),
           {}};
    if (p.frame.failure == nullptr) p.dots = place_dots(p.frame, f.e, cells_across, cells_down);
    return p;
}

// The picture block of f on a screen width columns wide and height rows high.
std::string graph_text(const Case& f, int width, int height, const GraphWindow* window = nullptr) {
    const Function coefficients{f.a, f.b, f.c};
    std::string numbers, out;
    const Pass pass(coefficients, numbers);
    append_graph(out, pass, width, height, window);
    return out;
}

long double value(const Rational& q) {
    return static_cast<long double>(*to_double(q));
}

// The dot column (or row) that holds the exact position w, counted in dots
// from the low end of [lo, hi] split into count dots; a position on a border
// up to rounding may go to either side.
void expect_in_dot(int dot, long double w, long double lo, long double hi, int count,
                   const std::string& what) {
    const long double position = (w - lo) / (hi - lo) * count;
    EXPECT_LE(std::fabs(dot + 0.5L - position), 0.5L + 1e-6L) << what << " at " << position;
}

// The dot row of every curve dot is within one row of f at the centre of its
// dot column; each column gets one; the dots form a U for a > 0 and an ∩ for
// a < 0; and the vertex and zero markers sit in the cells that hold them.
void check_curve(const Case& f, int cells_across, int cells_down) {
    SCOPED_TRACE(f.name + ", " + std::to_string(cells_across) + " × " + std::to_string(cells_down));
    const Plot p = plot(f, cells_across, cells_down);
    const Frame& frame = p.frame;
    const DotGrid& grid = p.dots;
    ASSERT_EQ(frame.failure, nullptr);
    ASSERT_EQ(grid.columns, 2 * cells_across);
    ASSERT_EQ(grid.rows, 4 * cells_down);
    const long double a = value(f.a), b = value(f.b), c = value(f.c);
    const long double sx = value(f.e.sx), sy = value(f.e.sy);
    const long double du = (static_cast<long double>(frame.x.hi) - frame.x.lo) / grid.columns;
    const long double dv = (static_cast<long double>(frame.y.hi) - frame.y.lo) / grid.rows;
    std::vector<int> curve_row(static_cast<std::size_t>(grid.columns), -1);
    for (int i = 0; i < grid.columns; ++i) {
        const long double x = sx + frame.x.lo + (i + 0.5L) * du;
        const long double v = (a * x + b) * x + c - sy;
        const long double position = (frame.y.hi - v) / dv;  // in dot rows from the top
        int dots = 0;
        for (int j = 0; j < grid.rows; ++j) {
            if (!grid.curve_at(i, j)) continue;
            ++dots;
            curve_row[static_cast<std::size_t>(i)] = j;
            EXPECT_LE(std::fabs(j + 0.5L - position), 1.5L) << "column " << i << ", row " << j;
        }
        // A frame of equal units cuts the curve where it leaves; within a
        // millionth of a row of the edges either may hold.
        if (frame.clips && (position < -1e-6L || position > grid.rows + 1e-6L)) {
            EXPECT_EQ(dots, 0) << "column " << i;
            // Beyond the edge the curve leaves by: the top for a U, the bottom for an ∩.
            curve_row[static_cast<std::size_t>(i)] = sgn(f.a) > 0 ? -1 : grid.rows;
        } else if (!frame.clips || (position > 1e-6L && position < grid.rows - 1e-6L)) {
            EXPECT_EQ(dots, 1) << "column " << i;
        } else if (dots == 0) {
            curve_row[static_cast<std::size_t>(i)] = sgn(f.a) > 0 ? -1 : grid.rows;
        }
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
    // A turn inside, where the units are fitted to the curve; at equal units
    // a very flat or very steep parabola may show as a line or a spike.
    if (!frame.equal_units) {
        EXPECT_GT(sign * (curve_row[turn] -
                          std::min(sign * curve_row.front(), sign * curve_row.back()) * sign),
                  0);
    }

    ASSERT_GE(grid.vertex_cell, 0);
    expect_in_dot(grid.vertex_cell, 0, frame.x.lo, frame.x.hi, grid.columns / 2, "vertex");
    ASSERT_EQ(grid.zero_cells.size(), f.e.xn.size());
    for (std::size_t k = 0; k < f.e.xn.size(); ++k) {
        ASSERT_GE(grid.zero_cells[k], 0);
        expect_in_dot(grid.zero_cells[k], f.e.xn[k] - sx, frame.x.lo, frame.x.hi, grid.columns / 2,
                      "zero");
    }
}

TEST(Graph, CurveDotsFollowF) {
    const Case functions[] = {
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
        function("1", "-20", "100"),
    };
    for (const Case& f : functions) {
        check_curve(f, 66, 18);
        check_curve(f, 20, 10);
        check_curve(f, 194, 50);
    }
}

// Tick j's exact value: its label, added to the offset when there is one.
Rational tick_value(const Axis& axis, long long j) {
    std::string label = axis.label(j);
    // "1.5e10": the parser reads exponents.
    Rational v = q(label);
    if (!axis.offset.empty()) v = v + q(axis.offset);
    return v;
}

// Every tick's dot holds its label's exact value, the labels step evenly by
// 1, 2 or 5 times a power of ten, share one form (the same number of
// decimals, and the same exponent), and each axis has two ticks at least.
// Labels that read one value where the tick stands at another, as the
// rounded "0.998 … 1" of a frame 0.998 … 1.002 did, fail here.
TEST(Graph, TicksStandAtTheValuesTheirLabelsName) {
    const Case functions[] = {
        function("2", "3", "-1"),
        function("1", "-2", "1.000001"),
        function("-7/6", "-610736/3", "-26642747260/3"),
        function("1", "246913578024679800000", "15241578753237409861314473132020000000000"),
        function("1", "0", "-1000000"),
        function("0.001", "1", "0"),
        function("1", "0", "1e-9"),
        function("3", "0", "3000000"),
        function("1e-20", "0", "1"),
        function("1", "-2e300", "1e600"),
    };
    for (const Case& f : functions) {
        for (const int cells : {25, 66, 150}) {
            SCOPED_TRACE(f.name + ", " + std::to_string(cells) + " cells");
            const Plot p = plot(f, cells, 12);
            const Frame& frame = p.frame;
            const DotGrid& grid = p.dots;
            ASSERT_EQ(frame.failure, nullptr);
            struct Side {
                const Axis& axis;
                const Rational& vertex;
                const std::vector<int>& dots;
                int count;
                bool down;
            };
            const Side x_side{.axis = frame.x,
                              .vertex = f.e.sx,
                              .dots = grid.x_ticks,
                              .count = grid.columns,
                              .down = false};
            const Side y_side{.axis = frame.y,
                              .vertex = f.e.sy,
                              .dots = grid.y_ticks,
                              .count = grid.rows,
                              .down = true};
            for (const Side& side : {x_side, y_side}) {
                const Axis& axis = side.axis;
                ASSERT_GE(axis.last - axis.first + 1, 2);
                EXPECT_TRUE(axis.step.mantissa == 1 || axis.step.mantissa == 2 ||
                            axis.step.mantissa == 5);
                std::size_t point = std::string::npos, decimals = 0;
                bool formed = false;  // point and decimals taken from a label
                for (long long j = axis.first; j <= axis.last; ++j) {
                    const std::string label = axis.label(j);
                    const Rational exact = tick_value(axis, j);
                    const long double w = value(exact - side.vertex);
                    const int dot = side.dots[static_cast<std::size_t>(j - axis.first)];
                    if (side.down) {
                        expect_in_dot(side.count - 1 - dot, w, axis.lo, axis.hi, side.count,
                                      "y tick " + label);
                    } else {
                        expect_in_dot(dot, w, axis.lo, axis.hi, side.count, "x tick " + label);
                    }
                    if (j > axis.first) {
                        const Rational step = exact - tick_value(axis, j - 1);
                        EXPECT_EQ(step, Rational::from_decimal(std::to_string(axis.step.mantissa),
                                                               axis.step.exponent))
                            << label;
                    }
                    // Zero reads 0 alone, with no decimals and no exponent.
                    if (j == 0) {
                        EXPECT_EQ(label, "0");
                        continue;
                    }
                    const std::size_t at = label.find('.');
                    const std::size_t e = label.find('e');
                    const std::size_t here = at == std::string::npos
                                                 ? 0
                                                 : (e == std::string::npos ? label.size() : e) - at;
                    if (!formed) {
                        formed = true;
                        point = here;
                        decimals = e == std::string::npos ? 0 : label.size() - e;
                    }
                    EXPECT_EQ(here, point) << label;
                    EXPECT_EQ(e == std::string::npos ? 0 : label.size() - e, decimals) << label;
                }
            }
        }
    }
}

GraphWindow window(const char* x_left, const char* x_right, const char* y_bottom,
                   const char* y_top);

// Plain numbers over the range a class meets, one scientific form beyond
// it; the offset form where the frame is narrow against its position.
TEST(Graph, LabelForms) {
    struct Row {
        Case f;
        bool x_plain, y_plain;
        std::string some_x_label;
        std::string x_offset;
        std::optional<GraphWindow> window =
            std::nullopt;  // the frame, where equal units would hold
    };
    const Row rows[] = {
        {function("1", "0", "-300000"), true, true, "0", ""},
        {function("1", "-2", "1.000001"), true, false, "1.0000", "",
         window("0.998", "1.002", "0", "0.000005")},  // y steps of 10^-6
        {function("1000", "0", "0.002"), true, true, "0.002", "",
         window("-0.002", "0.002", "0", "0.01")},
        {function("1", "0", "-30000000"), true, false, "0", ""},  // y beyond 10^7
        {function("1", "-2e7", "1e14"), true, true, "0", "10000000"},
        {function("1", "246913578024679800000", "15241578753237409861314473132020000000000"), true,
         false, "0", "-123456789012340000000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.f.name);
        const Plot p = plot(row.f, 66, 12, row.window ? &*row.window : nullptr);
        const Frame& frame = p.frame;
        ASSERT_EQ(frame.failure, nullptr);
        std::vector<std::string> xs;
        // Every label but zero's ("0") in the axis's form.
        for (long long j = frame.x.first; j <= frame.x.last; ++j) {
            xs.push_back(frame.x.label(j));
            if (j != 0) {
                EXPECT_EQ(xs.back().find('e') == std::string::npos, row.x_plain) << xs.back();
            }
        }
        for (long long j = frame.y.first; j <= frame.y.last; ++j) {
            if (j == 0) {
                EXPECT_EQ(frame.y.label(j), "0");
            } else {
                EXPECT_EQ(frame.y.label(j).find('e') == std::string::npos, row.y_plain)
                    << frame.y.label(j);
            }
        }
        EXPECT_NE(std::find(xs.begin(), xs.end(), row.some_x_label), xs.end()) << row.some_x_label;
        EXPECT_EQ(frame.x.offset, row.x_offset);
    }
}

// The frame shows the axes where that at most doubles a range: x² + 1,
// 2x² + 3 and x² + 1e-9 have no zeros and still show the x-axis. The axes
// are dotted, a dot in every other dot of their row or column, the legend
// says so, and the x-axis stays drawn when it falls on the picture's last
// dot row, as it does for (x − 10)².
TEST(Graph, AxesWhereTheyAtMostDoubleARange) {
    struct Row {
        Case f;
        bool y_axis;
    };
    const Row rows[] = {
        {function("2", "3", "-1"), true},     {function("1", "0", "1"), true},
        {function("2", "0", "3"), true},      {function("1", "0", "1e-9"), true},
        {function("1", "-10", "26"), true},   {function("-1", "4", "-5"), true},
        {function("1", "-20", "100"), false}, {function("1", "-200", "10100"), false},
        {function("1", "-4", "4"), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.f.name);
        const Plot p = plot(row.f, 30, 10);
        const Frame& frame = p.frame;
        const DotGrid& grid = p.dots;
        ASSERT_EQ(frame.failure, nullptr);
        // The dot that holds 0 on each axis; a 0 on a border between two dots
        // may go to either.
        const auto holds = [](int dot, long double position, int count) {
            const auto low =
                std::clamp(static_cast<int>(std::floor(position - 1e-9L)), 0, count - 1);
            const auto high =
                std::clamp(static_cast<int>(std::floor(position + 1e-9L)), 0, count - 1);
            return dot == low || dot == high;
        };
        const long double row_position = (frame.y.hi + value(row.f.e.sy)) /
                                         (static_cast<long double>(frame.y.hi) - frame.y.lo) *
                                         grid.rows;
        EXPECT_TRUE(holds(grid.axis_row, row_position, grid.rows)) << grid.axis_row;
        const int x_axis_row = grid.axis_row;
        int y_axis_column = -1;
        if (row.y_axis) {
            const long double column_position =
                (-value(row.f.e.sx) - frame.x.lo) /
                (static_cast<long double>(frame.x.hi) - frame.x.lo) * grid.columns;
            EXPECT_TRUE(holds(grid.axis_column, column_position, grid.columns)) << grid.axis_column;
            y_axis_column = grid.axis_column;
        } else {
            EXPECT_EQ(grid.axis_column, -1);
        }
        for (int j = 0; j < grid.rows; ++j) {
            for (int i = 0; i < grid.columns; ++i) {
                const bool expected =
                    (j == x_axis_row && i % 2 == 0) || (i == y_axis_column && j % 2 == 0);
                EXPECT_EQ(grid.axis_at(i, j), expected) << "column " << i << ", row " << j;
            }
        }
        const std::string text = graph_text(row.f, 80, 24);
        EXPECT_NE(text.find("Achsen gepunktet"), std::string::npos);
        EXPECT_EQ(text.find("gestrichelt"), std::string::npos);
    }
    // The vertex on the axis in the last dot row: the axis is there.
    const Case edge = function("1", "-20", "100");
    const Plot p = plot(edge, 30, 10);
    const DotGrid& grid = p.dots;
    EXPECT_EQ(grid.axis_row, grid.rows - 1);
}

std::vector<std::string> lines_of(const std::string& text);

GraphWindow window(const char* x_left, const char* x_right, const char* y_bottom,
                   const char* y_top) {
    return {.x_left = q(x_left), .x_right = q(x_right), .y_bottom = q(y_bottom), .y_top = q(y_top)};
}

// A fixed window is the frame, relative to the vertex; its ticks lie inside
// it (none added beyond its ends); the curve has its dot where f at the
// column's centre lies in the window and none elsewhere; the vertex is
// marked only inside it. The slips: a window widened to the ticks like a
// fitted frame, the clip turned round, or the vertex marked when it lies
// below the window.
TEST(Graph, WindowClipsTheCurve) {
    struct Row {
        Case f;
        GraphWindow window;
        bool vertex_inside;
    };
    const Row rows[] = {
        {function("1", "0", "0"), window("-5", "5", "1", "6"), false},
        {function("-1", "200", "-9997"), window("99", "101.5", "1.5", "4"), true},
        {function("1/2", "-1", "0"), window("-3/7", "4/3", "-1", "0.3"), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.f.name);
        const Plot p = plot(row.f, 40, 10, &row.window);
        const Frame& frame = p.frame;
        const DotGrid& grid = p.dots;
        ASSERT_EQ(frame.failure, nullptr);
        EXPECT_TRUE(frame.clips);
        EXPECT_EQ(frame.x.lo, *to_double(row.window.x_left - row.f.e.sx));
        EXPECT_EQ(frame.x.hi, *to_double(row.window.x_right - row.f.e.sx));
        EXPECT_EQ(frame.y.lo, *to_double(row.window.y_bottom - row.f.e.sy));
        EXPECT_EQ(frame.y.hi, *to_double(row.window.y_top - row.f.e.sy));
        for (const Axis* axis : {&frame.x, &frame.y}) {
            EXPECT_GE(axis->last - axis->first + 1, 2);
            EXPECT_GE(axis->at(axis->first), axis->lo - 1e-9 * axis->step.value);
            EXPECT_LE(axis->at(axis->last), axis->hi + 1e-9 * axis->step.value);
        }
        const long double a = value(row.f.a), b = value(row.f.b), c = value(row.f.c);
        const long double sx = value(row.f.e.sx), sy = value(row.f.e.sy);
        const long double du = (static_cast<long double>(frame.x.hi) - frame.x.lo) / grid.columns;
        int dots = 0;
        for (int i = 0; i < grid.columns; ++i) {
            const long double x = sx + frame.x.lo + (i + 0.5L) * du;
            const long double v = (a * x + b) * x + c - sy;
            const int row_of_curve = grid.curve_rows[static_cast<std::size_t>(i)];
            // Within a millionth of a row of the window's edges either may hold.
            const long double position = (frame.y.hi - v) / (frame.y.hi - frame.y.lo) * grid.rows;
            if (position < -1e-6L || position > grid.rows + 1e-6L) {
                EXPECT_EQ(row_of_curve, -1) << "column " << i;
            } else if (position > 1e-6L && position < grid.rows - 1e-6L) {
                EXPECT_LE(std::fabs(row_of_curve + 0.5L - position), 1.5L) << "column " << i;
            }
            if (row_of_curve >= 0) ++dots;
        }
        EXPECT_GT(dots, 0);
        EXPECT_LT(dots, grid.columns);
        EXPECT_EQ(grid.vertex_cell >= 0, row.vertex_inside);
        // The line of marks, the first after the braille rows.
        const std::vector<std::string> lines = lines_of(graph_text(row.f, 80, 24, &row.window));
        ASSERT_EQ(lines.front(), "Graph:");
        const auto marks = std::find_if(
            lines.begin() + 1, lines.end(),
            [](const std::string& line) { return line.find('\xE2') == std::string::npos; });
        ASSERT_NE(marks, lines.end());
        EXPECT_EQ(marks->find('S') != std::string::npos, row.vertex_inside) << *marks;
    }
}

// Dots placed into a grid that held another picture, and pictures written
// with one set of buffers handed in for all of them, are those of fresh
// ones: no axis, tick, mark, curve dot or rounded value of the picture
// before is left over. The sequence goes from axes, marks and two zeros to
// a window with none of them and a clipped curve, to a double zero on a
// smaller grid, and back.
TEST(Graph, ReusedBuffersHoldNothingOfThePictureBefore) {
    struct Step {
        Case f;
        std::optional<GraphWindow> window;
        int across, down;
    };
    const Step steps[] = {
        {function("1", "0", "-4"), std::nullopt, 40, 12},
        {function("1", "0", "1"), window("2", "6", "3", "20"), 36, 10},
        {function("1", "-2", "1"), std::nullopt, 20, 8},
        {function("-1/2", "3", "0"), std::nullopt, 30, 10},
    };
    DotGrid used;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.f.name);
        const GraphWindow* fixed = step.window ? &*step.window : nullptr;
        const Plot fresh = plot(step.f, step.across, step.down, fixed);
        ASSERT_EQ(fresh.frame.failure, nullptr);
        place_dots(used, fresh.frame, step.f.e, step.across, step.down);
        EXPECT_EQ(used.columns, fresh.dots.columns);
        EXPECT_EQ(used.rows, fresh.dots.rows);
        EXPECT_EQ(used.curve_rows, fresh.dots.curve_rows);
        EXPECT_EQ(used.axis_row, fresh.dots.axis_row);
        EXPECT_EQ(used.axis_column, fresh.dots.axis_column);
        EXPECT_EQ(used.x_ticks, fresh.dots.x_ticks);
        EXPECT_EQ(used.y_ticks, fresh.dots.y_ticks);
        EXPECT_EQ(used.vertex_cell, fresh.dots.vertex_cell);
        EXPECT_EQ(used.zero_cells, fresh.dots.zero_cells);
    }
    // The sequence above has each field both set and unset.
    const DotGrid all = plot(steps[0].f, 40, 12).dots;
    EXPECT_GE(all.axis_row, 0);
    EXPECT_GE(all.axis_column, 0);
    EXPECT_GE(all.vertex_cell, 0);
    EXPECT_EQ(all.zero_cells.size(), 2u);
    const DotGrid none = plot(steps[1].f, 36, 10, &*steps[1].window).dots;
    EXPECT_EQ(none.axis_row, -1);
    EXPECT_EQ(none.axis_column, -1);
    EXPECT_EQ(none.vertex_cell, -1);
    EXPECT_NE(std::count(none.curve_rows.begin(), none.curve_rows.end(), -1), 0);
    GraphBuffers buffers;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.f.name);
        const GraphWindow* fixed = step.window ? &*step.window : nullptr;
        const Function coefficients{step.f.a, step.f.b, step.f.c};
        std::string numbers, out;
        const Pass pass(coefficients, numbers);
        append_graph(out, pass, 2 * step.across, 24, fixed, buffers);
        EXPECT_EQ(out, graph_text(step.f, 2 * step.across, 24, fixed));
    }
}

TEST(Graph, NothingToDraw) {
    struct Row {
        Case f;
        const char* failure;
    };
    const Row rows[] = {
        {function("1e-400", "0", "0"), "schmal"},             // a is 0 as a double
        {function("1", "0", "1e400"), "Zahlenbereich"},       // sy beyond a double
        {function("1e-300", "0", "1e300"), "Zahlenbereich"},  // |sy/a| = 1e600
        {function("1", "0", "-1e308"), "Zahlenbereich"},      // f at the ends: 4e308
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.f.name);
        const Plot p = plot(row.f, 66, 18);
        const Frame& frame = p.frame;
        ASSERT_NE(frame.failure, nullptr);
        EXPECT_NE(std::string(frame.failure).find(row.failure), std::string::npos) << frame.failure;
        EXPECT_EQ(std::string(frame.failure).find("double"), std::string::npos) << frame.failure;
        const std::string text = graph_text(row.f, 72, 24);
        EXPECT_EQ(text, std::string(frame.failure) + "\n\n");
    }
}

// The lines of text, each without its line feed.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The code points of a UTF-8 text: one per character on the screen.
std::u32string code_points(const std::string& text) {
    std::u32string points;
    for (std::size_t at = 0; at < text.size();)
        points.push_back(static_cast<char32_t>(next_code_point(text, at)));
    return points;
}

// The character column of a line's first braille cell, or npos.
std::size_t first_cell(const std::string& line) {
    const std::u32string points = code_points(line);
    for (std::size_t at = 0; at < points.size(); ++at)
        if (points[at] >= 0x2800 && points[at] <= 0x28FF) return at;
    return std::string::npos;
}

// The x ticks whose labels stand whole (between spaces or the line's ends) on
// the label line of a picture whose cells start at column gutter, each label
// covering its tick's cell, in order; columns counted in characters.
std::vector<long long> shown_x_labels(const std::string& line, const Plot& p, std::size_t gutter) {
    const Frame& frame = p.frame;
    const DotGrid& grid = p.dots;
    const std::u32string labels = code_points(line);
    std::vector<long long> shown;
    for (long long j = frame.x.first; j <= frame.x.last; ++j) {
        const std::u32string label = code_points(frame.x.german_label(j));
        const std::size_t cell =
            gutter +
            static_cast<std::size_t>(grid.x_ticks[static_cast<std::size_t>(j - frame.x.first)] / 2);
        const std::size_t from = cell + 1 >= label.size() ? cell + 1 - label.size() : 0;
        const std::size_t found = labels.find(label, from);
        if (found == std::u32string::npos || found > cell) continue;
        if ((found == 0 || labels[found - 1] == U' ') &&
            (found + label.size() == labels.size() || labels[found + label.size()] == U' '))
            shown.push_back(j);
    }
    return shown;
}

// The braille cells hold exactly the grid's dots (curve, axes, ticks); the
// y labels stand in their ticks' rows and the x labels in their ticks' cell
// columns; S and N stand under their cells.
TEST(Graph, TextHoldsTheGrid) {
    const Case functions[] = {
        function("2", "3", "-1"),
        function("-1", "4", "-5"),
        function("1", "2", "1"),
        function("-1e-9", "0", "5e20"),
        function("1", "-20", "100"),
        function("1", "246913578024679800000", "15241578753237409861314473132020000000000")};
    for (const Case& f : functions) {
        for (const int width : {40, 72, 200}) {
            SCOPED_TRACE(f.name + ", width " + std::to_string(width));
            const std::vector<std::string> lines = lines_of(graph_text(f, width, 1 << 20));
            ASSERT_GT(lines.size(), 5u);
            EXPECT_EQ(lines[0], "Graph:");
            const std::size_t gutter = first_cell(lines[1]);
            ASSERT_NE(gutter, std::string::npos);
            const int cells = width - static_cast<int>(gutter);
            std::size_t cells_down = 0;
            while (cells_down + 1 < lines.size() &&
                   code_points(lines[cells_down + 1]).size() ==
                       gutter + static_cast<std::size_t>(cells) &&
                   first_cell(lines[cells_down + 1]) == gutter)
                ++cells_down;
            EXPECT_EQ(cells_down, static_cast<std::size_t>((width + 2) / 4));
            const Plot p = plot(f, cells, static_cast<int>(cells_down));
            const Frame& frame = p.frame;
            const DotGrid& grid = p.dots;
            for (std::size_t row = 0; row < cells_down; ++row) {
                const std::u32string line = code_points(lines[row + 1]);
                EXPECT_EQ(line[gutter - 1], U' ');
                for (int cell = 0; cell < cells; ++cell) {
                    const char32_t code = line[gutter + static_cast<std::size_t>(cell)];
                    ASSERT_TRUE(code >= 0x2800 && code <= 0x28FF) << lines[row + 1];
                    const unsigned bits = static_cast<unsigned>(code - 0x2800);
                    const int dot_bit[4][2] = {{0, 3}, {1, 4}, {2, 5}, {6, 7}};
                    for (int dy = 0; dy < 4; ++dy) {
                        for (int dx = 0; dx < 2; ++dx) {
                            const int i = 2 * cell + dx, j = 4 * static_cast<int>(row) + dy;
                            EXPECT_EQ((bits >> dot_bit[dy][dx]) & 1, grid.curve_at(i, j) ||
                                                                         grid.axis_at(i, j) ||
                                                                         grid.tick_at(i, j))
                                << "column " << i << ", row " << j;
                        }
                    }
                }
            }
            // Each y label in its tick's row, in German.
            for (long long j = frame.y.first; j <= frame.y.last; ++j) {
                const auto row = static_cast<std::size_t>(
                    grid.y_ticks[static_cast<std::size_t>(j - frame.y.first)] / 4);
                const std::u32string line = code_points(lines[row + 1]);
                const std::u32string label = code_points(frame.y.german_label(j));
                const std::u32string gutter_text = line.substr(0, gutter);
                if (gutter_text.find_first_not_of(U' ') == std::u32string::npos)
                    continue;  // a row's second tick
                EXPECT_TRUE(gutter_text.substr(gutter - 1 - label.size()) == label + U' ')
                    << lines[row + 1];
            }
            // S under the vertex, N under the zeros.
            const std::string& marks = lines[cells_down + 1];
            EXPECT_EQ(marks.substr(0, gutter), std::string(gutter, ' '));
            EXPECT_EQ(marks.at(gutter + static_cast<std::size_t>(grid.vertex_cell)), 'S');
            for (const int cell : grid.zero_cells) {
                if (cell != grid.vertex_cell) {
                    EXPECT_EQ(marks.at(gutter + static_cast<std::size_t>(cell)), 'N');
                }
            }
            // Each x label that is shown covers its tick's cell; two at least.
            const std::string& labels = lines[cells_down + 2];
            EXPECT_GE(shown_x_labels(labels, p, gutter).size(), 2u) << labels;
            // The first x label centred on its tick's cell, reaching into the
            // empty gutter where the tick lies near the left edge.
            const std::u32string first = code_points(frame.x.german_label(frame.x.first));
            const std::size_t first_at = gutter + static_cast<std::size_t>(grid.x_ticks[0] / 2);
            const std::size_t half = (first.size() - 1) / 2;
            if (first_at >= half) {
                EXPECT_TRUE(code_points(labels).substr(first_at - half, first.size() + 1) ==
                            first + U' ')
                    << labels;
            }
            EXPECT_EQ(lines.back(), "");
        }
    }
}

// Crowded x labels: rather than leave out the one that would touch its
// neighbour (at the right edge, the last tick's label, moved left), the
// picture labels every second tick, every fourth, ...: the labels shown are
// those of evenly spaced ticks, none of them left out, two at least, each
// covering its tick's cell, and nothing else stands on the line. The slip:
// 1, −2, 1.000001 at 80 columns lost its last label, 1.0020.
TEST(Graph, CrowdedXLabelsLeaveOutEverySecond) {
    const Case functions[] = {
        function("1", "-2", "1.000001"),
        function("2", "3", "-1"),
        function("1", "0", "-1000000"),
        function("0.001", "1", "0"),
        function("-7/6", "-610736/3", "-26642747260/3"),
    };
    const std::pair<int, int> screens[] = {{80, 24}, {72, 18}, {57, 20}, {120, 40}, {40, 15}};
    for (const Case& f : functions) {
        for (const auto& [width, height] : screens) {
            SCOPED_TRACE(f.name + ", " + std::to_string(width) + " × " + std::to_string(height));
            const std::vector<std::string> lines = lines_of(graph_text(f, width, height));
            ASSERT_GT(lines.size(), 3u);
            const std::size_t gutter = first_cell(lines[1]);
            ASSERT_NE(gutter, std::string::npos);
            std::size_t cells_down = 0;
            while (cells_down + 1 < lines.size() && first_cell(lines[cells_down + 1]) == gutter)
                ++cells_down;
            const Plot p = plot(f, width - static_cast<int>(gutter), static_cast<int>(cells_down));
            const Frame& frame = p.frame;
            const std::string& line = lines.at(cells_down + 2);
            const std::vector<long long> shown = shown_x_labels(line, p, gutter);
            const std::size_t shown_chars = std::accumulate(
                shown.begin(), shown.end(), std::size_t{0}, [&](std::size_t sum, long long j) {
                    return sum + code_points(frame.x.german_label(j)).size();
                });
            ASSERT_GE(shown.size(), 2u) << line;
            const long long stride = shown[1] - shown[0];
            for (std::size_t k = 1; k < shown.size(); ++k)
                EXPECT_EQ(shown[k] - shown[k - 1], stride) << line;
            EXPECT_LT(shown.front() - stride, frame.x.first) << line;
            EXPECT_GT(shown.back() + stride, frame.x.last) << line;
            const std::u32string points = code_points(line);
            EXPECT_EQ(static_cast<std::size_t>(std::count_if(points.begin(), points.end(),
                                                             [](char32_t c) { return c != U' '; })),
                      shown_chars)
                << line;
        }
    }
}

const std::string kTooSmall = "Graph: Fenster zu klein.\n\n";

// Any width and height: valid UTF-8 and no line wider than the width; the
// block and the closing question after it within the height; below 30
// columns or 15 rows the one short line. The entries with the wide labels
// once ended the run at 40 columns (the gap between two x labels wrapped
// around as an unsigned value), and a width over 200 gave invalid UTF-8.
TEST(Graph, FitsAnyScreen) {
    const Case functions[] = {
        function("2", "3", "-1"),
        function("1", "246913578024679800000", "15241578753237409861314473132020000000000"),
        function("1", "-2", "1.000001"),
        function("-7/6", "-610736/3", "-26642747260/3"),
        function("1e-400", "0", "0"),
        function("1", "-2", "1"),  // the legend of a double zero, 57 to 74 characters
        function("1", "0", "1e34"),
        function("-1", "0", "1e-300"),
        // A narrow frame far out: an offset of 130 digits, abbreviated.
        function("3", "-2",
                 "10000000000000000000000000000000000000000000000000000000000000000000000000000000"
                 "00000000000000000000000000000000000000000000000003/"
                 "30000000000000000000000000000000000000000000000000000000000000000000000000000000"
                 "000000000000000000000000000000000000000000000000000"),
    };
    for (const Case& f : functions) {
        SCOPED_TRACE(f.name);
        const bool drawable = to_double(f.a).has_value() && *to_double(f.a) != 0;
        const auto check = [&f, drawable](int width, int height) {
            const std::string text = graph_text(f, width, height);
            ASSERT_TRUE(reads_as_utf8(text)) << width << " × " << height;
            if (width < 30 || height < 15) {
                ASSERT_EQ(text, kTooSmall) << width << " × " << height;
                return;
            }
            // A picture at every size from 30 × 15 on.
            if (drawable) {
                ASSERT_NE(text.find("Graph:\n"), std::string::npos) << width << " × " << height;
            }
            const std::vector<std::string> lines = lines_of(text);
            for (const std::string& line : lines) {
                std::size_t count = 0;
                for (std::size_t at = 0; at < line.size(); ++count) next_code_point(line, at);
                ASSERT_LE(count, static_cast<std::size_t>(width))
                    << width << " × " << height << ": " << line;
            }
            ASSERT_LE(lines.size() + 1, static_cast<std::size_t>(height))
                << width << " × " << height;
        };
        for (const int height : {1, 14, 15, 24, 40, 1 << 20}) {
            for (int width = 1; width <= 400; ++width) check(width, height);
        }
        for (const int width : {1, 29, 30, 40, 80, 400}) {
            for (int height = 1; height <= 200; ++height) check(width, height);
        }
    }
}

// At 80 × 24 the report's seven lines, the block and the closing question fit
// on the screen, with a picture of about ten rows; at 200 × 40 the block
// fits in 40 rows (it took 50 picture rows once). From 30 columns on a
// picture is drawn without the legend and with one value per line.
TEST(Graph, SizeFollowsTheScreen) {
    const Case f = function("2", "3", "-1");
    const auto picture_rows = [](const std::vector<std::string>& lines) {
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("\xE2\xA0") != std::string::npos ||
                   line.find("\xE2\xA1") != std::string::npos ||
                   line.find("\xE2\xA2") != std::string::npos ||
                   line.find("\xE2\xA3") != std::string::npos;
        });
    };
    const std::vector<std::string> at_80 = lines_of(graph_text(f, 80, 24));
    EXPECT_LE(7 + at_80.size() + 1, 24u);
    EXPECT_GE(picture_rows(at_80), 9);
    EXPECT_LE(picture_rows(at_80), 12);
    EXPECT_NE(std::find(at_80.begin(), at_80.end(), "S ≈ (-0,75 | -2,13)  N1 ≈ 0,281  N2 ≈ -1,78"),
              at_80.end());

    const std::vector<std::string> at_200 = lines_of(graph_text(f, 200, 40));
    EXPECT_LE(at_200.size() + 1, 40u);
    EXPECT_GE(7 + at_200.size() + 1, 38u);  // the rows are used

    const std::vector<std::string> at_30 = lines_of(graph_text(f, 30, 15));
    EXPECT_GE(picture_rows(at_30), 3);
    EXPECT_LE(at_30.size() + 1, 15u);
    for (const char* shown : {"S ≈ (-0,75 | -2,13)", "N1 ≈ 0,281", "N2 ≈ -1,78"})
        EXPECT_NE(std::find(at_30.begin(), at_30.end(), shown), at_30.end()) << shown;
    for (const std::string& line : at_30) EXPECT_EQ(line.find("Scheitelpunkt"), std::string::npos);
}

// The values to three significant digits, half away from zero, from the
// exact values: −17/8 is −2.125, which gives −2.13 (half to even would give
// −2.12); the zero 0.2815 is a double just below it, and still gives 0.282.
TEST(Graph, RoundedValues) {
    struct Row {
        Case f;
        std::vector<std::string> values;
    };
    const Row fixed[] = {
        {function("2", "3", "-1"), {"S ≈ (-0,75 | -2,13)", "N1 ≈ 0,281", "N2 ≈ -1,78"}},
        {function("1", "0", "0"), {"S = (0 | 0)", "N = 0"}},
        {function("1", "0", "1"), {"S = (0 | 1)"}},
        {function("1", "0.7185", "-0.2815"), {"S ≈ (-0,359 | -0,411)", "N1 ≈ 0,282", "N2 = -1"}},
        {function("1", "-1999", "999000"), {"S ≈ (1000 | -0,25)", "N1 = 1000", "N2 = 999"}},
        {function("1", "0", "-12345678"), {"S ≈ (0 | -1,23·10⁷)", "N1 ≈ 3510", "N2 ≈ -3510"}},
        {function("1", "-2", "1.000001"), {"S = (1 | 1·10⁻⁶)"}},
        // A power of ten: its three digits can land on 1000 and must not
        // raise the exponent twice.
        {function("1", "0", "1e34"), {"S = (0 | 1·10³⁴)"}},
        {function("-1", "0", "1e-300"), {"S = (0 | 1·10⁻³⁰⁰)", "N1 = 1·10⁻¹⁵⁰", "N2 = -1·10⁻¹⁵⁰"}},
        // The zeros from the exact zero, not from the report's double: 0 is
        // exactly 0 (the double says 2.78e-17), and the small zero of
        // x² − 10⁸x + 1 is about 1,00·10⁻⁸ (the double, from cancellation,
        // says 7.45e-9).
        {function("-11/6", "3/4", "0"), {"S ≈ (0,205 | 0,0767)", "N1 ≈ 0,409", "N2 = 0"}},
        {function("1", "-100000000", "1"),
         {"S ≈ (5·10⁷ | -2,5·10¹⁵)", "N1 ≈ 1·10⁸", "N2 ≈ 1·10⁻⁸"}},
    };
    for (const Row& row : fixed) {
        SCOPED_TRACE(row.f.name);
        EXPECT_EQ(rounded_values(row.f.a, row.f.e), row.values);
    }
}

// The rules at their boundaries, each with the slip it catches.
TEST(Graph, RulesAtTheirBoundaries) {
    // (x + 6)²: the y-axis at u = 6 exactly doubles the range −2 … 2 and is
    // shown (">=" taken as ">" drops it), and a double zero at the vertex is
    // framed by S ± 2 (not S ± 1), with equal units (x²) or without.
    const Case shifted = function("1", "12", "36");
    for (const auto& [cells, rows] : {std::pair{52, 9}, std::pair{30, 10}, std::pair{72, 10}}) {
        const Plot p = plot(shifted, cells, rows);
        ASSERT_EQ(p.frame.failure, nullptr);
        EXPECT_FALSE(p.frame.equal_units);
        EXPECT_TRUE(p.frame.shows_y_axis()) << cells << " × " << rows;
        EXPECT_GE(p.dots.axis_column, 0);
        EXPECT_GE(p.frame.x.hi, 2);
    }
    for (const Case& f : {function("1", "0", "0"), shifted}) {
        const Plot p = plot(f, 72, 10);
        EXPECT_LE(p.frame.x.lo, -2) << f.name;
        EXPECT_GE(p.frame.x.hi, 2) << f.name;
    }
    // A wrapped line that fits the width exactly stays whole: the first 41
    // characters of the text at 41 columns (a break one word early with
    // ">=" for ">").
    EXPECT_EQ(graph_text(function("1", "0", "1e400"), 41, 24),
              "Graph: nicht darstellbar, Werte außerhalb\ndes Zahlenbereichs.\n\n");
    EXPECT_EQ(graph_text(function("1", "0", "1e400"), 40, 24),
              "Graph: nicht darstellbar, Werte\naußerhalb des Zahlenbereichs.\n\n");
    // A parabola wholly outside the window is said so; one that crosses it is not.
    const Case normal = function("1", "0", "0");
    const GraphWindow above = window("-5", "5", "30", "40"), crossed = window("-5", "5", "1", "6"),
                      below = window("-5", "5", "-9", "-1");
    EXPECT_NE(graph_text(normal, 80, 24, &above).find("ganz außerhalb"), std::string::npos);
    EXPECT_NE(graph_text(normal, 80, 24, &below).find("ganz außerhalb"), std::string::npos);
    EXPECT_EQ(graph_text(normal, 80, 24, &crossed).find("außerhalb"), std::string::npos);
    // The window's top at exactly f's largest value in it: the curve touches it.
    const GraphWindow touching = window("-5", "5", "25", "30");
    EXPECT_EQ(graph_text(normal, 80, 24, &touching).find("außerhalb"), std::string::npos);
    // Unequal units are said in the legend, equal ones not.
    EXPECT_NE(graph_text(function("1", "0", "-1000000"), 80, 24).find("verschieden geteilt"),
              std::string::npos);
    EXPECT_EQ(graph_text(normal, 80, 24).find("verschieden geteilt"), std::string::npos);
}

// At the default scale x², 2x² and ½x² share one frame of equal units (a
// dot as long across as up) and differ in shape: 2x² rises above x² in every
// column where both are drawn, and ½x² below it. Drawn each to its own
// scale, they were the same curve.
TEST(Graph, SteeperIsDrawnSteeper) {
    for (const auto& [cells, rows] : {std::pair{72, 10}, std::pair{22, 4}, std::pair{192, 30}}) {
        SCOPED_TRACE(std::to_string(cells) + " × " + std::to_string(rows));
        const Plot flat = plot(function("1/2", "0", "0"), cells, rows);
        const Plot one = plot(function("1", "0", "0"), cells, rows);
        const Plot steep = plot(function("2", "0", "0"), cells, rows);
        for (const Plot* p : {&flat, &one, &steep}) {
            ASSERT_EQ(p->frame.failure, nullptr);
            EXPECT_TRUE(p->frame.equal_units);
            const double across = (p->frame.x.hi - p->frame.x.lo) / p->dots.columns;
            const double down = (p->frame.y.hi - p->frame.y.lo) / p->dots.rows;
            EXPECT_NEAR(across, down, 1e-12 * across);
            EXPECT_EQ(p->frame.x.lo, one.frame.x.lo);
            EXPECT_EQ(p->frame.y.hi, one.frame.y.hi);
        }
        int higher = 0, lower = 0;
        for (int i = 0; i < one.dots.columns; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const int r1 = one.dots.curve_rows[at];
            const int r2 = steep.dots.curve_rows[at], rh = flat.dots.curve_rows[at];
            if (r1 < 0) {
                EXPECT_LT(r2, 0) << "column " << i;  // x² left the top: 2x² too
                continue;
            }
            EXPECT_GE(rh, r1) << "column " << i;  // ½x² in every column x² is in
            if (r2 >= 0) {
                EXPECT_LE(r2, r1) << "column " << i;
                higher += r2 < r1;
            }
            lower += rh > r1;
        }
        EXPECT_GT(higher, 0);
        EXPECT_GT(lower, 0);
    }
}

// The powers of ten in the values line, 10⁻³⁰⁰ to 10³⁰⁰: the vertex of
// x² + 10^k and the zeros ±10^k of −x² + 10^2k, exactly "1·10ᵏ" (a rounding
// that lands on 1000 once raised the exponent twice), plain from 10⁻⁴ to 10⁶.
TEST(Graph, PowersOfTenInTheValuesLine) {
    const char* const superscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    const auto power_text = [&](long k) {
        if (k >= 0 && k <= 6) return std::string("1").append(static_cast<std::size_t>(k), '0');
        if (k < 0 && k >= -4)
            return std::string("0,").append(static_cast<std::size_t>(-k - 1), '0').append("1");
        std::string text = k < 0 ? "1·10⁻" : "1·10";
        for (const char c : std::to_string(k < 0 ? -k : k)) text += superscripts[c - '0'];
        return text;
    };
    for (long k = -300; k <= 300; ++k) {
        const std::string ten = "1e" + std::to_string(k);
        const Case up = function("1", "0", ten.c_str());
        EXPECT_EQ(rounded_values(up.a, up.e),
                  std::vector<std::string>{"S = (0 | " + power_text(k) + ")"})
            << k;
        if (k % 2 == 0) {
            const std::string power = "1e" + std::to_string(k);
            const Case down = function("-1", "0", power.c_str());
            const std::vector<std::string> values = rounded_values(down.a, down.e);
            ASSERT_EQ(values.size(), 3u) << k;
            EXPECT_EQ(values[1], "N1 = " + power_text(k / 2)) << k;
            EXPECT_EQ(values[2], "N2 = -" + power_text(k / 2)) << k;
        }
        // Just below the power: rounded up to it, with "≈".
        const Rational below = q(ten.c_str()) * (Rational(1) - Rational(1) / Rational(100000));
        const Case near = {Rational(1), Rational(0), below,
                           analyse(Rational(1), Rational(0), below), "just below " + ten};
        EXPECT_EQ(rounded_values(near.a, near.e),
                  std::vector<std::string>{"S ≈ (0 | " + power_text(k) + ")"})
            << k;
    }
}

}  // namespace
