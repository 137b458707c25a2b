// The picture: a dot grid in doubles, then its text in braille cells with
// labels, markers and a legend.

#include "forms/graph.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

constexpr const char* kNotFinite =
    "Graph: nicht darstellbar, die Werte liegen außerhalb des Bereichs von double.";
constexpr const char* kCollapsed =
    "Graph: nicht darstellbar, ein Bereich schrumpft in double auf einen Punkt.";

// The index in [0, count) of the dot at a finite position counted in dots;
// positions just outside, from rounding, go to the first or last one.
int index_of(double position, int count) {
    return static_cast<int>(std::clamp(position, 0.0, count - 1.0));
}

// The dot row that holds y, for y in the grid's y-range.
int row_of(const DotGrid& grid, double y) {
    return index_of((grid.y_top - y) / (grid.y_top - grid.y_bottom) * grid.rows, grid.rows);
}

// The dot column that holds x, for x in the grid's x-range.
int column_of(const DotGrid& grid, double x) {
    return index_of((x - grid.x_left) / (grid.x_right - grid.x_left) * grid.columns, grid.columns);
}

// Short labels for the two ends of a range: the fewest significant digits,
// at least three, that tell them apart.
struct Labels {
    std::string low, high;
};

Labels labels(double low, double high) {
    Labels out;
    for (int digits = 3; digits <= 17 && out.low == out.high; ++digits) {
        char a[32], b[32];
        out.low.assign(a,
                       std::to_chars(a, a + sizeof a, low, std::chars_format::general, digits).ptr);
        out.high.assign(
            b, std::to_chars(b, b + sizeof b, high, std::chars_format::general, digits).ptr);
    }
    return out;
}

// The x-range and the y-range, or the failure; no dots yet.
DotGrid frame(const Rational& a, const Eigenschaften& e) {
    DotGrid grid;
    const std::optional<double> ad = to_double(a), sx = to_double(e.sx), sy = to_double(e.sy);
    if (!ad || !sx || !sy) {
        grid.failure = kNotFinite;
        return grid;
    }
    grid.a = *ad;
    grid.sx = *sx;
    grid.sy = *sy;
    // Half the width of the x-range; f rises by 4|sy| from the vertex to its ends.
    grid.h = *sy == 0 ? 2 : 2 * std::sqrt(std::fabs(*sy / *ad));
    const double rise = *ad * grid.h * grid.h;
    grid.x_left = *sx - grid.h;
    grid.x_right = *sx + grid.h;
    grid.y_bottom = std::min(*sy, *sy + rise);
    grid.y_top = std::max(*sy, *sy + rise);
    for (const double v : {grid.h, rise, grid.x_left, grid.x_right, grid.y_bottom, grid.y_top}) {
        if (!std::isfinite(v)) {
            grid.failure = kNotFinite;
            return grid;
        }
    }
    if (!(grid.x_left < grid.x_right && grid.y_bottom < grid.y_top)) grid.failure = kCollapsed;
    return grid;
}

// The dots, in a grid that frame() has given its ranges.
void draw_dots(DotGrid& grid, const Eigenschaften& e, int cells_across, int cells_down) {
    grid.columns = 2 * cells_across;
    grid.rows = 4 * cells_down;
    grid.curve_rows.resize(static_cast<std::size_t>(grid.columns));
    // f at the centre of each dot column, as sy + a·u² with u the offset from
    // the vertex: no cancellation between large terms.
    // The fields in locals: the stores below could alias them.
    const int columns = grid.columns, rows = grid.rows;
    const double h = grid.h, du = 2 * h / columns, a = grid.a, sy = grid.sy, y_top = grid.y_top;
    const double rows_per_y = rows / (y_top - grid.y_bottom);
    int* curve = grid.curve_rows.data();
    for (int i = 0; i < columns; ++i) {
        const double u = -h + (i + 0.5) * du;
        curve[i] = index_of((y_top - (sy + a * u * u)) * rows_per_y, rows);
    }
    if (grid.y_bottom <= 0 && 0 <= grid.y_top) grid.axis_row = row_of(grid, 0);
    if (grid.x_left <= 0 && 0 <= grid.x_right) grid.axis_column = column_of(grid, 0);
    grid.vertex_cell = column_of(grid, grid.sx) / 2;
    for (const double x : e.xn) grid.zero_cells.push_back(column_of(grid, x) / 2);
}

// A cell is U+2800 plus its bits, in UTF-8 E2, A0 + (bits >> 6),
// 80 + (bits & 3F): a bit is set by an or into the cell's last two bytes.
void set_bits(unsigned char* cell, unsigned bits) {
    cell[1] = static_cast<unsigned char>(cell[1] | (bits >> 6));
    cell[2] = static_cast<unsigned char>(cell[2] | (bits & 0x3F));
}

// The picture's rows: each the gutter (with the ends of the y-range right
// aligned in the first and the last row), a space, and the grid's cells;
// every line ends with a line feed. Rows of empty cells first, then the dots.
void append_picture(std::string& out, const DotGrid& grid, const Labels& y, std::size_t gutter) {
    static const std::string empty_cells = [] {
        std::string cells;
        for (int i = 0; i < 200; ++i) cells += "\u2800";
        return cells;
    }();
    const std::size_t cells_across = static_cast<std::size_t>(grid.columns) / 2;
    const std::size_t cells_down = static_cast<std::size_t>(grid.rows) / 4;
    const std::size_t stride = gutter + 3 * cells_across + 1;
    // The first row in full, then copies of it (no zero fill to overwrite).
    const std::size_t at = out.size();
    out.append(gutter, ' ');
    out.append(empty_cells, 0, 3 * cells_across);
    out += '\n';
    for (std::size_t row = 1; row < cells_down; ++row) out.append(out, at, stride);
    char* first = out.data() + at;
    std::copy(y.high.begin(), y.high.end(), first + gutter - 1 - y.high.size());
    char* last = first + (cells_down - 1) * stride;
    std::copy(y.low.begin(), y.low.end(), last + gutter - 1 - y.low.size());

    // The curve: one dot in each dot column, two dot columns to a cell. The
    // bounds are in locals, as the byte stores could alias the grid.
    auto* cells = reinterpret_cast<unsigned char*>(first + gutter);
    const int* curve = grid.curve_rows.data();
    for (std::size_t cell = 0; cell < cells_across; ++cell) {
        for (std::size_t dx = 0; dx < 2; ++dx) {
            const auto row = static_cast<std::size_t>(curve[2 * cell + dx]);
            set_bits(cells + (row / 4) * stride + 3 * cell, kBrailleBit[row % 4][dx]);
        }
    }
    // The axes: the left dot of every cell in the row of y = 0, and the dots
    // in rows 0 and 2 of every cell in the column of x = 0.
    if (grid.axis_row >= 0) {
        const auto row = static_cast<std::size_t>(grid.axis_row);
        unsigned char* cell = cells + (row / 4) * stride;
        for (std::size_t i = 0; i < cells_across; ++i, cell += 3)
            set_bits(cell, kBrailleBit[row % 4][0]);
    }
    if (grid.axis_column >= 0) {
        const auto column = static_cast<std::size_t>(grid.axis_column);
        unsigned char* cell = cells + 3 * (column / 2);
        for (std::size_t j = 0; j < cells_down; ++j, cell += stride)
            set_bits(cell, kBrailleBit[0][column % 2] | kBrailleBit[2][column % 2]);
    }
}

// 10^0 to 10^22, the powers of ten that a double holds exactly.
}  // namespace

DotGrid plot_parabola(const Rational& a, const Eigenschaften& e, int cells_across, int cells_down) {
    DotGrid grid = frame(a, e);
    if (grid.failure == nullptr) draw_dots(grid, e, cells_across, cells_down);
    return grid;
}

std::string draw_parabola(const Rational& a, const Eigenschaften& e, int width) {
    const int cells_down = std::max(10, (width + 2) / 4);
    // The labels of the y-range fix the gutter left of the picture; they
    // don't depend on the number of columns.
    DotGrid grid = frame(a, e);
    if (grid.failure != nullptr) return std::string(grid.failure) + "\n\n";
    const Labels y = labels(grid.y_bottom, grid.y_top);
    const std::size_t gutter = std::max(y.high.size(), y.low.size()) + 1;
    const int cells_across = width - static_cast<int>(gutter);
    draw_dots(grid, e, cells_across, cells_down);

    std::string out = "Graph:\n";
    out.reserve(static_cast<std::size_t>(cells_down + 4) *
                (gutter + 3 * static_cast<std::size_t>(cells_across) + 1));
    append_picture(out, grid, y, gutter);

    // S under the vertex, N under each zero that is not in the vertex's cell.
    const std::size_t marks = out.size() + gutter;
    out.append(gutter + static_cast<std::size_t>(cells_across), ' ');
    for (const int cell : grid.zero_cells) out[marks + static_cast<std::size_t>(cell)] = 'N';
    out[marks + static_cast<std::size_t>(grid.vertex_cell)] = 'S';
    out.erase(out.find_last_not_of(' ') + 1);
    out += '\n';

    const Labels x = labels(grid.x_left, grid.x_right);
    const std::string& left = x.low;
    const std::string& right = x.high;
    out.append(gutter, ' ');
    out += left;
    out.append(std::max<std::size_t>(1, cells_across - left.size() - right.size()), ' ');
    out += right;
    out += '\n';

    out += "S = Scheitelpunkt";
    if (sgn(e.sy) == 0) {
        out += " (doppelte Nullstelle)";
    } else if (!e.xn.empty()) {
        out += ", N = Nullstellen";
    }
    if (grid.has_axes()) {
        out += ", Achsen gestrichelt";
    }
    out += "\n\n";
    return out;
}
