// The picture: a frame on round ticks in coordinates relative to the vertex,
// the dots of the curve, the axes and the ticks, then its text in braille
// cells with labels, markers, the rounded values and a legend.

#include "forms/picture/graph.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string_view>

#include "forms/picture/rounded.hpp"

namespace {

constexpr const char* kNotFinite = "Graph: nicht darstellbar, Werte außerhalb des Zahlenbereichs.";
constexpr const char* kCollapsed = "Graph: nicht darstellbar, ein Bereich ist zu schmal.";
constexpr const char* kTooSmall = "Graph: Das Fenster ist zu klein.";

// The bit of the dot at (dx, dy) in a braille cell, dx in [0, 2) across and
// dy in [0, 4) down: dots 1 to 3 and 7 down the left column, 4 to 6 and 8
// down the right one. The cell's character is U+2800 plus its bits.
constexpr std::uint8_t kBrailleBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

// Spans of a frame that a double divides into steps and dots.
bool usable(double lo, double hi) {
    const double span = hi - lo;
    return std::isfinite(lo) && std::isfinite(hi) && std::isfinite(span) && span > 1e-300 &&
           span < 1e290;
}

// The index in [0, count) of the dot at a position counted in dots;
// positions just outside, from rounding, go to the first or last one.
int index_of(double position, int count) {
    // The comparisons in this order compile to a branchless maximum and
    // minimum; a NaN position goes to 0.
    const double top = count - 1;
    const double low = position > 0 ? position : 0.0;
    return static_cast<int>(low < top ? low : top);
}

// Sets the step of the axis and where its tick 0 lies: at the value 0 while
// the labels stay short, else at a round value near the vertex that the
// labels count from. vertex is the vertex's coordinate on this axis, exactly
// and as a double.
void place_ticks(Axis& axis, const Step& step, const Rational& vertex, double vertex_double) {
    axis.step = step;
    axis.offset.clear();
    const double reach =
        std::max(std::fabs(axis.lo + vertex_double), std::fabs(axis.hi + vertex_double)) /
        step.value * step.mantissa;
    if (reach < 1e5) {
        axis.origin = -vertex_double;
        return;
    }
    // The offset N·10^(k+1), N the integer nearest to the vertex / 10^(k+1)
    // (a half rounded up): within five steps of the vertex, and its distance
    // from it exact.
    const long k = step.exponent + 1L;
    const Rational power = Rational::from_decimal(std::uint64_t{1}, k);
    const Rational n = floor_of(vertex / power + Rational::from_decimal(std::uint64_t{5}, -1));
    const Rational offset = n * power;
    axis.origin = to_double(offset - vertex).value_or(0);
    axis.offset = plain_or_decimal_text(n, k, 40);
}

// The first and last tick within the axis's frame.
void count_ticks(Axis& axis) {
    axis.first =
        static_cast<long long>(std::ceil((axis.lo - axis.origin) / axis.step.value - 1e-9));
    axis.last =
        static_cast<long long>(std::floor((axis.hi - axis.origin) / axis.step.value + 1e-9));
}

// Widens the frame to the ticks at or outside its ends.
void round_out(Axis& axis) {
    const auto low =
        static_cast<long long>(std::floor((axis.lo - axis.origin) / axis.step.value + 1e-9));
    const auto high =
        static_cast<long long>(std::ceil((axis.hi - axis.origin) / axis.step.value - 1e-9));
    axis.lo = axis.at(low);
    axis.hi = axis.at(high);
    axis.first = low;
    axis.last = high;
}

// The labels' power of ten: 0 when they can be plain numbers, steps of
// 10^-4 or more and magnitudes below 10^7; else that of the largest.
void choose_power(Axis& axis) {
    const long long most =
        std::max(std::llabs(axis.first), std::llabs(axis.last)) * axis.step.mantissa;
    long digits = 1;
    for (long long rest = most; rest >= 10; rest /= 10) ++digits;
    const long exponent = axis.step.exponent;
    axis.power = exponent >= -4 && exponent + digits <= 7 ? 0 : exponent + digits - 1;
}

// The characters of the widest label. All labels of an axis share their
// decimals and exponent, so the widest is one of the two with the largest
// magnitude: the first or the last.
std::size_t widest_label(const Axis& axis) {
    FixedTextBuffer buffer;
    const std::size_t first = axis.label(buffer, axis.first).size();
    return std::max(first, axis.label(buffer, axis.last).size());
}

// Fits ticks to the axis over [lo, hi] in cells cells (across or down): the
// smallest step, of whole units at least when whole, that leaves room for
// the labels (across: the widest label and two spaces between ticks, as
// a tick's cell may lie one off its place; down: a
// row per label, two where there are eight rows or more) and keeps two
// ticks inside. With round, the frame widens to the ticks. Returns false
// when no step divides the frame.
bool fit_axis(Axis& axis, double lo, double hi, bool round, bool whole, int cells, bool across,
              const Rational& vertex, double vertex_double) {
    const double span = hi - lo;
    // A label takes three characters and two spaces at least.
    const double least = across ? span / std::max(1, cells / 5) : span / std::max(1, cells);
    // Whole units only where the frame spans half a unit or more.
    Step step = step_at_least(whole && span >= 0.5 ? std::max(least, 1.0) : least);
    for (int attempt = 0; attempt < 60; ++attempt) {
        axis.lo = lo;
        axis.hi = hi;
        place_ticks(axis, step, vertex, vertex_double);
        if (round) {
            round_out(axis);
        } else {
            count_ticks(axis);
        }
        if (!usable(axis.lo, axis.hi)) return false;
        choose_power(axis);
        const double per_tick = step.value / (axis.hi - axis.lo) * cells;
        const long long ticks = axis.last - axis.first + 1;
        // A wider step would leave fewer than two ticks in a fixed frame.
        if (!round && 2 * step.value > span && ticks >= 2) return true;
        if (ticks <= 200) {
            const double room =
                across ? static_cast<double>(widest_label(axis) + 2) : (cells >= 8 ? 2.0 : 1.0);
            if (per_tick >= room) return true;
        }
        step = next_step(step);
    }
    return false;
}

// The dot column that holds u, the dot row that holds v.
int column_of(const DotGrid& grid, double u) {
    return index_of((u - grid.x.lo) / (grid.x.hi - grid.x.lo) * grid.columns, grid.columns);
}
int row_of(const DotGrid& grid, double v) {
    return index_of((grid.y.hi - v) / (grid.y.hi - grid.y.lo) * grid.rows, grid.rows);
}
bool inside(const Axis& axis, double w) {
    return axis.lo <= w && w <= axis.hi;
}

// The frame of the grid, or the failure; no dots yet.
const char* frame(DotGrid& grid, const Rational& a, const Eigenschaften& e,
                  const FrameRequest& request) {
    const std::optional<double> ad = to_double(a), sx = to_double(e.sx), sy = to_double(e.sy);
    if (!ad || !sx || !sy) return kNotFinite;
    grid.a = *ad;
    grid.sx = *sx;
    grid.sy = *sy;
    if (*ad == 0) return kCollapsed;
    double u_lo = 0, u_hi = 0, v_lo = 0, v_hi = 0;
    const GraphWindow* window = request.window;
    const bool round = window == nullptr;
    bool whole = false;
    if (window != nullptr) {
        const std::optional<double> l = to_double(window->x_left - e.sx),
                                    r = to_double(window->x_right - e.sx),
                                    b = to_double(window->y_bottom - e.sy),
                                    t = to_double(window->y_top - e.sy);
        if (!l || !r || !b || !t) return kNotFinite;
        u_lo = *l;
        u_hi = *r;
        v_lo = *b;
        v_hi = *t;
    } else {
        const double h = *sy == 0 ? 2 : 2 * std::sqrt(std::fabs(*sy / *ad));
        u_lo = -h;
        u_hi = h;
        // The y-axis, where that at most doubles the x-range.
        const double y_axis = -*sx;
        if (std::min(u_lo, y_axis) + 2 * (u_hi - u_lo) >= std::max(u_hi, y_axis)) {
            u_lo = std::min(u_lo, y_axis);
            u_hi = std::max(u_hi, y_axis);
        }
        whole = std::fabs(*sx) <= 10 && std::fabs(*sy) <= 10 &&
                std::all_of(e.xn.begin(), e.xn.end(), [](double x) { return std::fabs(x) <= 10; });
    }
    if (!usable(u_lo, u_hi)) return std::isfinite(u_hi - u_lo) ? kCollapsed : kNotFinite;
    if (!fit_axis(grid.x, u_lo, u_hi, round, whole, request.cells_across, true, e.sx, *sx)) {
        return kCollapsed;
    }
    if (round) {
        const double left = *ad * grid.x.lo * grid.x.lo, right = *ad * grid.x.hi * grid.x.hi;
        v_lo = std::min({0.0, left, right});
        v_hi = std::max({0.0, left, right});
        const double x_axis = -*sy;
        if (std::min(v_lo, x_axis) + 2 * (v_hi - v_lo) >= std::max(v_hi, x_axis)) {
            v_lo = std::min(v_lo, x_axis);
            v_hi = std::max(v_hi, x_axis);
        }
    }
    if (!usable(v_lo, v_hi)) return std::isfinite(v_hi - v_lo) ? kCollapsed : kNotFinite;
    if (!fit_axis(grid.y, v_lo, v_hi, round, whole, request.cells_down, false, e.sy, *sy)) {
        return kCollapsed;
    }
    return nullptr;
}

// The dots, in a grid that frame() has given its ranges.
void draw_dots(DotGrid& grid, const Eigenschaften& e, const FrameRequest& request) {
    grid.columns = 2 * request.cells_across;
    grid.rows = 4 * request.cells_down;
    grid.curve_rows.assign(static_cast<std::size_t>(grid.columns), -1);
    // v = a·u² at the centre of each dot column: no cancellation between
    // large terms. The fields in locals: the stores below could alias them.
    const int columns = grid.columns, rows = grid.rows;
    const double du = (grid.x.hi - grid.x.lo) / columns, u0 = grid.x.lo, a = grid.a;
    const double top = grid.y.hi, rows_per_v = rows / (grid.y.hi - grid.y.lo);
    int* curve = grid.curve_rows.data();
    if (request.window != nullptr) {
        // A fixed window clips the curve.
        for (int i = 0; i < columns; ++i) {
            const double u = u0 + (i + 0.5) * du;
            const double position = (top - a * u * u) * rows_per_v;
            if (position >= 0 && position < rows) curve[i] = index_of(position, rows);
        }
    } else {
        // The frame holds the curve: a dot in every column, the loop without
        // a branch.
        for (int i = 0; i < columns; ++i) {
            const double u = u0 + (i + 0.5) * du;
            curve[i] = index_of((top - a * u * u) * rows_per_v, rows);
        }
    }
    if (inside(grid.y, -grid.sy)) grid.axis_row = row_of(grid, -grid.sy);
    if (inside(grid.x, -grid.sx)) grid.axis_column = column_of(grid, -grid.sx);
    grid.x_ticks.reserve(static_cast<std::size_t>(grid.x.last - grid.x.first + 1));
    for (long long j = grid.x.first; j <= grid.x.last; ++j)
        grid.x_ticks.push_back(column_of(grid, grid.x.at(j)));
    grid.y_ticks.reserve(static_cast<std::size_t>(grid.y.last - grid.y.first + 1));
    for (long long j = grid.y.first; j <= grid.y.last; ++j)
        grid.y_ticks.push_back(row_of(grid, grid.y.at(j)));
    const bool zeros_seen = inside(grid.y, -grid.sy);
    if (inside(grid.x, 0) && inside(grid.y, 0)) grid.vertex_cell = column_of(grid, 0) / 2;
    // The zeros lie √(−sy/a) to each side of the vertex, the larger first.
    const double w = e.xn.size() == 2 ? std::sqrt(-grid.sy / grid.a) : 0;
    grid.zero_cells.reserve(e.xn.size());
    for (std::size_t k = 0; k < e.xn.size(); ++k) {
        const double u = k == 0 ? w : -w;
        grid.zero_cells.push_back(zeros_seen && inside(grid.x, u) ? column_of(grid, u) / 2 : -1);
    }
}

// Characters, counting a UTF-8 sequence as one.
std::size_t characters(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char ch) {
        return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    }));
}

// The text broken at spaces into lines of at most width characters, each
// with a line feed (a word longer than width alone on its line, cut).
std::string wrapped(const std::string& text, int width) {
    std::string out, line;
    std::size_t at = 0;
    const auto limit = static_cast<std::size_t>(std::max(1, width));
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        if (!line.empty() && characters(line) + 1 + characters(word) > limit) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        at = end + 1;
    }
    out += line + "\n";
    // A single overlong word: cut at the width, on a character's start.
    std::string result;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t newline = out.find('\n', start);
        std::string piece = out.substr(start, newline - start);
        while (characters(piece) > limit) {
            std::size_t cut = 0, count = 0;
            while (count < limit) {
                ++cut;
                while (cut < piece.size() &&
                       (static_cast<unsigned char>(piece[cut]) & 0xC0) == 0x80)
                    ++cut;
                ++count;
            }
            result += piece.substr(0, cut) + "\n";
            piece.erase(0, cut);
        }
        result += piece + "\n";
        start = newline + 1;
    }
    return result;
}

// Appends the one line saying why nothing is drawn, and the empty line.
void append_short_block(std::string& out, const char* why, int width) {
    out += wrapped(why, width);
    out += '\n';
}

// Appends the legend, what the letters and the dotted lines mean, and its
// line feed: at most as long as kLongestLegend, all ASCII.
void append_legend(std::string& out, const DotGrid& grid, const Eigenschaften& e) {
    out += "S = Scheitelpunkt";
    if (sgn(e.sy) == 0) {
        out += " (doppelte Nullstelle)";
    } else if (!e.xn.empty()) {
        out += ", N = Nullstellen";
    }
    if (grid.has_axes()) out += ", Achsen gepunktet";
    out += ", Teilung am Rand\n";
}

// The picture's rows: each the gutter, with the labels of the y ticks right
// aligned in their rows, and the cells. Every cell starts as the
// empty braille cell U+2800 (E2 A0 80); a dot's bit b of U+2800 + b lands in the UTF-8 bytes as b
// >> 6 in the second and b & 0x3F in the third, so each dot is ORed into the text in place.
void append_picture(std::string& out, const DotGrid& grid, std::size_t gutter) {
    const auto cells_across = static_cast<std::size_t>(grid.columns / 2);
    const auto cells_down = static_cast<std::size_t>(grid.rows / 4);
    // Rows of empty cells behind the gutter: the first row's cells doubled
    // into place, then the rows doubled likewise.
    const std::size_t stride = gutter + 3 * cells_across + 1;
    const std::size_t at = out.size();
    out.append(gutter, ' ');
    out += "\u2800";
    for (std::size_t done = 1; done < cells_across; done *= 2)
        out.append(out, at + gutter, 3 * std::min(done, cells_across - done));
    out += '\n';
    for (std::size_t done = 1; done < cells_down; done *= 2)
        out.append(out, at, stride * std::min(done, cells_down - done));
    char* first = out.data() + at;
    std::size_t labelled = cells_down;  // the last row that got a label
    FixedTextBuffer buffer;
    for (long long j = grid.y.first; j <= grid.y.last; ++j) {
        const auto row =
            static_cast<std::size_t>(grid.y_ticks[static_cast<std::size_t>(j - grid.y.first)] / 4);
        if (row == labelled) continue;
        const std::string_view label = grid.y.label(buffer, j);
        std::copy(label.begin(), label.end(), first + row * stride + gutter - 1 - label.size());
        labelled = row;
    }
    char* cells = first + gutter;
    const auto put = [cells, stride](int cell_row, int cell, unsigned bits) {
        char* bytes = cells + static_cast<std::size_t>(cell_row) * stride +
                      3 * static_cast<std::size_t>(cell);
        bytes[1] = static_cast<char>(bytes[1] | (bits >> 6));
        bytes[2] = static_cast<char>(bytes[2] | (bits & 0x3F));
    };
    const auto dot = [&put](int column, int row) {
        put(row >> 2, column >> 1, kBrailleBit[row & 3][column & 1]);
    };
    // The curve: a dot per dot column, none where a window clips it; the two
    // dots of a cell column at once where they share a cell.
    // (The bound in a local: the stores through char could change a field.)
    const int* pair = grid.curve_rows.data();
    const auto cell_count = static_cast<int>(cells_across);
    for (int cell = 0; cell < cell_count; ++cell, pair += 2) {
        const int left = pair[0], right = pair[1];
        if (left >= 0 && right >> 2 == left >> 2) {
            put(left >> 2, cell, kBrailleBit[left & 3][0] | kBrailleBit[right & 3][1]);
            continue;
        }
        if (left >= 0) put(left >> 2, cell, kBrailleBit[left & 3][0]);
        if (right >= 0) put(right >> 2, cell, kBrailleBit[right & 3][1]);
    }
    if (grid.axis_row >= 0) {
        // The dot in the left column of every cell of its row.
        // It lies in one byte of each cell: the second for the bottom row's
        // dot, else the third.
        const std::uint8_t bit = kBrailleBit[grid.axis_row & 3][0];
        const bool bottom = (grid.axis_row & 3) == 3;
        const auto bits = static_cast<char>(bottom ? bit >> 6 : bit);
        char* byte =
            cells + static_cast<std::size_t>(grid.axis_row >> 2) * stride + (bottom ? 1 : 2);
        for (std::size_t cell = 0; cell < cells_across; ++cell, byte += 3)
            *byte = static_cast<char>(*byte | bits);
    }
    if (grid.axis_column >= 0) {
        const unsigned bits =
            kBrailleBit[0][grid.axis_column & 1] | kBrailleBit[2][grid.axis_column & 1];
        for (int cell_row = 0; 4 * cell_row < grid.rows; ++cell_row)
            put(cell_row, grid.axis_column >> 1, bits);
    }
    for (const int column : grid.x_ticks) dot(column, grid.rows - 1);
    for (const int row : grid.y_ticks) dot(0, row);
}

// The x labels under their ticks' cells, each centred on its cell where the
// line allows: a label near the left edge may reach into the gutter, which
// is empty on this line; one near the right edge is moved left. Where a
// label would touch the one before it, only every second tick is labelled
// (those at even multiples of the step), then every fourth, and so on, as
// long as two labels are left; failing that, a label that would touch the
// one before it is left out. Appends the line (without its line feed) to
// out, in place.
void append_x_labels(std::string& out, const DotGrid& grid, std::size_t gutter) {
    const auto line = gutter + static_cast<std::size_t>(grid.columns / 2);
    const std::size_t at = out.size();
    out.append(line, ' ');
    const auto begin = out.begin() + static_cast<std::ptrdiff_t>(at);
    // Writes the labels of the ticks j that stride divides, and returns how
    // many; with crowded set, one that would touch the one before it makes
    // the line blank again and the result −1.
    const auto place = [&](long long stride, bool crowded) {
        std::size_t free_from = 0;  // the first column a label may take
        int placed = 0;
        FixedTextBuffer buffer;
        for (long long j = grid.x.first; j <= grid.x.last; ++j) {
            if (stride > 1 && j % stride != 0) continue;
            const std::string_view label = grid.x.label(buffer, j);
            const std::size_t centre =
                gutter + static_cast<std::size_t>(
                             grid.x_ticks[static_cast<std::size_t>(j - grid.x.first)] / 2);
            if (label.size() > line) continue;
            const std::size_t half = (label.size() - 1) / 2;
            const std::size_t start =
                std::min(centre >= half ? centre - half : 0, line - label.size());
            if (start < free_from) {
                if (!crowded) continue;
                std::fill(begin, out.end(), ' ');
                return -1;
            }
            std::copy(label.begin(), label.end(), begin + static_cast<std::ptrdiff_t>(start));
            free_from = start + label.size() + 1;
            ++placed;
        }
        return placed;
    };
    for (long long stride = 1;; stride *= 2) {
        const int placed = stride <= grid.x.last - grid.x.first ? place(stride, true) : 0;
        if (placed >= 2) break;
        if (placed >= 0) {
            // Fewer than two labels: a wider stride would leave fewer still.
            std::fill(begin, out.end(), ' ');
            place(1, false);
            break;
        }
    }
    out.erase(out.find_last_not_of(' ') + 1);
}

}  // namespace

std::string Axis::label(long long j) const {
    return fixed_text(j * step.mantissa, step.exponent, power);
}

std::string_view Axis::label(FixedTextBuffer& buffer, long long j) const {
    return fixed_text(buffer, j * step.mantissa, step.exponent, power);
}

bool DotGrid::tick_at(int column, int row) const {
    return (row == rows - 1 &&
            std::find(x_ticks.begin(), x_ticks.end(), column) != x_ticks.end()) ||
           (column == 0 && std::find(y_ticks.begin(), y_ticks.end(), row) != y_ticks.end());
}

namespace {

// Plots into grid anew, in the buffers of its vectors.
void plot_into(DotGrid& grid, const Rational& a, const Eigenschaften& e,
               const FrameRequest& request) {
    DotGrid fresh;
    for (const auto field :
         {&DotGrid::curve_rows, &DotGrid::x_ticks, &DotGrid::y_ticks, &DotGrid::zero_cells}) {
        fresh.*field = std::move(grid.*field);
        (fresh.*field).clear();
    }
    grid = std::move(fresh);
    FrameRequest sized = request;
    sized.cells_across = std::max(1, request.cells_across);
    sized.cells_down = std::max(1, request.cells_down);
    grid.failure = frame(grid, a, e, sized);
    if (grid.failure == nullptr) draw_dots(grid, e, sized);
}

}  // namespace

DotGrid plot_parabola(const Rational& a, const Eigenschaften& e, const FrameRequest& request) {
    DotGrid grid;
    plot_into(grid, a, e, request);
    return grid;
}

DotGrid plot_parabola(const Rational& a, const Eigenschaften& e, int cells_across, int cells_down) {
    return plot_parabola(a, e, FrameRequest{cells_across, cells_down, nullptr});
}

std::vector<std::string> rounded_values(const Rational& a, const Eigenschaften& e) {
    std::vector<std::string> values;
    values.reserve(3);
    const Rounded x = rounded(e.sx), y = rounded(e.sy);
    std::string& vertex = values.emplace_back(x.exact && y.exact ? "S = (" : "S ≈ (");
    vertex += x.text;
    vertex += " | ";
    vertex += y.text;
    vertex += ')';
    if (e.xn.size() == 1) {
        // The double zero is the vertex's x.
        values.emplace_back(x.exact ? "N = " : "N ≈ ") += x.text;
    } else if (e.xn.size() == 2) {
        for (int k = 0; k < 2; ++k) {
            const Rounded n =
                rounded_zero(e.xn[static_cast<std::size_t>(k)], a, e.sx, e.sy, k == 0 ? 1 : -1);
            std::string& value = values.emplace_back(k == 0 ? "N1" : "N2");
            value += n.exact ? " = " : " ≈ ";
            value += n.text;
        }
    }
    return values;
}

void append_parabola(std::string& out, const Rational& a, const Eigenschaften& e, int width,
                     int height, const GraphWindow* window) {
    const std::size_t start = out.size();
    const auto too_small = [&out, start] {
        // The one line that may be wider than a tiny window.
        out.resize(start);
        out += kTooSmall;
        out += "\n\n";
    };
    if (width < 30 || height < 15) return too_small();
    if (!to_double(a) || !to_double(e.sx) || !to_double(e.sy))
        return append_short_block(out, kNotFinite, width);
    const std::vector<std::string> values = rounded_values(a, e);
    const auto columns = static_cast<std::size_t>(width);
    // Characters of the values on one line, two spaces apart.
    const std::size_t joined = std::accumulate(
        values.begin(), values.end(), 2 * values.size() - 2,
        [](std::size_t sum, const std::string& value) { return sum + characters(value); });
    const bool one_line = joined <= columns;
    const int value_lines = one_line ? 1 : static_cast<int>(values.size());
    const int legend_room =
        std::string("S = Scheitelpunkt, N = Nullstellen, Achsen gepunktet, Teilung am Rand")
                    .size() <= columns
            ? 1
            : 0;

    // A gutter for labels of up to seven characters (four at narrow widths):
    // the picture is plotted again only when its labels need more.
    std::size_t gutter = width >= 60 ? 8 : 5;
    int offsets = 0;
    // One grid for the pictures of all passes, so that its buffers are
    // allocated once (the program draws from one thread).
    static DotGrid grid;
    for (int attempt = 0;; ++attempt) {
        // Heading, marks, x labels and the empty line, the values, the
        // legend and the offsets; one row for the closing question; and
        // where that leaves eight rows for the picture, seven for the report
        // above.
        const int fit = height - 1 - (4 + value_lines + legend_room + offsets);
        const int rows = std::min(std::max(std::min(fit, 8), fit - 7), (width + 2) / 4);
        const int cells = width - static_cast<int>(gutter);
        if (rows < 1 || cells < 8) return too_small();
        plot_into(grid, a, e, FrameRequest{cells, rows, window});
        if (grid.failure != nullptr) return append_short_block(out, grid.failure, width);
        const std::size_t needed = grid.y.last < grid.y.first ? 2 : widest_label(grid.y) + 1;
        const int offset_lines = (grid.x.offset.empty() ? 0 : 1) + (grid.y.offset.empty() ? 0 : 1);
        if ((needed <= gutter && offset_lines == offsets) || attempt == 3) {
            if (needed > gutter || offset_lines > offsets) return too_small();
            break;
        }
        gutter = needed;
        offsets = offset_lines;
    }

    const auto cells_across = static_cast<std::size_t>(grid.columns / 2);
    out.reserve(start +
                static_cast<std::size_t>(grid.rows / 4 + 10) * (gutter + 3 * cells_across + 1));
    out += "Graph:\n";
    append_picture(out, grid, gutter);

    // S under the vertex, N under each zero that is not in the vertex's cell.
    const std::size_t marks = out.size() + gutter;
    out.append(gutter + cells_across, ' ');
    for (const int cell : grid.zero_cells)
        if (cell >= 0) out[marks + static_cast<std::size_t>(cell)] = 'N';
    if (grid.vertex_cell >= 0) out[marks + static_cast<std::size_t>(grid.vertex_cell)] = 'S';
    out.erase(out.find_last_not_of(' ') + 1);
    out += '\n';
    append_x_labels(out, grid, gutter);
    out += '\n';
    for (const auto& [name, axis] : {std::pair{"x = ", &grid.x}, std::pair{"y = ", &grid.y}}) {
        if (axis->offset.empty()) continue;
        // "x = " and " + …": eight characters around the offset's digits.
        if (axis->offset.size() + 8 > columns) return too_small();
        out += name;
        out += axis->offset;
        out += " + …\n";
    }
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (k > 0) out += one_line ? "  " : "\n";
        out += values[k];
    }
    out += '\n';
    if (legend_room == 1) append_legend(out, grid, e);
    out += '\n';
}

std::string draw_parabola(const Rational& a, const Eigenschaften& e, int width, int height,
                          const GraphWindow* window) {
    std::string out;
    append_parabola(out, a, e, width, height, window);
    return out;
}

void append_graph(std::string& out, const Pass& pass, int width, int height,
                  const GraphWindow* window) {
    append_parabola(out, pass.f().a, pass.e(), width, height, window);
}
