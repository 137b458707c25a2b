// The parabola as a picture in Unicode braille cells (U+2800 to U+28FF), two
// dots across and four down per character, computed in doubles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/eigenschaften.hpp"
#include "number/rational.hpp"

// The bit of the dot at (dx, dy) in a braille cell, dx in [0, 2) across and
// dy in [0, 4) down: dots 1 to 3 and 7 down the left column, 4 to 6 and 8
// down the right one. The cell's character is U+2800 plus its bits.
inline constexpr std::uint8_t kBrailleBit[4][2] = {
    {0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

// The dots of the picture, in two layers: the curve, one dot per dot
// column, and the axes drawn as dashed lines. Dot column i covers x from
// x_left + i·dx to x_left + (i+1)·dx with dx = (x_right − x_left) / columns;
// dot row j (0 at the top) covers y from y_top − (j+1)·dy to y_top − j·dy
// with dy = (y_top − y_bottom) / rows. The dots are held as positions, not
// as a bitmap: the text sets the bits of just these dots.
struct DotGrid {
    int columns = 0;  // dots across: two per cell
    int rows = 0;     // dots down: four per cell
    double x_left = 0, x_right = 0, y_bottom = 0, y_top = 0;
    double a = 0, sx = 0, sy = 0;   // the doubles of a and the vertex
    double h = 0;                   // half the width of the x-range
    std::vector<int> curve_rows;    // the dot row of the curve in each dot column
    int axis_row = -1;              // the dot row of y = 0, or −1: dots in the even columns
    int axis_column = -1;           // the dot column of x = 0, or −1: dots in the even rows
    int vertex_cell = 0;            // cell column of the vertex
    std::vector<int> zero_cells;    // cell columns of the real zeros in e.xn
    const char* failure = nullptr;  // why nothing can be drawn, or nullptr

    static std::uint8_t bit_of(int column, int row) { return kBrailleBit[row & 3][column & 1]; }
    bool has_axes() const { return axis_row >= 0 || axis_column >= 0; }
    bool curve_at(int column, int row) const {
        return curve_rows[static_cast<std::size_t>(column)] == row;
    }
    bool axis_at(int column, int row) const {
        return (row == axis_row && column % 2 == 0) || (column == axis_column && row % 2 == 0);
    }
};

// The dots for f with leading coefficient a ≠ 0 and e = analyse(a, b, c), in
// cells_across × cells_down cells (both ≥ 1). The x-range is centred on the
// vertex, 2·√|sy/a| to each side (2 when sy = 0): it holds the real zeros,
// which lie half as far out, and shows the bend when there are none. The
// y-range runs from sy to f at the ends of the x-range. Each dot column gets
// one curve dot, in the row of f at the column's centre. When a value is not
// finite as a double, or a range collapses to a point, failure says so and
// the layers are empty.
DotGrid plot_parabola(const Rational& a, const Eigenschaften& e, int cells_across, int cells_down);

// The picture block, width columns wide (width ≥ 40): a heading, the picture
// with the ends of the y-range at its left, a line marking the vertex (S) and
// the zeros (N), the ends of the x-range, a legend, and an empty line. When
// nothing can be drawn, one line saying why, and the empty line. Every line
// ends with a line feed.
std::string draw_parabola(const Rational& a, const Eigenschaften& e, int width);
