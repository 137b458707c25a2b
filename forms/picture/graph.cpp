// The terminal picture: place_dots puts the curve, the axes and the ticks
// on the frame's grid of braille dots; append_graph sizes the picture to the
// screen (the gutter for the y labels, the rows left for it) and writes the
// block: heading, braille rows, S and N marks, x labels, offsets, rounded
// values and legend.

#include "forms/picture/graph.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <string_view>

#include "forms/picture/rounded.hpp"

namespace {

constexpr const char* kTooSmall = "Graph: Fenster zu klein.";

// The bit of the dot at (dx, dy) in a braille cell, dx in [0, 2) across and
// dy in [0, 4) down: dots 1 to 3 and 7 down the left column, 4 to 6 and 8
// down the right one. The cell's character is U+2800 plus its bits.
constexpr std::uint8_t kBrailleBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

// The index in [0, count) of the dot at a position counted in dots;
// positions just outside, from rounding, go to the first or last one, and
// a NaN position to the first.
int index_of(double position, int count) {
    const double top = count - 1;
    const double low = position > 0 ? position : 0.0;
    return static_cast<int>(low < top ? low : top);
}

// The dot column that holds u, the dot row that holds v.
int column_of(const Frame& frame, const DotGrid& grid, double u) {
    return index_of((u - frame.x.lo) / (frame.x.hi - frame.x.lo) * grid.columns, grid.columns);
}
int row_of(const Frame& frame, const DotGrid& grid, double v) {
    return index_of((frame.y.hi - v) / (frame.y.hi - frame.y.lo) * grid.rows, grid.rows);
}

// Where the first line of text, which is wider than room characters, ends:
// after the words that keep it within room, at least the first one.
std::size_t line_end(std::string_view text, std::size_t room) {
    std::size_t end = std::min(text.find(' '), text.size());
    std::size_t line = characters(text.substr(0, end));
    while (end < text.size()) {
        const std::size_t next = std::min(text.find(' ', end + 1), text.size());
        line += 1 + characters(text.substr(end + 1, next - end - 1));
        if (line > room) break;
        end = next;
    }
    return end;
}

// Appends text broken at spaces into lines of at most width characters,
// each with a line feed: while the rest is wider than width, a line of the
// words that fit is cut off it. A word wider than width stands alone on its
// line; the texts broken here have no word over 15 characters, and width is
// 30 at least.
void append_wrapped(std::string& out, std::string_view text, int width) {
    const auto room = static_cast<std::size_t>(width);
    while (characters(text) > room) {
        const std::size_t end = line_end(text, room);
        out += text.substr(0, end);
        out += '\n';
        if (end == text.size()) return;
        text.remove_prefix(end + 1);
    }
    out += text;
    out += '\n';
}

// The legend's parts, all ASCII: what the letters and the dotted lines
// mean. The legend is one line: where it is wider than the picture, the
// part on the ticks goes, and where that does not do, the whole legend.
constexpr std::string_view kLegendVertex = "S = Scheitelpunkt";
constexpr std::string_view kLegendDoubleZero = " (doppelte Nullstelle)";
constexpr std::string_view kLegendZeros = ", N = Nullstellen";
constexpr std::string_view kLegendAxes = ", Achsen gepunktet";
constexpr std::string_view kLegendTicks = ", Teilung am Rand";

// The notes below the legend, each wrapped to the width.
constexpr std::string_view kNoteOutside = "Die Parabel liegt ganz außerhalb des Fensters.";

// The characters of the legend for columns characters, 0 where none fits;
// with out given, the legend and a line feed are appended to it.
std::size_t legend(const Eigenschaften& e, const Frame& frame, std::size_t columns,
                   std::string* out = nullptr) {
    const std::string_view zeros = sgn(e.sy) == 0 ? kLegendDoubleZero
                                   : e.xn.empty() ? std::string_view()
                                                  : kLegendZeros;
    const std::string_view axes =
        frame.shows_x_axis() || frame.shows_y_axis() ? kLegendAxes : std::string_view();
    std::size_t size = kLegendVertex.size() + zeros.size() + axes.size();
    const bool ticks = size + kLegendTicks.size() <= columns;
    if (ticks) size += kLegendTicks.size();
    if (size > columns) return 0;
    if (out != nullptr) {
        out->append(kLegendVertex).append(zeros).append(axes);
        if (ticks) out->append(kLegendTicks);
        *out += '\n';
    }
    return size;
}

// The notes the frame needs; the places left over are empty.
std::array<std::string_view, 2> notes(const Frame& frame) {
    std::array<std::string_view, 2> texts;
    std::size_t count = 0;
    if (frame.curve_outside) texts[count++] = kNoteOutside;
    if (!frame.equal_units && !frame.window) texts[count++] = kNoteUnequal;
    return texts;
}

// The lines append_wrapped makes of a note at width.
int wrapped_lines(std::string_view text, int width) {
    const auto room = static_cast<std::size_t>(width);
    int lines = 1;
    while (characters(text) > room) {
        const std::size_t end = line_end(text, room);
        if (end == text.size()) break;
        text.remove_prefix(end + 1);
        ++lines;
    }
    return lines;
}

// text, a German number, within room characters (room ≥ 20): where it is
// longer, the middle digits of its mantissa give way to "…". The first
// digits tell the size and the last ones the place the labels count from,
// which is what the labels need of it.
std::string abbreviated(const std::string& text, std::size_t room) {
    const std::size_t length = characters(text);
    if (length <= room) return text;
    const std::size_t power = std::min(text.find("·"), text.size());
    const std::size_t suffix = length - power;   // "·10⁻¹³⁰": characters after the mantissa
    const std::size_t keep = room - suffix - 1;  // mantissa characters kept around "…"
    const std::size_t head = (keep + 1) / 2, tail = keep - head;
    return text.substr(0, head) + "…" + text.substr(power - tail);
}

// Repeats the last size characters of out until they stand there count
// times, doubling what is written.
void repeat_tail(std::string& out, std::size_t size, std::size_t count) {
    const std::size_t at = out.size() - size;
    for (std::size_t done = 1; done < count; done *= 2)
        out.append(out, at, size * std::min(done, count - done));
}

// Appends the braille rows: each the gutter, with the label of the lowest y
// tick in the row right aligned before its last space, then the cells.
// The rows are written as empty cells, U+2800 (E2 A0 80 in UTF-8), first
// row by row doubled into place (appending the cells one at a time costs
// 25,900 instructions more an everyday -xg pass, 60,300 against 34,400),
// and each dot is set in the text itself: the bits b of the cell U+2800 + b
// fall as b >> 6 into the second byte and b & 0x3F into the third.
// Gathering each cell's bits first and writing its three bytes after costs
// 16,500 instructions more a plain -g pass at 72 columns (40,400 against
// 23,900).
void append_rows(std::string& out, const Frame& frame, const DotGrid& grid, std::size_t gutter) {
    const auto across = static_cast<std::size_t>(grid.columns / 2);
    const auto down = static_cast<std::size_t>(grid.rows / 4);
    const std::size_t stride = gutter + 3 * across + 1;
    const std::size_t at = out.size();
    out.append(gutter, ' ');
    out += "\u2800";
    repeat_tail(out, 3, across);
    out += '\n';
    repeat_tail(out, stride, down);
    char* const cells = out.data() + at + gutter;
    // Sets bits of the cell whose text starts at cell.
    const auto set = [](char* cell, unsigned bits) {
        cell[1] = static_cast<char>(cell[1] | (bits >> 6));
        cell[2] = static_cast<char>(cell[2] | (bits & 0x3F));
    };
    const auto cell_of = [cells, stride](int column, int row) {
        return cells + static_cast<std::size_t>(row / 4) * stride +
               3 * static_cast<std::size_t>(column / 2);
    };
    const auto dot = [&](int column, int row) {
        set(cell_of(column, row), kBrailleBit[row % 4][column % 2]);
    };
    const int columns = grid.columns, rows = grid.rows;
    // The curve: one dot in each column where it lies in the frame.
    for (int i = 0; i < columns; ++i) {
        const int row = grid.curve_rows[static_cast<std::size_t>(i)];
        if (row >= 0) dot(i, row);
    }
    // The dotted axes: every second dot of a row is the left one of each
    // cell, every second dot of a column the first and third of each cell.
    if (const int row = grid.axis_row; row >= 0) {
        const unsigned bits = kBrailleBit[row % 4][0];
        for (int i = 0; i < columns; i += 2) set(cell_of(i, row), bits);
    }
    if (const int column = grid.axis_column; column >= 0) {
        const unsigned bits = kBrailleBit[0][column % 2] | kBrailleBit[2][column % 2];
        for (int j = 0; j < rows; j += 4) set(cell_of(column, j), bits);
    }
    for (const int column : grid.x_ticks) dot(column, rows - 1);
    for (const int row : grid.y_ticks) dot(0, row);
    // The labels, from the last row up (tick j rises with j): one in German digits with a power of
    // ten takes more bytes than characters and replaces fewer bytes of the
    // gutter, which moves only the rows after it.
    const Axis& y = frame.y;
    std::size_t labelled = down;  // the row that got the last label
    std::string label;            // one buffer for all labels
    for (long long j = y.first; j <= y.last; ++j) {
        const auto row =
            static_cast<std::size_t>(grid.y_ticks[static_cast<std::size_t>(j - y.first)] / 4);
        if (row == labelled) continue;
        label.clear();
        y.append_german_label(label, j);
        const std::size_t shown = y.german_label_characters(j);
        out.replace(at + row * stride + gutter - 1 - shown, shown, label);
        labelled = row;
    }
}

// Appends the line of x labels (without its line feed), each under its
// tick's cell and centred on it where the line allows: a label near the left
// edge may reach into the gutter, which is empty on this line; one near the
// right edge is moved left. Where a label would touch the one before it,
// only every second tick is labelled (those at even multiples of the step),
// then every fourth, and so on, as long as two labels are left; failing
// that, a label that would touch the one before it is left out.
void append_x_labels(std::string& out, const Frame& frame, const DotGrid& grid,
                     std::size_t gutter) {
    const Axis& x = frame.x;
    const auto width = gutter + static_cast<std::size_t>(grid.columns / 2);
    const std::size_t line = out.size();
    // Writes the labels of the ticks j that stride divides, each after the
    // spaces up to its first column, and returns how many; with crowded set,
    // one that would touch the one before it makes the result −1.
    const auto place = [&](long long stride, bool crowded) {
        out.resize(line);
        std::size_t free_from = 0;  // the first column a label may take
        int placed = 0;
        for (long long j = x.first; j <= x.last; ++j) {
            if (stride > 1 && j % stride != 0) continue;
            const std::size_t size = x.german_label_characters(j);
            if (size > width) continue;
            const std::size_t centre =
                gutter +
                static_cast<std::size_t>(grid.x_ticks[static_cast<std::size_t>(j - x.first)] / 2);
            const std::size_t half = (size - 1) / 2;
            const std::size_t start = std::min(centre >= half ? centre - half : 0, width - size);
            if (start < free_from) {
                if (crowded) return -1;
                continue;
            }
            // The line holds free_from − 1 characters, or none.
            out.append(start - (free_from > 0 ? free_from - 1 : 0), ' ');
            x.append_german_label(out, j);
            free_from = start + size + 1;
            ++placed;
        }
        return placed;
    };
    for (long long stride = 1;; stride *= 2) {
        const int placed = stride <= x.last - x.first ? place(stride, true) : 0;
        if (placed >= 2) break;
        if (placed >= 0) {
            // Fewer than two labels: a wider stride would leave fewer still.
            place(1, false);
            break;
        }
    }
}

}  // namespace

bool DotGrid::tick_at(int column, int row) const {
    return (row == rows - 1 &&
            std::find(x_ticks.begin(), x_ticks.end(), column) != x_ticks.end()) ||
           (column == 0 && std::find(y_ticks.begin(), y_ticks.end(), row) != y_ticks.end());
}

DotGrid place_dots(const Frame& frame, const Eigenschaften& e, int cells_across, int cells_down) {
    DotGrid grid;
    place_dots(grid, frame, e, cells_across, cells_down);
    return grid;
}

void place_dots(DotGrid& grid, const Frame& frame, const Eigenschaften& e, int cells_across,
                int cells_down) {
    const int columns = 2 * std::max(1, cells_across), rows = 4 * std::max(1, cells_down);
    grid.columns = columns;
    grid.rows = rows;
    // v = a·u² at the centre of each dot column: no cancellation between
    // large terms. (The values in locals: the stores of the rows could
    // change grid's fields.)
    const double lo = frame.x.lo, top = frame.y.hi, a = frame.a;
    const double du = (frame.x.hi - lo) / columns, rows_per_v = rows / (top - frame.y.lo);
    const bool clips = frame.clips;
    grid.curve_rows.assign(static_cast<std::size_t>(columns), -1);
    int* const curve = grid.curve_rows.data();
    for (int i = 0; i < columns; ++i) {
        const double u = lo + (i + 0.5) * du;
        const double position = (top - a * u * u) * rows_per_v;
        // Without a window the frame holds the curve, up to rounding.
        if (clips && !(position >= 0 && position < rows)) continue;
        curve[i] = index_of(position, rows);
    }
    grid.axis_row = frame.shows_x_axis() ? row_of(frame, grid, -frame.sy) : -1;
    grid.axis_column = frame.shows_y_axis() ? column_of(frame, grid, -frame.sx) : -1;
    grid.x_ticks.clear();
    grid.x_ticks.reserve(static_cast<std::size_t>(std::max(0LL, frame.x.last - frame.x.first + 1)));
    for (long long j = frame.x.first; j <= frame.x.last; ++j)
        grid.x_ticks.push_back(column_of(frame, grid, frame.x.at(j)));
    grid.y_ticks.clear();
    grid.y_ticks.reserve(static_cast<std::size_t>(std::max(0LL, frame.y.last - frame.y.first + 1)));
    for (long long j = frame.y.first; j <= frame.y.last; ++j)
        grid.y_ticks.push_back(row_of(frame, grid, frame.y.at(j)));
    grid.vertex_cell = frame.x.holds(0) && frame.y.holds(0) ? column_of(frame, grid, 0) / 2 : -1;
    grid.zero_cells.clear();
    grid.zero_cells.reserve(e.xn.size());
    for (std::size_t k = 0; k < e.xn.size(); ++k) {
        const double u = zero_offset(frame, e, k);
        const bool seen = frame.shows_x_axis() && frame.x.holds(u);
        grid.zero_cells.push_back(seen ? column_of(frame, grid, u) / 2 : -1);
    }
}

void append_graph(std::string& out, const Pass& pass, int width, int height,
                  const GraphWindow* window) {
    GraphBuffers buffers;
    append_graph(out, pass, width, height, window, buffers);
}

void append_graph(std::string& out, const Pass& pass, int width, int height,
                  const GraphWindow* window, GraphBuffers& buffers) {
    const Rational& a = pass.f().a;
    const Eigenschaften& e = pass.e();
    const std::size_t start = out.size();
    const auto too_small = [&out, start] {
        out.resize(start);
        out += kTooSmall;
        out += "\n\n";
    };
    const auto short_block = [&out, width](const char* why) {
        append_wrapped(out, why, width);
        out += '\n';
    };
    if (width < 30 || height < 15) return too_small();
    if (!to_double(a) || !to_double(e.sx) || !to_double(e.sy)) return short_block(kNotFinite);
    const auto columns = static_cast<std::size_t>(width);
    std::vector<std::string>& values = buffers.values;
    rounded_values(values, a, e, &pass.exact_zeros());
    // Characters of the values on one line, two spaces apart.
    const std::size_t joined = std::accumulate(
        values.begin(), values.end(), 2 * values.size() - 2,
        [](std::size_t sum, const std::string& value) { return sum + characters(value); });
    const bool one_line = joined <= columns;
    if (!one_line && characters(values[0]) > columns) {
        // A vertex with two long powers of ten: y on a line of its own.
        const std::size_t bar = values[0].find(" | ");
        values[0].replace(bar, 3, " |\n     ");
    }
    const int value_lines =
        one_line ? 1
                 : static_cast<int>(values.size()) +
                       static_cast<int>(std::count(values[0].begin(), values[0].end(), '\n'));

    // A gutter for labels of up to seven characters (four at narrow widths),
    // no offset line, a legend where it fits, no notes: the frame is fitted
    // again only when it needs other room.
    std::size_t gutter = width >= 60 ? 8 : 5;
    int offset_lines = 0;
    int legend_lines = 1;
    int note_lines = 0;
    Frame frame;
    int rows = 0;
    for (int attempt = 0;; ++attempt) {
        // Heading, marks, x labels and the empty line, the values, the
        // legend, the notes and the offsets; one row for the closing
        // question; and where that leaves eight rows for the picture, seven
        // for the report above.
        const int fit = height - 1 - (4 + value_lines + legend_lines + note_lines + offset_lines);
        rows = std::min(std::max(std::min(fit, 8), fit - 7), (width + 2) / 4);
        const int cells = width - static_cast<int>(gutter);
        if (rows < 1 || cells < 8) return too_small();
        frame = fit_frame(a, e, {.columns = cells, .rows = rows, .window = window});
        if (frame.failure != nullptr) return short_block(frame.failure);
        const std::size_t needed = frame.y.last < frame.y.first ? 2 : frame.y.widest_label() + 1;
        const int offsets_needed =
            (frame.x.offset.empty() ? 0 : 1) + (frame.y.offset.empty() ? 0 : 1);
        const int legend_needed = legend(e, frame, columns) == 0 ? 0 : 1;
        const auto frame_notes = notes(frame);
        const int notes_needed = std::accumulate(
            frame_notes.begin(), frame_notes.end(), 0, [&](int lines, std::string_view note) {
                return lines + (note.empty() ? 0 : wrapped_lines(note, width));
            });
        const bool room = needed <= gutter && offsets_needed <= offset_lines &&
                          legend_needed <= legend_lines && notes_needed <= note_lines;
        // Lines once reserved stay reserved, so that the fitting cannot swing
        // between two frames (equal units at one height, not at the other).
        if ((room && offsets_needed == offset_lines && legend_needed == legend_lines &&
             notes_needed == note_lines) ||
            (room && attempt > 0) || attempt == 3) {
            if (!room) return too_small();
            break;
        }
        gutter = attempt == 0 ? needed : std::max(gutter, needed);
        offset_lines = std::max(offset_lines, offsets_needed);
        legend_lines = attempt == 0 ? legend_needed : std::max(legend_lines, legend_needed);
        note_lines = std::max(note_lines, notes_needed);
    }
    place_dots(buffers.dots, frame, e, width - static_cast<int>(gutter), rows);
    const DotGrid& grid = buffers.dots;

    const auto across = static_cast<std::size_t>(grid.columns / 2);
    out += "Graph:\n";
    append_rows(out, frame, grid, gutter);
    // S under the vertex, N under each zero that is not in the vertex's
    // cell; the line's trailing spaces go (the row above ends in a line feed).
    const std::size_t marks = out.size() + gutter;
    out.append(gutter + across, ' ');
    for (const int cell : grid.zero_cells)
        if (cell >= 0) out[marks + static_cast<std::size_t>(cell)] = 'N';
    if (grid.vertex_cell >= 0) out[marks + static_cast<std::size_t>(grid.vertex_cell)] = 'S';
    out.resize(out.find_last_not_of(' ') + 1);
    out += '\n';
    append_x_labels(out, frame, grid, gutter);
    out += '\n';
    for (const auto& [name, axis] : {std::pair{"x = ", &frame.x}, std::pair{"y = ", &frame.y}}) {
        if (axis->offset.empty()) continue;
        // "x = " and " + …": eight characters around the offset.
        out += name;
        out += abbreviated(german_form(axis->offset), columns - 8);
        out += " + …\n";
    }
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (k > 0) out += one_line ? "  " : "\n";
        out += values[k];
    }
    out += '\n';
    legend(e, frame, columns, &out);
    for (const std::string_view note : notes(frame)) {
        if (!note.empty()) append_wrapped(out, note, width);
    }
    out += '\n';
}
