// The SVG picture: the frame fitted by the terminal picture's rule (a
// window again for squared paper where its sides allow), mapped to pixels;
// the grid, axes and tick marks; the curves as exact quadratic Bézier
// segments; then the labels, each placed where its measured box keeps clear
// of what is drawn (Layout), else written below the picture; the vertex and
// the zeros; the legend of a picture of several functions; the head with the
// physical size last.

#include "forms/picture/svg.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "forms/expr/expr.hpp"
#include "forms/text/float_digits.hpp"
#include "forms/text/three_digits.hpp"

namespace {

constexpr double kLeft = 80, kTop = 60, kRight = 40, kBottom = 50;  // margins in pixels
// The plotting area at most, and the pixels a label column and a row take in
// it: a picture of 64 × 36 braille cells, a dot 5 pixels square. That is as
// wide as the terminal's picture on a pipe and twice as high, a little taller
// than wide as a worksheet's picture is: −x² + 4 over −2 … 2 keeps equal units.
constexpr double kMaxWidth = 640, kMaxHeight = 720;
constexpr double kColumnPixels = 10, kRowPixels = 20;
// The advance of a digit at the labels' size, 13 pixels: 1303/2048 em.
constexpr double kDigitPixels = 1303.0 / 2048 * 13;

// A number of pixels, to two decimals: the renderers work in single precision.
std::string px(double value) {
    char buffer[64];
    const auto end = float_to_chars(buffer, buffer + sizeof buffer, value, FloatForm::fixed, 2).ptr;
    return {buffer, end};
}

// How the vertex is labelled: exactly as the report writes it while that
// takes at most 30 characters, else its coordinates to three significant
// digits, "S ≈ (1,23·10⁴ | -5)".
std::string vertex_label(const Pass& pass) {
    std::string text = "S(";
    text += pass.sx_text();
    text += " | ";
    text += pass.sy_text();
    text += ")";
    if (text.size() <= 30) return text;
    const ThreeDigits x = three_digits(pass.e().sx), y = three_digits(pass.e().sy);
    return std::string(x.exact && y.exact ? "S = (" : "S ≈ (") + german_text(x) + " | " +
           german_text(y) + ")";
}

// "N1 ≈ 0,281", "N2 = -3", "N = 0": zero k of e (the larger first, as the
// report counts them) to three significant digits from its exact value
// sx ± √(−sy/a); a double zero (sy = 0) is the vertex's sx, named N.
std::string zero_label(const Rational& a, const Eigenschaften& e, std::size_t k) {
    if (sgn(e.sy) == 0) return "N " + german_equals(three_digits(e.sx));
    return "N" + std::to_string(k + 1) + " " +
           german_equals(three_digits_of_root(e.sx, -e.sy / a, k == 0 ? 1 : -1));
}

// Advance widths of DejaVu Sans, the font the picture names, in units of
// 1/2048 em, from its 'hmtx' table: the printable ASCII characters.
constexpr std::uint16_t kAsciiAdvance[95] = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087,
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612,
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799,  690,  799,  1716, 1024,
    1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186, 569,  1995, 1298, 1253,
    1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716};

// The advance of the character with code point c in DejaVu Sans: the
// others the pictures write, and a full em for any other, which is at
// least as wide as most.
int advance(char32_t c) {
    if (c >= 0x20 && c < 0x7f) return kAsciiAdvance[c - 0x20];
    switch (c) {
        case U'²':
        case U'³':
        case U'¹':
        case U'⁰':
        case U'⁴':
        case U'⁵':
        case U'⁶':
        case U'⁷':
        case U'⁸':
        case U'⁹':
        case U'₀':
        case U'₁':
        case U'₂':
        case U'₃':
        case U'₄':
        case U'₅':
        case U'₆':
        case U'₇':
        case U'₈':
        case U'₉':
            return 821;
        case U'⁻':
            return 1081;
        case U'·':
            return 651;
        case U'≈':
        case U'≙':
        case U'±':
        case U'−':
            return 1716;
        case U'√':
            return 1305;
        case U'ä':
        case U'ö':
        case U'ü':
        case U'ß':
            return 1300;
        case U'„':
        case U'“':
            return 1061;
        default:
            return 2048;
    }
}

// The width of text in DejaVu Sans at size pixels, without kerning, as the
// renderers lay it out.
double text_width(std::string_view text, double size) {
    long units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7f >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        units += advance(c);
        i += length;
    }
    return static_cast<double>(units) * size / 2048;
}

// The font's ascent and descent, of an em ('hhea').
constexpr double kAscent = 1901.0 / 2048, kDescent = 483.0 / 2048;
constexpr double kFontSize = 13, kTitleSize = 16;  // pixels

// A rectangle of the picture, in pixels, y down.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    Box grown(double by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    // The box with a tenth of its width and height added, half on each side:
    // what a text is kept clear by, as text extents are measured.
    Box padded() const {
        const double dx = 0.05 * (x1 - x0), dy = 0.05 * (y1 - y0);
        return {x0 - dx, y0 - dy, x1 + dx, y1 + dy};
    }
    bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The box of text at size with its baseline at y, starting at x ("start"),
// centred on it ("middle") or ending there ("end").
Box text_box(std::string_view text, double size, double x, double y, std::string_view anchor) {
    const double width = text_width(text, size);
    const double left = anchor == "start" ? x : anchor == "middle" ? x - width / 2 : x - width;
    return {left, y - kAscent * size, left + width, y + kDescent * size};
}

// Whether the segment from (x0, y0) to (x1, y1) meets the box: clipped to it
// (Liang–Barsky).
bool segment_meets(const Box& b, double x0, double y0, double x1, double y1) {
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - b.x0, b.x1 - x0, y0 - b.y0, b.y1 - y0};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return false;
        } else {
            const double t = q[k] / p[k];
            if (p[k] < 0) {
                t0 = std::max(t0, t);
            } else {
                t1 = std::min(t1, t);
            }
        }
    }
    return t0 <= t1;
}

// What the labels must keep clear of: the texts placed so far, the axes and
// the curves, and the bounds of the picture.
struct Occupied {
    std::vector<Box> texts;
    std::vector<std::array<double, 4>> lines;  // segments x0, y0, x1, y1
    Box bounds;

    // Whether a text at box may stand: inside the bounds, clear of the texts
    // (kept padded) and the lines by a margin beyond its padded box, and a
    // tenth of its height at least.
    bool is_free(const Box& box) const {
        constexpr double kMargin = 2;  // pixels
        const double dx = 0.05 * (box.x1 - box.x0) + kMargin,
                     dy = 0.1 * (box.y1 - box.y0) + kMargin;
        const Box wide{box.x0 - dx, box.y0 - dy, box.x1 + dx, box.y1 + dy};
        if (box.x0 < bounds.x0 || box.x1 > bounds.x1 || box.y0 < bounds.y0 || box.y1 > bounds.y1)
            return false;
        if (std::any_of(texts.begin(), texts.end(), [&](const Box& o) { return o.meets(wide); }))
            return false;
        return std::none_of(lines.begin(), lines.end(), [&](const auto& l) {
            return segment_meets(wide, l[0], l[1], l[2], l[3]);
        });
    }
};

constexpr const char* kHalo = "stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\"";

// A text element with its class, at (x, y) with anchor, escaped.
void append_text(std::string& out, const char* kind, double x, double y, std::string_view anchor,
                 const std::string& text, double size = kFontSize) {
    out += "<text";
    if (*kind != '\0') out += " class=\"" + std::string(kind) + "\"";
    out += " x=\"" + px(x) + "\" y=\"" + px(y) + "\"";
    if (anchor != "start") out += " text-anchor=\"" + std::string(anchor) + "\"";
    if (size != kFontSize) out += " font-size=\"" + px(size) + "\"";
    out += ">" + xml_escaped(text) + "</text>\n";
}

// The frame and the plotting area of width × height pixels at (kLeft, kTop),
// with the map from coordinates relative to the vertex to pixels.
struct Area {
    Frame frame;
    double width = kMaxWidth, height = kMaxHeight;
    double kx = 0, ky = 0;   // pixels per unit across and down
    bool same_unit = false;  // kx = ky

    double right() const { return kLeft + width; }
    double bottom() const { return kTop + height; }
    double px_u(double u) const { return kLeft + (u - frame.x.lo) * kx; }
    double px_v(double v) const { return kTop + (frame.y.hi - v) * ky; }
};

// Pixels a centimetre, as the SVG renderers read a cm: 96 a inch.
constexpr double kPixelsPerCm = 96 / 2.54;

// Whether the picture has the same unit on both axes and spans at most
// 18 × 25 units: then 1 unit = 1 cm.
bool one_unit_a_centimetre(const Area& area) {
    const double x_span = area.frame.x.hi - area.frame.x.lo;
    const double y_span = area.frame.y.hi - area.frame.y.lo;
    return area.same_unit && x_span <= 18 && y_span <= 25;
}

// The frame fitted by the terminal's rule to a picture of 64 × 36 cells
// (the columns of a pipe's picture beside its gutter of 8, twice its rows),
// with a braille dot drawn as a square of 5 pixels. With equal units the
// unit is as long across as up; else the area is the whole 640 × 720 pixels. A window (given, or
// the one that holds the functions of a picture of several) is drawn with the same unit on both
// axes where its sides differ from the area's by a factor of three at most, with the ticks fitted
// again to the area that leaves. The frame's failure when nothing can be drawn.
Area fit_area(const Pass& pass, const GraphWindow* window) {
    const auto fit = [&](double width, double height, double column) {
        return fit_frame(pass.f().a, pass.e(),
                         {.columns = std::max(4, static_cast<int>(width / column + 1e-9)),
                          .rows = std::max(2, static_cast<int>(height / kRowPixels + 1e-9)),
                          .window = window});
    };
    Area area{.frame = fit(kMaxWidth, kMaxHeight, kColumnPixels)};
    if (area.frame.failure != nullptr) return area;
    const auto spans = [&area] {
        return std::pair{area.frame.x.hi - area.frame.x.lo, area.frame.y.hi - area.frame.y.lo};
    };
    if (area.frame.equal_units) {
        // The frame's y-range is what the width gives at the same unit.
        const auto [x_span, y_span] = spans();
        area.width = kMaxWidth;
        area.height = std::min(kMaxHeight, y_span * kMaxWidth / x_span);
    } else if (window != nullptr) {
        // Sets the area for the same unit on both axes, where the sides allow.
        const auto equal = [&area, &spans] {
            const auto [x_span, y_span] = spans();
            const double unit = std::min(kMaxWidth / x_span, kMaxHeight / y_span);
            if (x_span * unit * 3 < kMaxWidth || y_span * unit * 3 < kMaxHeight) return false;
            area.width = x_span * unit;
            area.height = y_span * unit;
            return true;
        };
        if (equal()) {
            // Ticks again for the area the squared paper leaves (at 1 unit =
            // 1 cm where the window is small enough), a column the width of
            // a digit, then the same unit on that frame.
            const auto [x_span, y_span] = spans();
            const bool centimetre = x_span <= 18 && y_span <= 25;
            Frame again = fit(centimetre ? x_span * kPixelsPerCm : area.width,
                              centimetre ? y_span * kPixelsPerCm : area.height, kDigitPixels);
            if (again.failure == nullptr) area.frame = std::move(again);
            if (!equal()) {
                area.width = kMaxWidth;
                area.height = kMaxHeight;
            }
        }
    }
    area.kx = area.width / (area.frame.x.hi - area.frame.x.lo);
    area.ky = area.height / (area.frame.y.hi - area.frame.y.lo);
    area.same_unit = std::fabs(area.kx - area.ky) <= 1e-9 * area.kx;
    // Squared paper of at most 18 × 25 units is drawn at 1 unit = 1 cm: the
    // area shrinks or grows to that, the labels keep their size.
    if (one_unit_a_centimetre(area)) {
        area.kx = area.ky = kPixelsPerCm;
        area.width = (area.frame.x.hi - area.frame.x.lo) * kPixelsPerCm;
        area.height = (area.frame.y.hi - area.frame.y.lo) * kPixelsPerCm;
    }
    return area;
}

// The grid at the ticks, dark enough for a black-and-white copy yet thinner
// than the axes, and the frame's border.
void append_grid(std::string& out, const Area& area) {
    const Frame& frame = area.frame;
    out += "<g stroke=\"#404040\" stroke-width=\"1\">\n";
    for (long long j = frame.x.first; j <= frame.x.last; ++j) {
        const std::string x = px(area.px_u(frame.x.at(j)));
        out += "<line class=\"grid-x\" x1=\"" + x + "\" y1=\"" + px(kTop) + "\" x2=\"" + x +
               "\" y2=\"" + px(area.bottom()) + "\"/>\n";
    }
    for (long long j = frame.y.first; j <= frame.y.last; ++j) {
        const std::string y = px(area.px_v(frame.y.at(j)));
        out += "<line class=\"grid-y\" x1=\"" + px(kLeft) + "\" y1=\"" + y + "\" x2=\"" +
               px(area.right()) + "\" y2=\"" + y + "\"/>\n";
    }
    out += "<rect x=\"" + px(kLeft) + "\" y=\"" + px(kTop) + "\" width=\"" + px(area.width) +
           "\" height=\"" + px(area.height) + "\" fill=\"none\" stroke=\"#000000\"/>\n</g>\n";
}

// The picture being laid out: the area, what the labels keep clear of, and
// the labels with no free place near their point, which go below the picture.
struct Layout {
    const Area& area;
    Occupied occupied;
    std::vector<std::string> moved;

    // Where the x-axis and the y-axis lie, in pixels, or the frame's bottom
    // and left edge when the axis lies outside the frame.
    double axis_y() const {
        return area.frame.shows_x_axis() ? area.px_v(-area.frame.sy) : area.bottom();
    }
    double axis_x() const { return area.frame.shows_y_axis() ? area.px_u(-area.frame.sx) : kLeft; }

    // Writes text at the first of the places (x, y, anchor) where it is
    // free, and keeps it there; returns false when none is.
    bool place(std::string& out, const char* kind, const std::string& text,
               std::span<const std::tuple<double, double, std::string_view>> places,
               const std::string& extra = "") {
        for (const auto& [x, y, anchor] : places) {
            const Box box = text_box(text, kFontSize, x, y, anchor);
            if (!occupied.is_free(box)) continue;
            occupied.texts.push_back(box.padded());
            std::string element;
            append_text(element, kind, x, y, anchor, text);
            // A white halo round the glyphs: a grid line passes under the
            // text, not through it.
            element.insert(5, " " + std::string(kHalo) + (extra.empty() ? "" : " " + extra));
            out += element;
            return true;
        }
        return false;
    }
};

// The axes with arrowheads where they lie in the frame, tick marks on them
// (on the frame's edge for an axis outside it), and their names.
void append_axes(std::string& out, Layout& layout) {
    const Area& area = layout.area;
    const Frame& frame = area.frame;
    const double ay = layout.axis_y(), ax = layout.axis_x();
    auto& lines = layout.occupied.lines;
    // The frame's border is a line too.
    lines.push_back({kLeft, kTop, area.right(), kTop});
    lines.push_back({kLeft, area.bottom(), area.right(), area.bottom()});
    lines.push_back({kLeft, kTop, kLeft, area.bottom()});
    lines.push_back({area.right(), kTop, area.right(), area.bottom()});
    out += "<g stroke=\"#000000\" stroke-width=\"1.5\">\n";
    if (frame.shows_x_axis()) {
        out += "<line class=\"axis-x\" x1=\"" + px(kLeft) + "\" y1=\"" + px(ay) + "\" x2=\"" +
               px(area.right() + 20) + "\" y2=\"" + px(ay) + "\" marker-end=\"url(#arrow)\"/>\n";
        lines.push_back({kLeft, ay, area.right() + 20, ay});
    }
    if (frame.shows_y_axis()) {
        out += "<line class=\"axis-y\" x1=\"" + px(ax) + "\" y1=\"" + px(area.bottom()) +
               "\" x2=\"" + px(ax) + "\" y2=\"" + px(kTop - 20) +
               "\" marker-end=\"url(#arrow)\"/>\n";
        lines.push_back({ax, area.bottom(), ax, kTop - 20});
    }
    for (long long j = frame.x.first; j <= frame.x.last; ++j) {
        const double x = area.px_u(frame.x.at(j));
        out += "<line class=\"tick-mark\" x1=\"" + px(x) + "\" y1=\"" + px(ay - 4) + "\" x2=\"" +
               px(x) + "\" y2=\"" + px(ay + 4) + "\"/>\n";
        lines.push_back({x, ay - 4, x, ay + 4});
    }
    for (long long j = frame.y.first; j <= frame.y.last; ++j) {
        const double y = area.px_v(frame.y.at(j));
        out += "<line class=\"tick-mark\" x1=\"" + px(ax - 4) + "\" y1=\"" + px(y) + "\" x2=\"" +
               px(ax + 4) + "\" y2=\"" + px(y) + "\"/>\n";
        lines.push_back({ax - 4, y, ax + 4, y});
    }
    out += "</g>\n";
    const double x_name = frame.shows_x_axis() ? area.right() + 24 : area.right() + 8;
    const double y_name = frame.shows_x_axis() ? ay - 6 : area.bottom() + 18;
    const std::tuple<double, double, std::string_view> x_places[] = {{x_name, y_name, "start"},
                                                                     {x_name, ay + 18, "start"}};
    layout.place(out, "axis-name", "x", x_places, "font-style=\"italic\"");
    const double name_x = frame.shows_y_axis() ? ax + 8 : kLeft - 24;
    const std::tuple<double, double, std::string_view> y_places[] = {{name_x, kTop - 12, "start"},
                                                                     {ax - 8, kTop - 12, "end"}};
    layout.place(out, "axis-name", "y", y_places, "font-style=\"italic\"");
}

// The places tried for a tick label, nearest first.
using Places = std::vector<std::tuple<double, double, std::string_view>>;

// Writes the labels of axis, tick j (at pixels[j − first] along the axis)
// at the places places(pixel, edge): all on the axis (edge unset) where
// each finds a free place there, else all by the frame's edge, outside the
// frame, where no curve or axis runs, as in the terminal's picture; a label
// with no free place is left out there.
template <typename PlacesOf>
void place_tick_labels(std::string& out, Layout& layout, const char* kind, const Axis& axis,
                       std::span<const double> pixels, const PlacesOf& places) {
    const auto label_all = [&](Layout& into, std::string& text, bool edge) {
        bool all = true;
        for (long long j = axis.first; j <= axis.last; ++j) {
            const double at = pixels[static_cast<std::size_t>(j - axis.first)];
            all = into.place(text, kind, axis.german_label(j), places(at, edge),
                             "data-grid=\"" + px(at) + "\"") &&
                  all;
        }
        return all;
    };
    Layout trial = layout;
    std::string text;
    if (label_all(trial, text, false)) {
        layout.occupied = std::move(trial.occupied);
        out += text;
        return;
    }
    label_all(layout, out, true);
}

// The tick labels on the axes (by the frame's edge for an axis outside it,
// or where the labels find no room on the axis): the x labels under the
// x-axis, the y labels left of the y-axis, a label moved aside from a line
// through it; the grid line keeps its tick. Then the offsets the labels
// count from, as a line below the picture.
void append_tick_labels(std::string& out, Layout& layout) {
    const Area& area = layout.area;
    const Frame& frame = area.frame;
    const double ay = layout.axis_y(), ax = layout.axis_x();
    const double down = 11 + kAscent * kFontSize;
    // Below the frame's border, clear of tick marks on it.
    const double below_edge = area.bottom() + down;
    std::vector<double> xs, ys;
    xs.reserve(static_cast<std::size_t>(std::max(0LL, frame.x.last - frame.x.first + 1)));
    ys.reserve(static_cast<std::size_t>(std::max(0LL, frame.y.last - frame.y.first + 1)));
    for (long long j = frame.x.first; j <= frame.x.last; ++j)
        xs.push_back(area.px_u(frame.x.at(j)));
    for (long long j = frame.y.first; j <= frame.y.last; ++j)
        ys.push_back(area.px_v(frame.y.at(j)));
    // The y labels first: where they stand by the frame's edge, an x label
    // at the frame's left corner gives way to them.
    place_tick_labels(out, layout, "tick-y", frame.y, ys, [&](double y, bool edge) {
        const double mid = y + 0.35 * kFontSize;
        if (edge)
            return Places{
                {kLeft - 9, mid, "end"}, {kLeft - 9, y - 5, "end"}, {kLeft - 9, y + down, "end"}};
        return Places{{ax - 7, mid, "end"},
                      {ax - 7, y - 5, "end"},
                      {ax - 7, y + down, "end"},
                      {ax + 7, mid, "start"}};
    });
    place_tick_labels(out, layout, "tick-x", frame.x, xs, [&](double x, bool edge) {
        if (edge) return Places{{x, below_edge, "middle"}};
        return Places{{x, ay + down, "middle"},
                      {x - 5, ay + down, "end"},
                      {x + 5, ay + down, "start"},
                      {x - 5, ay - 8, "end"}};
    });
    if (!frame.x.offset.empty())
        layout.moved.push_back("x = " + german_form(frame.x.offset) + " + …");
    if (!frame.y.offset.empty())
        layout.moved.push_back("y = " + german_form(frame.y.offset) + " + …");
}

// One curve in the frame's coordinates: v = a·(u − p)² + q, its vertex at
// (p, q); (0, 0) for the pass the frame was fitted to.
struct Curve {
    double a = 0, p = 0, q = 0;
};

// How the curves of a picture of several functions are told apart, also on
// a black-and-white copy: by the dashes first, the colour second.
struct LineStyle {
    const char* colour;
    const char* dashes;  // stroke-dasharray, or "" for a solid line
};
constexpr LineStyle kStyles[] = {
    {"#c00000", ""},         {"#0040a0", "9 5"},  {"#006000", "2 4"},
    {"#000000", "12 4 2 4"}, {"#804000", "16 6"}, {"#600080", "2 4 2 4 8 4"},
};

// Whether the curve meets the frame: its lowest and highest value over the
// frame's x-range reach into its y-range.
bool meets_frame(const Frame& frame, const Curve& curve) {
    const auto v = [&curve](double u) { return curve.a * (u - curve.p) * (u - curve.p) + curve.q; };
    const double at_vertex = v(std::clamp(curve.p, frame.x.lo, frame.x.hi));
    const double at_ends_lo = std::min(v(frame.x.lo), v(frame.x.hi));
    const double at_ends_hi = std::max(v(frame.x.lo), v(frame.x.hi));
    const double lowest = std::min(at_vertex, at_ends_lo),
                 highest = std::max(at_vertex, at_ends_hi);
    return lowest <= frame.y.hi && highest >= frame.y.lo;
}

// The curve over [u0, u1]: with w = u − p, f is a·w² + q, whose Bézier
// control point lies at ((u0 + u1)/2, a·w0·w1 + q). When clipped, the span
// stops a little beyond where the curve leaves the frame, which clips it.
void append_curve(std::string& out, const Area& area, const Curve& curve, bool clipped,
                  const LineStyle& style) {
    const Frame& frame = area.frame;
    const double a = curve.a;
    double u0 = frame.x.lo, u1 = frame.x.hi;
    if (clipped) {
        const double slack = (frame.y.hi - frame.y.lo) / 8;
        const double limit = a > 0 ? frame.y.hi + slack : frame.y.lo - slack;
        const double reach = (limit - curve.q) / a;  // w² where the curve crosses that line
        if (reach <= 0) return;
        const double w = std::sqrt(reach);
        u0 = std::max(u0, curve.p - w);
        u1 = std::min(u1, curve.p + w);
        if (!(u0 < u1)) return;
    }
    const double w0 = u0 - curve.p, w1 = u1 - curve.p;
    const double uc = (u0 + u1) / 2, vc = a * w0 * w1 + curve.q;
    out += "<path class=\"curve\"" + std::string(clipped ? " clip-path=\"url(#frame)\"" : "") +
           " d=\"M " + px(area.px_u(u0)) + " " + px(area.px_v(a * w0 * w0 + curve.q)) + " Q " +
           px(area.px_u(uc)) + " " + px(area.px_v(vc)) + " " + px(area.px_u(u1)) + " " +
           px(area.px_v(a * w1 * w1 + curve.q)) + "\" fill=\"none\" stroke=\"" + style.colour +
           "\" stroke-width=\"2\"";
    if (*style.dashes != '\0')
        out += " stroke-dasharray=\"" + std::string(style.dashes) + "\" stroke-linecap=\"round\"";
    out += "/>\n";
}

// Keeps the labels clear of the curve: its path in the frame as short
// segments, those outside the frame left out (the clip hides them).
void register_curve(Layout& layout, const Curve& curve) {
    const Area& area = layout.area;
    const Frame& frame = area.frame;
    constexpr int kPieces = 240;
    const Box inside{kLeft - 1, kTop - 1, area.right() + 1, area.bottom() + 1};
    const auto at = [&](int k) {
        const double u = frame.x.lo + (frame.x.hi - frame.x.lo) * k / kPieces;
        const double v = curve.a * (u - curve.p) * (u - curve.p) + curve.q;
        return std::array<double, 2>{area.px_u(u), area.px_v(v)};
    };
    std::array<double, 2> from = at(0);
    for (int k = 1; k <= kPieces; ++k) {
        const std::array<double, 2> to = at(k);
        if (segment_meets(inside, from[0], from[1], to[0], to[1])) {
            // Kept within the frame's band, so that a steep piece ending far
            // outside stays a bounded segment.
            const auto clamp_y = [&](double y) {
                return std::clamp(y, kTop - 2, area.bottom() + 2);
            };
            layout.occupied.lines.push_back({from[0], clamp_y(from[1]), to[0], clamp_y(to[1])});
        }
        from = to;
    }
}

// The places tried for the label of a point at (x, y), nearest first:
// below, above and beside it, then further away.
std::vector<std::tuple<double, double, std::string_view>> places_near(double x, double y,
                                                                      bool below_first) {
    std::vector<std::tuple<double, double, std::string_view>> places;
    const double asc = kAscent * kFontSize;
    for (const double d : {6.0, 14.0, 24.0, 36.0}) {
        const std::tuple<double, double, std::string_view> below[] = {
            {x + d, y + d + asc, "start"}, {x - d, y + d + asc, "end"}, {x, y + d + asc, "middle"}};
        const std::tuple<double, double, std::string_view> above[] = {
            {x + d, y - d, "start"}, {x - d, y - d, "end"}, {x, y - d, "middle"}};
        const std::tuple<double, double, std::string_view> beside[] = {
            {x + d + 4, y + 0.35 * kFontSize, "start"}, {x - d - 4, y + 0.35 * kFontSize, "end"}};
        for (const auto& set : below_first ? std::array{below, above} : std::array{above, below})
            places.insert(places.end(), set, set + 3);
        places.insert(places.end(), std::begin(beside), std::end(beside));
    }
    return places;
}

// The vertex (a filled square) and the zeros (open rings) where they lie in
// the frame, told apart by shape on a grey copy as by colour; their labels
// where a place near them is free, else below the picture.
void append_points(std::string& out, Layout& layout, const Pass& pass) {
    const Area& area = layout.area;
    const Frame& frame = area.frame;
    const Eigenschaften& e = pass.e();
    const auto in_frame = [&](double u, double v) { return frame.x.holds(u) && frame.y.holds(v); };
    std::vector<std::pair<std::array<double, 2>, std::string>> labels;
    if (in_frame(0, 0)) {
        const double x = area.px_u(0), y = area.px_v(0);
        out += "<rect class=\"vertex\" x=\"" + px(x - 4.5) + "\" y=\"" + px(y - 4.5) +
               "\" width=\"9\" height=\"9\" fill=\"#0050c0\" stroke=\"#000000\" "
               "stroke-width=\"1\"/>\n";
        layout.occupied.texts.push_back({x - 5, y - 5, x + 5, y + 5});
        labels.push_back({{x, y}, vertex_label(pass)});
    } else {
        layout.moved.push_back(vertex_label(pass));
    }
    // A double zero is one point, whether the report names it once or twice.
    const bool double_zero = !e.xn.empty() && sgn(e.sy) == 0;
    const std::size_t zeros = double_zero ? 1 : e.xn.size();
    for (std::size_t k = 0; k < zeros; ++k) {
        const double u = double_zero ? 0 : zero_offset(frame, e, k), v = -frame.sy;
        std::string label = zero_label(pass.f().a, e, k);
        if (double_zero) label += " (doppelte Nullstelle)";
        if (!in_frame(u, v)) {
            layout.moved.push_back(label);
            continue;
        }
        const double x = area.px_u(u), y = area.px_v(v);
        // A double zero's ring goes round the vertex's square, which stays seen.
        const bool around = double_zero;
        const double r = around ? 8.5 : 5;
        out += "<circle class=\"zero\" cx=\"" + px(x) + "\" cy=\"" + px(y) + "\" r=\"" + px(r) +
               "\" fill=\"" + (around ? "none" : "#ffffff") +
               "\" stroke=\"#006000\" stroke-width=\"2.5\"/>\n";
        layout.occupied.texts.push_back({x - r - 1.5, y - r - 1.5, x + r + 1.5, y + r + 1.5});
        labels.push_back({{x, y}, label});
    }
    const bool below_first = frame.a > 0;
    for (const auto& [at, label] : labels) {
        const auto places = places_near(at[0], at[1], below_first);
        if (!layout.place(out, "point-label", label, places)) layout.moved.push_back(label);
    }
}

}  // namespace

std::string xml_escaped(const std::string& text) {
    constexpr std::string_view kSpecial = "&<>\"'";
    constexpr std::string_view kEntities[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
    std::string out;
    for (const char ch : text) {
        const std::size_t special = kSpecial.find(ch);
        out += special == std::string_view::npos ? std::string_view(&ch, 1) : kEntities[special];
    }
    return out;
}

std::string equation_text(const Rational& a, const Rational& b, const Rational& c) {
    Expr ex;
    const Expr::Id x = ex.x();
    // ±1 as a factor is written as the sign alone: x², -x.
    const auto times = [&ex](const Rational& q, Expr::Id power) {
        if (q == 1) return power;
        if (q == -1) return ex.negate(power);
        return ex.product({ex.number(q), power});
    };
    const Expr::Id sum = ex.sum({times(a, ex.square(x)), sgn(b) != 0 ? times(b, x) : Expr::kNone,
                                 sgn(c) != 0 ? ex.number(c) : Expr::kNone});
    std::string text = "f(x) = ";
    ex.append(text, sum);
    return text;
}

namespace {

// The head of the file, full_width × full_height pixels drawn at cm
// centimetres a pixel, up to the white background, with the arrowhead and
// the frame's clip path.
void append_head(std::string& out, const Area& area, double full_width, double full_height,
                 double cm, const std::string& title) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + px(full_width * cm) +
           "cm\" height=\"" + px(full_height * cm) + "cm\" viewBox=\"0 0 " + px(full_width) + " " +
           px(full_height) + "\" font-family=\"DejaVu Sans\" font-size=\"" + px(kFontSize) +
           "\">\n";
    out += "<title>" + xml_escaped(title) + "</title>\n";
    out +=
        "<defs>\n<marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" "
        "markerWidth=\"8\" markerHeight=\"8\" orient=\"auto\">"
        "<path d=\"M 0 0 L 10 5 L 0 10 z\" fill=\"#000000\"/></marker>\n";
    out += "<clipPath id=\"frame\"><rect x=\"" + px(kLeft) + "\" y=\"" + px(kTop) + "\" width=\"" +
           px(area.width) + "\" height=\"" + px(area.height) + "\"/></clipPath>\n</defs>\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
}

// The text of a positive value to three significant digits.
std::string german(double value);

// Centimetres a pixel: 1 unit = 1 cm where both axes have the same unit and
// the frame spans at most 18 × 25 units (fit_area sized the area so); else
// the frame with its margins is 18 cm wide and scale names what a
// centimetre stands for on each axis.
double centimetres(const Area& area, std::string& scale) {
    if (one_unit_a_centimetre(area)) return 1 / kPixelsPerCm;
    const bool same_unit = area.same_unit;
    const double cm = 18 / (area.right() + kRight);
    const double per_cm_x = 1 / (area.kx * cm), per_cm_y = 1 / (area.ky * cm);
    scale = same_unit
                ? "Maßstab: 1 cm ≙ " + german(per_cm_x)
                : "Maßstab: 1 cm ≙ " + german(per_cm_x) + " (x), " + german(per_cm_y) + " (y)";
    return cm;
}

// The picture in full: head, then body, then the lines below the picture
// (the moved labels, the scale) from footer_top on, each 20 pixels.
std::string assemble(const Area& area, const std::string& title, const std::string& body,
                     std::vector<std::string> footer, double footer_top, double min_width) {
    double full_width = std::max(area.right() + kRight, min_width);
    for (const std::string& line : footer)
        full_width = std::max(full_width, kLeft + text_width(line, kFontSize) + 10);
    std::string scale;
    const double cm = centimetres(area, scale);
    if (!scale.empty()) footer.push_back(scale);
    std::string lines;
    double y = footer_top;
    for (const std::string& line : footer) {
        y += 20;
        append_text(lines, "below", kLeft, y, "start", line);
    }
    const double full_height = std::max(area.bottom() + kBottom, y + 12);
    std::string out;
    append_head(out, area, full_width, full_height, cm, title);
    out += body;
    out += lines;
    out += "</svg>\n";
    return out;
}

// The lowest pixel that a text of the layout reaches, or the frame's bottom.
double lowest_text(const Layout& layout) {
    double y = layout.area.bottom();
    for (const Box& box : layout.occupied.texts) y = std::max(y, box.y1);
    return y;
}

constexpr const char* kOutside = "Die Parabel liegt außerhalb des Fensters.";
constexpr const char* kAllOutside = "Keine der Parabeln liegt im Fenster.";

// d exactly as a rational: a finite double is m·2^k with an integer m.
Rational exactly(double d) {
    int exponent = 0;
    const double mantissa = std::frexp(d, &exponent);  // d = mantissa·2^exponent, |mantissa| < 1
    const auto integer = static_cast<std::int64_t>(std::ldexp(mantissa, 53));
    exponent -= 53;
    // |integer| < 2^53 in two halves of 32 bits: long may have only 32 bits
    // (WebAssembly).
    const auto magnitude = static_cast<std::uint64_t>(integer < 0 ? -integer : integer);
    mpz_class num(static_cast<unsigned long>(magnitude >> 32)), den(1);
    num <<= 32;
    num += static_cast<unsigned long>(magnitude & 0xFFFFFFFFu);
    if (integer < 0) num = -num;
    if (exponent >= 0) {
        mpz_mul_2exp(num.get_mpz_t(), num.get_mpz_t(), static_cast<mp_bitcnt_t>(exponent));
    } else {
        mpz_mul_2exp(den.get_mpz_t(), den.get_mpz_t(), static_cast<mp_bitcnt_t>(-exponent));
    }
    return Rational::from_integers(num, den);
}

constexpr const char* kSubscripts[] = {"₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉"};

// "f₃": f with the number k ≥ 1 in subscript digits.
std::string function_name(std::size_t k) {
    std::string digits = std::to_string(k), name = "f";
    for (const char digit : digits) name += kSubscripts[digit - '0'];
    return name;
}

}  // namespace

namespace {

std::string german(double value) {
    return german_text(three_digits(exactly(value)));
}

// The grid, the curves, the axes and the tick labels of a picture, then the
// note when no curve meets the frame.
void append_frame_and_curves(std::string& out, Layout& layout, std::span<const Curve> curves,
                             std::span<const std::size_t> styles, bool clipped,
                             const char* outside) {
    const Area& area = layout.area;
    append_grid(out, area);
    bool any_meets = false;
    for (std::size_t k = 0; k < curves.size(); ++k) {
        append_curve(out, area, curves[k], clipped, kStyles[styles[k] % std::size(kStyles)]);
        register_curve(layout, curves[k]);
        any_meets = any_meets || meets_frame(area.frame, curves[k]);
    }
    append_axes(out, layout);
    append_tick_labels(out, layout);
    if (!any_meets) {
        // In the middle, or where the axes leave room: in a quarter's middle.
        std::vector<std::tuple<double, double, std::string_view>> places;
        for (const double across : {0.5, 0.25, 0.75}) {
            for (const double down : {0.5, 0.25, 0.75}) {
                // cppcheck-suppress useStlAlgorithm ; a grid of places, not a mapping
                places.emplace_back(kLeft + area.width * across, kTop + area.height * down,
                                    "middle");
            }
        }
        if (!layout.place(out, "note", outside, places)) layout.moved.emplace_back(outside);
    }
}

// The title at the top, kept clear of by every label.
void append_title(std::string& out, Layout& layout, const std::string& title) {
    append_text(out, "title", kLeft, 30, "start", title, kTitleSize);
    layout.occupied.texts.push_back(text_box(title, kTitleSize, kLeft, 30, "start").padded());
}

Layout layout_for(const Area& area) {
    return Layout{.area = area,
                  .occupied = {.texts = {},
                               .lines = {},
                               .bounds = {4, kTop - 24, area.right() + kRight - 4,
                                          area.bottom() + kBottom - 10}},
                  .moved = {}};
}

}  // namespace

std::string svg_picture(const Pass& pass, const GraphWindow* window) {
    const Area area = fit_area(pass, window);
    if (area.frame.failure != nullptr) return "";
    const std::string equation = equation_text(pass.f().a, pass.f().b, pass.f().c);
    Layout layout = layout_for(area);
    std::string body;
    append_title(body, layout, equation);
    const Curve curve{.a = area.frame.a};
    const std::size_t style = 0;
    append_frame_and_curves(body, layout, std::span(&curve, 1), std::span(&style, 1),
                            area.frame.clips, kOutside);
    append_points(body, layout, pass);
    if (!area.same_unit && window == nullptr) layout.moved.emplace_back(kNoteUnequal);
    return assemble(area, equation, body, layout.moved, lowest_text(layout),
                    kLeft + text_width(equation, kTitleSize) + 10);
}

std::string svg_picture(std::span<const Pass* const> passes, const GraphWindow* window) {
    if (passes.empty()) return "";
    if (passes.size() == 1) return svg_picture(*passes[0], window);
    // The frame: the window, or the one that holds the frames fitted to each
    // function alone, in x and y, as a window for the first function that
    // can be drawn.
    std::vector<bool> drawable(passes.size(), false);
    double x_left = HUGE_VAL, x_right = -HUGE_VAL, y_bottom = HUGE_VAL, y_top = -HUGE_VAL;
    for (std::size_t k = 0; k < passes.size(); ++k) {
        const Area alone = fit_area(*passes[k], window);
        if (alone.frame.failure != nullptr) continue;
        drawable[k] = true;
        const Frame& f = alone.frame;
        x_left = std::min(x_left, f.sx + f.x.lo);
        x_right = std::max(x_right, f.sx + f.x.hi);
        y_bottom = std::min(y_bottom, f.sy + f.y.lo);
        y_top = std::max(y_top, f.sy + f.y.hi);
    }
    const auto first = std::find(drawable.begin(), drawable.end(), true);
    if (first == drawable.end()) return "";
    const Pass& base = *passes[static_cast<std::size_t>(first - drawable.begin())];
    GraphWindow common;
    if (window == nullptr) {
        if (!std::isfinite(x_right - x_left) || !std::isfinite(y_top - y_bottom)) return "";
        common = {.x_left = exactly(x_left),
                  .x_right = exactly(x_right),
                  .y_bottom = exactly(y_bottom),
                  .y_top = exactly(y_top)};
    }
    const Area area = fit_area(base, window != nullptr ? window : &common);
    if (area.frame.failure != nullptr) return "";

    std::vector<std::string> legend;
    std::string title;
    double longest = 0;
    for (std::size_t k = 0; k < passes.size(); ++k) {
        const Function& f = passes[k]->f();
        std::string line = equation_text(f.a, f.b, f.c);
        line.replace(0, 1, function_name(k + 1));
        if (!drawable[k]) line += " (nicht darstellbar)";
        title += (k == 0 ? "" : "; ") + line;
        longest = std::max(longest, text_width(line, kFontSize));
        legend.push_back(std::move(line));
    }
    std::vector<Curve> curves;
    std::vector<std::size_t> styles;
    for (std::size_t k = 0; k < passes.size(); ++k) {
        if (!drawable[k]) continue;
        const Eigenschaften& e = passes[k]->e();
        const std::optional<double> p = to_double(e.sx - base.e().sx);
        const std::optional<double> q = to_double(e.sy - base.e().sy);
        const std::optional<double> a = to_double(passes[k]->f().a);
        if (!p || !q || !a) continue;
        curves.push_back({.a = *a, .p = *p, .q = *q});
        styles.push_back(k);
    }
    Layout layout = layout_for(area);
    std::string body;
    append_frame_and_curves(body, layout, curves, styles, true, kAllOutside);
    if (!area.same_unit && window == nullptr) layout.moved.emplace_back(kNoteUnequal);
    // The legend below the picture: a sample of each curve's line and its
    // equation.
    constexpr double kLegendLine = 22;  // pixels per line of the legend
    const double legend_top = lowest_text(layout) + 12;
    body += "<g class=\"legend\">\n";
    for (std::size_t k = 0; k < legend.size(); ++k) {
        const LineStyle& style = kStyles[k % std::size(kStyles)];
        const double top = legend_top + kLegendLine * static_cast<double>(k);
        const std::string mid = px(top + 10);
        body += "<line class=\"legend-line\" x1=\"" + px(kLeft) + "\" y1=\"" + mid + "\" x2=\"" +
                px(kLeft + 44) + "\" y2=\"" + mid + "\" stroke=\"" + style.colour +
                "\" stroke-width=\"2\"";
        if (*style.dashes != '\0')
            body +=
                " stroke-dasharray=\"" + std::string(style.dashes) + "\" stroke-linecap=\"round\"";
        body += "/>\n";
        append_text(body, "legend", kLeft + 54, top + 14, "start", legend[k]);
    }
    body += "</g>\n";
    return assemble(area, title, body, layout.moved,
                    legend_top + kLegendLine * static_cast<double>(legend.size()) - 8,
                    kLeft + 64 + longest);
}
