// The parabola as a picture in the terminal, in Unicode braille cells
// (U+2800 to U+28FF), two dots across and four down per character, on the
// frame that fit_frame chooses: the dots (place_dots) and the whole block
// of text around them (append_graph).
#pragma once

#include <string>
#include <vector>

#include "analysis/eigenschaften.hpp"
#include "forms/pass.hpp"
#include "forms/picture/frame.hpp"

// The dots of the picture: the curve, one dot per dot column where f at the
// column's centre lies in the frame; the axes as dotted lines; the ticks as
// dots in the bottom dot row (x) and the left dot column (y). Dot column i
// covers u from x.lo + i·du to x.lo + (i+1)·du with du = (x.hi − x.lo) /
// columns; dot row j (0 at the top) covers v from y.hi − (j+1)·dv to
// y.hi − j·dv with dv = (y.hi − y.lo) / rows.
struct DotGrid {
    int columns = 0;              // dots across: two per cell
    int rows = 0;                 // dots down: four per cell
    std::vector<int> curve_rows;  // the dot row of the curve in each dot column, or −1
    int axis_row = -1;            // the dot row of y = 0, or −1: dots in the even columns
    int axis_column = -1;         // the dot column of x = 0, or −1: dots in the even rows
    std::vector<int> x_ticks;     // the dot column of each x tick, first to last
    std::vector<int> y_ticks;     // the dot row of each y tick, first to last
    int vertex_cell = -1;         // cell column of the vertex, or −1 outside the frame
    std::vector<int> zero_cells;  // cell columns of the real zeros in e.xn, −1 outside

    // Whether the dot at (column, row) is the curve's, an axis's, a tick's.
    bool curve_at(int column, int row) const {
        return curve_rows[static_cast<std::size_t>(column)] == row;
    }
    bool axis_at(int column, int row) const {
        return (row == axis_row && column % 2 == 0) || (column == axis_column && row % 2 == 0);
    }
    bool tick_at(int column, int row) const;
};

// The dots on frame (without failure) for e, in cells_across × cells_down
// braille cells (each below 1 counts as 1). In a window (frame.clips) the
// curve has no dot where it leaves the frame. Never throws but bad_alloc.
DotGrid place_dots(const Frame& frame, const Eigenschaften& e, int cells_across, int cells_down);
// The same dots into grid, whose vectors keep their memory for the next
// picture.
void place_dots(DotGrid& grid, const Frame& frame, const Eigenschaften& e, int cells_across,
                int cells_down);

// Appends the picture block of pass to out, for a screen width columns wide
// and height rows high (any values; the picture needs 30 × 15): a heading,
// the picture with the y labels at their ticks' rows on its left, a line
// marking the vertex (S) and the zeros (N), the x labels under their ticks'
// cells, a line per offset the labels count from, the rounded values, a
// legend, and an empty line. The picture is at most (width + 2) / 4 rows;
// the block and the closing question after it take at most height rows,
// and when room is left the report above too (seven rows). No line is wider
// than width but the legend of a double zero (74 characters, written from
// 70 columns on). When nothing can be drawn, the reason wrapped to the
// width and the empty line; on a screen too small, "Graph: Fenster zu
// klein." (24 characters) and the empty line. Every line ends with a line feed. A
// window, when given, fixes the frame. Never throws but bad_alloc.
void append_graph(std::string& out, const Pass& pass, int width, int height,
                  const GraphWindow* window);
// What append_graph works in: whoever runs the passes keeps one and hands
// it in again, so that its memory serves every picture.
struct GraphBuffers {
    DotGrid dots;                     // the picture's dots
    std::vector<std::string> values;  // the rounded values under it
};
// The same, working in buffers.
void append_graph(std::string& out, const Pass& pass, int width, int height,
                  const GraphWindow* window, GraphBuffers& buffers);
