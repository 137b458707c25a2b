// The picture: a dot grid in doubles, then its text in braille cells with
// labels, markers and a legend.

#include "console/graph.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

constexpr const char* kNotFinite =
    "Graph: nicht darstellbar, die Werte liegen außerhalb des Bereichs von double.";
constexpr const char* kCollapsed =
    "Graph: nicht darstellbar, ein Bereich schrumpft in double auf einen Punkt.";

// The dot row that holds y, for y in the grid's y-range.
int row_of(const DotGrid& grid, double y) {
    const double dy = (grid.y_top - grid.y_bottom) / grid.rows;
    return std::clamp(static_cast<int>(std::floor((grid.y_top - y) / dy)), 0, grid.rows - 1);
}

// The dot column that holds x, for x in the grid's x-range.
int column_of(const DotGrid& grid, double x) {
    const double dx = (grid.x_right - grid.x_left) / grid.columns;
    return std::clamp(static_cast<int>(std::floor((x - grid.x_left) / dx)), 0, grid.columns - 1);
}

// Dashed axes: every other dot of the row of y = 0 and of the column of
// x = 0, where they fall inside.
void draw_axes(DotGrid& grid) {
    if (grid.y_bottom <= 0 && 0 <= grid.y_top) {
        const int row = row_of(grid, 0);
        for (int i = 0; i < grid.columns; i += 2) grid.axes[row * grid.columns + i] = 1;
    }
    if (grid.x_left <= 0 && 0 <= grid.x_right) {
        const int column = column_of(grid, 0);
        for (int j = 0; j < grid.rows; j += 2) grid.axes[j * grid.columns + column] = 1;
    }
}

// A short label for x: the fewest significant digits, at least three, that
// tell it apart from other.
std::string label(double x, double other) {
    char buffer[32];
    for (int digits = 3;; ++digits) {
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, digits)
                .ptr;
        char other_buffer[32];
        const auto other_end = std::to_chars(other_buffer, other_buffer + sizeof other_buffer,
                                             other, std::chars_format::general, digits)
                                   .ptr;
        if (digits == 17 || !std::equal(buffer, end, other_buffer, other_end)) {
            return std::string(buffer, end);
        }
    }
}

// The braille character of the cell at (cell, cell_row): dots 1 to 3 and 7
// down its left column, 4 to 6 and 8 down its right one.
void append_cell(std::string& out, const DotGrid& grid, int cell, int cell_row) {
    static constexpr unsigned kBits[4][2] = {
        {0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    unsigned bits = 0;
    for (int dy = 0; dy < 4; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            const int column = 2 * cell + dx, row = 4 * cell_row + dy;
            if (grid.curve_at(column, row) || grid.axis_at(column, row)) bits |= kBits[dy][dx];
        }
    }
    // U+2800 + bits in UTF-8.
    out += static_cast<char>(0xE2);
    out += static_cast<char>(0xA0 + (bits >> 6));
    out += static_cast<char>(0x80 + (bits & 0x3F));
}

}  // namespace

DotGrid plot_parabola(const Rational& a, const Eigenschaften& e, int cells_across, int cells_down) {
    DotGrid grid;
    const std::optional<double> ad = to_double(a), sx = to_double(e.sx), sy = to_double(e.sy);
    if (!ad || !sx || !sy) {
        grid.failure = kNotFinite;
        return grid;
    }
    // Half the width of the x-range; f rises by 4|sy| from the vertex to its ends.
    const double h = *sy == 0 ? 2 : 2 * std::sqrt(std::fabs(*sy / *ad));
    const double rise = *ad * h * h;
    grid.x_left = *sx - h;
    grid.x_right = *sx + h;
    grid.y_bottom = std::min(*sy, *sy + rise);
    grid.y_top = std::max(*sy, *sy + rise);
    for (const double v : {h, rise, grid.x_left, grid.x_right, grid.y_bottom, grid.y_top}) {
        if (!std::isfinite(v)) {
            grid.failure = kNotFinite;
            return grid;
        }
    }
    if (!(grid.x_left < grid.x_right && grid.y_bottom < grid.y_top)) {
        grid.failure = kCollapsed;
        return grid;
    }

    grid.columns = 2 * cells_across;
    grid.rows = 4 * cells_down;
    grid.curve.assign(static_cast<std::size_t>(grid.columns) * grid.rows, 0);
    grid.axes = grid.curve;
    // f at the centre of each dot column, as sy + a·u² with u the offset from
    // the vertex: no cancellation between large terms.
    const double du = 2 * h / grid.columns;
    for (int i = 0; i < grid.columns; ++i) {
        const double u = -h + (i + 0.5) * du;
        grid.curve[row_of(grid, *sy + *ad * u * u) * grid.columns + i] = 1;
    }
    draw_axes(grid);
    grid.vertex_cell = column_of(grid, *sx) / 2;
    for (const double x : e.xn) grid.zero_cells.push_back(column_of(grid, x) / 2);
    return grid;
}

std::string draw_parabola(const Rational& a, const Eigenschaften& e, int width) {
    const int cells_down = std::max(10, (width + 2) / 4);
    // The labels of the y-range fix the gutter left of the picture; they
    // don't depend on the number of columns.
    const DotGrid probe = plot_parabola(a, e, 1, 1);
    if (probe.failure != nullptr) return std::string(probe.failure) + "\n\n";
    const std::string top = label(probe.y_top, probe.y_bottom);
    const std::string bottom = label(probe.y_bottom, probe.y_top);
    const std::size_t gutter = std::max(top.size(), bottom.size()) + 1;
    const int cells_across = width - static_cast<int>(gutter);
    const DotGrid grid = plot_parabola(a, e, cells_across, cells_down);

    std::string out = "Graph:\n";
    for (int row = 0; row < cells_down; ++row) {
        const std::string& text = row == 0 ? top : row == cells_down - 1 ? bottom : std::string();
        out.append(gutter - 1 - text.size(), ' ');
        out += text;
        out += ' ';
        for (int cell = 0; cell < cells_across; ++cell) append_cell(out, grid, cell, row);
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

    const std::string left = label(grid.x_left, grid.x_right);
    const std::string right = label(grid.x_right, grid.x_left);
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
    if (std::find(grid.axes.begin(), grid.axes.end(), 1) != grid.axes.end()) {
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
