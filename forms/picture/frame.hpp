// The frame of a picture of the parabola: the ranges it shows on both axes,
// in coordinates relative to the vertex, and the round ticks on them with
// their labels. The terminal picture (graph) and the SVG file (svg) both
// draw on the frame fit_frame chooses.
#pragma once

#include <cstddef>
#include <string>

#include "analysis/eigenschaften.hpp"
#include "forms/picture/ticks.hpp"
#include "number/rational.hpp"

// Why nothing can be drawn when a value is not finite as a double.
inline constexpr const char* kNotFinite =
    "Graph: nicht darstellbar, Werte außerhalb des Zahlenbereichs.";

// The note of a picture whose frame is fitted to the curve without equal
// units (fit_frame's equal_units unset).
inline constexpr const char* kNoteUnequal = "x- und y-Achse verschieden geteilt.";

// A fixed visible window: x from x_left to x_right, y from y_bottom to
// y_top, with x_left < x_right and y_bottom < y_top.
struct GraphWindow {
    Rational x_left, x_right, y_bottom, y_top;
};

// One axis of the frame, in coordinates relative to the vertex: u = x − sx
// across, v = y − sy up. Tick j lies at origin + j·step.value, for j from
// first to last; its label is j·step, written with the same decimals and
// exponent on the whole axis, and is the coordinate itself, or what is added
// to the value named by offset when offset is not empty.
struct Axis {
    double lo = 0, hi = 0;  // the frame, lo < hi
    Step step;
    double origin = 0;    // where tick 0 lies
    long long first = 0;  // the first tick in [lo, hi]
    long long last = -1;  // the last one; no tick when last < first
    std::string offset;   // the value at tick 0 when labels count from it, else ""
    long power = 0;       // the labels' power of ten: 0 for plain numbers

    // Where tick j lies.
    double at(long long j) const { return origin + static_cast<double>(j) * step.value; }
    // Whether w lies in the frame, ends included.
    bool holds(double w) const { return lo <= w && w <= hi; }
    // The label of tick j: fixed_text(j·step.mantissa, step.exponent, power).
    std::string label(long long j) const;
    // The same label in German, as the terminal picture writes it: "1,5·10¹⁰".
    std::string german_label(long long j) const { return german_form(label(j)); }
    // The German label appended to out, and its characters, without a copy.
    void append_german_label(std::string& out, long long j) const {
        append_fixed_text(out, j * step.mantissa, step.exponent, power, true);
    }
    std::size_t german_label_characters(long long j) const {
        return fixed_text_characters(j * step.mantissa, step.exponent, power, true);
    }
    // The characters of the widest German label (never fewer than those of
    // label), first ≤ last.
    std::size_t widest_label() const;
};

// The size a frame is fitted to, in units of a label's character: columns
// across (an x label takes its characters and two spaces between ticks) and
// rows down (one y label a row, two rows a label from eight rows on).
struct FrameSize {
    int columns = 1;                      // below 1 counts as 1
    int rows = 1;                         // below 1 counts as 1
    const GraphWindow* window = nullptr;  // a fixed window, or the frame fitted to the curve
    // Equal lengths across a column and down a row: how many of them each
    // takes. A braille cell is two square dots across and four down.
    int across_per_column = 2;
    int down_per_row = 4;
};

// The frame for f with leading coefficient a ≠ 0, as doubles a, sx, sy.
struct Frame {
    Axis x, y;
    double a = 0, sx = 0, sy = 0;   // the doubles of a and the vertex
    bool window = false;            // a fixed window
    bool clips = false;             // the curve may leave the frame: a window, or equal units
    bool curve_outside = false;     // a window that no point of the curve lies in
    bool equal_units = false;       // one unit as long across as up (FrameSize's lengths)
    const char* failure = nullptr;  // why nothing can be drawn, or nullptr; the rest then unset

    // Whether the x-axis (v = −sy) and the y-axis (u = −sx) lie in the frame.
    bool shows_x_axis() const { return y.holds(-sy); }
    bool shows_y_axis() const { return x.holds(-sx); }
};

// The frame for f with leading coefficient a ≠ 0 and e = analyse(a, b, c).
// Without a window the x-range holds the vertex and the zeros, 2·√|sy/a| to
// each side of the vertex (2 when sy = 0), the y-axis too where that at most
// doubles it; the y-range runs from the vertex to f at the ends, the x-axis
// too where that at most doubles it; both are widened to the next ticks,
// whole units when the vertex and the zeros lie within 10 of the origin.
// Equal units come first, the same rule for every function: the x-range
// holds S − 2 … S + 2, the real zeros and x = 0, widened to the next ticks
// as above; at the length per unit that gives across, the picture's height
// holds a y-range of that length; where the y-values of S, of the zeros (0)
// and of Sy = (0 | f(0)) fit in it, the frame is that x-range and that
// y-range, with the vertex's end a tenth of the range (at most what is
// spare) beyond the lowest (a > 0) or highest (a < 0) of them, the curve cut
// where it leaves (clips), and equal_units is set.
// With a window the frame is the window, and the ticks lie inside it. The
// step is the smallest of 1, 2 or 5 times a power of ten that leaves room
// for the labels in size and keeps two ticks in the frame. When a value is
// not finite as a double, or a range is too small to divide, failure says
// so. Never throws but bad_alloc.
Frame fit_frame(const Rational& a, const Eigenschaften& e, const FrameSize& size);

// Where zero k of e.xn lies relative to the vertex: ±√(−sy/a), the larger
// first, or 0 for a double zero. k < e.xn.size().
double zero_offset(const Frame& frame, const Eigenschaften& e, std::size_t k);
