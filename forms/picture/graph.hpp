// The parabola as a picture in Unicode braille cells (U+2800 to U+28FF), two
// dots across and four down per character, on a frame with round ticks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/eigenschaften.hpp"
#include "forms/pass.hpp"
#include "forms/picture/ticks.hpp"
#include "number/rational.hpp"

// A fixed visible window: x from x_left to x_right, y from y_bottom to
// y_top, with x_left < x_right and y_bottom < y_top.
struct GraphWindow {
    Rational x_left, x_right, y_bottom, y_top;
};

// One axis of the frame, in coordinates relative to the vertex: u = x − sx
// across, v = y − sy up. Tick j lies at origin + j·step.value, for j from
// first to last; its label is j·step, written with the same decimals and
// exponent on the whole axis (fixed_text(j·mantissa, exponent, power)), and
// is the coordinate itself, or what is added to the value named by offset
// when offset is not empty.
struct Axis {
    double lo = 0, hi = 0;  // the frame, lo < hi
    Step step;
    double origin = 0;    // where tick 0 lies
    long long first = 0;  // the first tick in [lo, hi]
    long long last = -1;  // the last one; no tick when last < first
    std::string offset;   // the value at tick 0 when labels count from it, else ""
    long power = 0;       // the labels' power of ten: 0 for plain numbers
    double at(long long j) const { return origin + static_cast<double>(j) * step.value; }
    std::string label(long long j) const;
    std::string_view label(FixedTextBuffer& buffer, long long j) const;  // written into buffer
};

// The dots of the picture: the curve, one dot per dot column where f at the
// column's centre lies in the frame; the axes as dotted lines; the ticks as
// dots in the bottom dot row (x) and the left dot column (y). Dot column i
// covers u from x.lo + i·du to x.lo + (i+1)·du with du = (x.hi − x.lo) /
// columns; dot row j (0 at the top) covers v from y.hi − (j+1)·dv to
// y.hi − j·dv with dv = (y.hi − y.lo) / rows.
struct DotGrid {
    int columns = 0;  // dots across: two per cell
    int rows = 0;     // dots down: four per cell
    Axis x, y;
    double a = 0, sx = 0, sy = 0;   // the doubles of a and the vertex
    std::vector<int> curve_rows;    // the dot row of the curve in each dot column, or −1
    int axis_row = -1;              // the dot row of y = 0, or −1: dots in the even columns
    int axis_column = -1;           // the dot column of x = 0, or −1: dots in the even rows
    std::vector<int> x_ticks;       // the dot column of each x tick, first to last
    std::vector<int> y_ticks;       // the dot row of each y tick, first to last
    int vertex_cell = -1;           // cell column of the vertex, or −1 outside the frame
    std::vector<int> zero_cells;    // cell columns of the real zeros in e.xn, −1 outside
    const char* failure = nullptr;  // why nothing can be drawn, or nullptr

    bool has_axes() const { return axis_row >= 0 || axis_column >= 0; }
    bool curve_at(int column, int row) const {
        return curve_rows[static_cast<std::size_t>(column)] == row;
    }
    bool axis_at(int column, int row) const {
        return (row == axis_row && column % 2 == 0) || (column == axis_column && row % 2 == 0);
    }
    bool tick_at(int column, int row) const;
};

// What the frame is fitted to: the size of the picture in cells, and the
// space for the labels of the x ticks.
struct FrameRequest {
    int cells_across = 1;                 // ≥ 1
    int cells_down = 1;                   // ≥ 1
    const GraphWindow* window = nullptr;  // a fixed window, or the frame fitted to the curve
};

// The dots for f with leading coefficient a ≠ 0 and e = analyse(a, b, c).
// Without a window the x-range holds the vertex and the zeros, 2·√|sy/a| to
// each side of the vertex (2 when sy = 0), the y-axis too where that at most
// doubles it; the y-range runs from the vertex to f at the ends, the x-axis
// too where that at most doubles it; both are widened to the next ticks,
// whole units when the vertex and the zeros lie within 10 of the origin.
// When a value is not finite as a double, or a range is too small to
// divide, failure says so and the rest is empty. Never throws but bad_alloc.
DotGrid plot_parabola(const Rational& a, const Eigenschaften& e, const FrameRequest& request);
DotGrid plot_parabola(const Rational& a, const Eigenschaften& e, int cells_across, int cells_down);

// The values under the picture: the vertex and the zeros to three
// significant digits, "S ≈ (-0.75 | -2.13)", "N1 ≈ 0.281", "N2 ≈ -1.78",
// with "=" in place of "≈" where nothing is rounded.
std::vector<std::string> rounded_values(const Rational& a, const Eigenschaften& e);

// The picture block for a screen width columns wide and height rows high
// (any values; the picture needs 30 × 15): a heading, the picture with the
// y labels at their ticks' rows on its left, a line marking the vertex (S)
// and the zeros (N), the x labels under their ticks' cells, a line per
// offset the labels count from, the rounded values, a legend, and an empty
// line. No line is wider than width; the block and the closing question
// after it take at most height rows, and when room is left the report above
// too (seven rows). The picture is at most (width + 2) / 4 rows. When nothing
// can be drawn, or the screen is too small, one line saying so and the empty
// line. Every line ends with a line feed. Never throws but bad_alloc.
std::string draw_parabola(const Rational& a, const Eigenschaften& e, int width, int height,
                          const GraphWindow* window = nullptr);
// The same block, appended to out.
void append_parabola(std::string& out, const Rational& a, const Eigenschaften& e, int width,
                     int height, const GraphWindow* window = nullptr);
// The same block for pass.
void append_graph(std::string& out, const Pass& pass, int width, int height,
                  const GraphWindow* window);
