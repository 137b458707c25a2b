// The picture: a dot grid in doubles, then its text in braille cells with
// labels, markers and a legend.

#include "console/graph.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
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

// Dashed axes: every other dot of the row of y = 0 and of the column of
// x = 0, where they fall inside.
void draw_axes(DotGrid& grid) {
    const std::size_t cells_across = static_cast<std::size_t>(grid.columns) / 2;
    std::uint8_t* axes = grid.axes.data();
    if (grid.y_bottom <= 0 && 0 <= grid.y_top) {
        // The left dot of every cell in the row.
        const int row = row_of(grid, 0);
        const std::uint8_t bit = DotGrid::bit_of(0, row);
        std::uint8_t* cells = axes + static_cast<std::size_t>(row / 4) * cells_across;
        for (std::size_t i = 0; i < cells_across; ++i) cells[i] |= bit;
        grid.has_axes = true;
    }
    if (grid.x_left <= 0 && 0 <= grid.x_right) {
        // The dots in rows 0 and 2 of every cell in the column.
        const int column = column_of(grid, 0);
        const auto bits =
            static_cast<std::uint8_t>(DotGrid::bit_of(column, 0) | DotGrid::bit_of(column, 2));
        const std::size_t rows = static_cast<std::size_t>(grid.rows) / 4;
        for (std::size_t j = 0; j < rows; ++j)
            axes[j * cells_across + static_cast<std::size_t>(column / 2)] |= bits;
        grid.has_axes = true;
    }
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

// The braille characters of count ≤ 200 cells from the given one on, in
// UTF-8: U+2800 plus the cell's bits. Most cells are empty, so a row starts
// as empty cells and only the others are written.
void append_braille(std::string& out, const DotGrid& grid, std::size_t cell, int count) {
    static const std::string empty_cells = [] {
        std::string cells;
        for (int i = 0; i < 200; ++i) cells += "\u2800";
        return cells;
    }();
    const std::size_t at = out.size();
    out.append(empty_cells, 0, 3 * static_cast<std::size_t>(count));
    char* p = out.data() + at;
    const std::uint8_t* curve = grid.curve.data() + cell;
    const std::uint8_t* axes = grid.axes.data() + cell;
    auto write = [&](int i) {
        const unsigned bits = curve[i] | axes[i];
        if (bits == 0) return;
        p[3 * i + 1] = static_cast<char>(0xA0 + (bits >> 6));
        p[3 * i + 2] = static_cast<char>(0x80 + (bits & 0x3F));
    };
    // Eight cells at a time, skipped when all are empty.
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t curve8 = 0, axes8 = 0;
        std::memcpy(&curve8, curve + i, 8);
        std::memcpy(&axes8, axes + i, 8);
        if ((curve8 | axes8) == 0) continue;
        for (int j = i; j < i + 8; ++j) write(j);
    }
    for (; i < count; ++i) write(i);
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
    grid.curve.assign(static_cast<std::size_t>(cells_across) * cells_down, 0);
    grid.axes = grid.curve;
    // f at the centre of each dot column, as sy + a·u² with u the offset from
    // the vertex: no cancellation between large terms.
    // The fields in locals: the byte stores below could alias them.
    const int columns = grid.columns, rows = grid.rows;
    const double h = grid.h, du = 2 * h / columns, a = grid.a, sy = grid.sy, y_top = grid.y_top;
    const double rows_per_y = rows / (y_top - grid.y_bottom);
    std::uint8_t* curve = grid.curve.data();
    for (int i = 0; i < columns; ++i) {
        const double u = -h + (i + 0.5) * du;
        const int row = index_of((y_top - (sy + a * u * u)) * rows_per_y, rows);
        curve[(row / 4) * cells_across + i / 2] |= DotGrid::bit_of(i, row);
    }
    draw_axes(grid);
    grid.vertex_cell = column_of(grid, grid.sx) / 2;
    for (const double x : e.xn) grid.zero_cells.push_back(column_of(grid, x) / 2);
}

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
    const std::string& top = y.high;
    const std::string& bottom = y.low;
    const std::size_t gutter = std::max(top.size(), bottom.size()) + 1;
    const int cells_across = width - static_cast<int>(gutter);
    draw_dots(grid, e, cells_across, cells_down);

    std::string out = "Graph:\n";
    out.reserve(static_cast<std::size_t>(cells_down + 4) *
                (gutter + 3 * static_cast<std::size_t>(cells_across) + 1));
    const std::string none;
    for (int row = 0; row < cells_down; ++row) {
        const std::string& text = row == 0 ? top : row == cells_down - 1 ? bottom : none;
        out.append(gutter - 1 - text.size(), ' ');
        out += text;
        out += ' ';
        append_braille(out, grid, static_cast<std::size_t>(row) * cells_across, cells_across);
        out += '\n';
    }

    // S under the vertex, N under each zero that is not in the vertex's cell.
    std::string marks(static_cast<std::size_t>(cells_across), ' ');
    for (const int cell : grid.zero_cells) marks[static_cast<std::size_t>(cell)] = 'N';
    marks[static_cast<std::size_t>(grid.vertex_cell)] = 'S';
    marks.erase(marks.find_last_not_of(' ') + 1);
    out.append(gutter, ' ');
    out += marks;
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
    if (grid.has_axes) {
        out += ", Achsen gestrichelt";
    }
    out += "\n\n";
    return out;
}

int graph_width() {
    int width = 72;
    winsize size{};
    if (isatty(STDOUT_FILENO) && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        width = size.ws_col;
    }
    return std::clamp(width, 40, 200);
}
