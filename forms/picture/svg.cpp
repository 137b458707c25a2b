// The SVG picture: the frame fitted to the plotting area (again for squared
// paper where the sides allow), mapped to pixels; the grid, labels and axes;
// the curve as one exact quadratic Bézier segment; the vertex and the zeros.

#include "forms/picture/svg.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "forms/picture/rounded.hpp"
#include "forms/text/float_digits.hpp"

namespace {

constexpr double kLeft = 80, kTop = 60, kRight = 40, kBottom = 50;  // margins in pixels
constexpr double kMaxWidth = 640, kMaxHeight = 480;                 // of the plotting area

// A number of pixels, to two decimals: the renderers work in single precision.
std::string px(double value) {
    char buffer[64];
    const auto end = float_to_chars(buffer, buffer + sizeof buffer, value, FloatForm::fixed, 2).ptr;
    return {buffer, end};
}

// The text of a coefficient before a power of x: "" for 1, "-" for −1,
// "(1/2)" for a fraction.
std::string factor(const Rational& q) {
    if (q == 1) return "";
    if (q == -1) return "-";
    std::string text;
    append_text(text, q);
    return text.find('/') == std::string::npos ? text : "(" + text + ")";
}

// The shortest text of a double that reads back to it.
std::string shortest(double value) {
    char buffer[64];
    const auto end = float_to_chars(buffer, buffer + sizeof buffer, value, FloatForm::shortest).ptr;
    return {buffer, end};
}

// How a point is labelled: the report's form, or the rounded one when that
// is longer than 30 characters.
std::string vertex_label(const Pass& pass) {
    std::string text = "S(";
    text += pass.sx_text();
    text += " | ";
    text += pass.sy_text();
    text += ")";
    if (text.size() <= 30) return text;
    const Rounded x = rounded(pass.e().sx), y = rounded(pass.e().sy);
    return "S ≈ (" + x.text + " | " + y.text + ")";
}

std::string zero_label(const Rational& a, const Eigenschaften& e, std::size_t k) {
    std::string name = "N";
    if (e.xn.size() == 2) name += std::to_string(k + 1);
    std::string text = name + " = " + shortest(e.xn[k]);
    if (text.size() <= 30) return text;
    const Rounded n =
        e.xn.size() == 1 ? rounded(e.sx) : rounded_zero(e.xn[k], a, e.sx, e.sy, k == 0 ? 1 : -1);
    return name + " ≈ " + n.text;
}

// The frame and the plotting area of width × height pixels at (kLeft, kTop),
// with the map from coordinates relative to the vertex to pixels.
struct Area {
    Frame frame;
    double width = kMaxWidth, height = kMaxHeight;
    double kx = 0, ky = 0;  // pixels per unit across and down

    double right() const { return kLeft + width; }
    double bottom() const { return kTop + height; }
    double px_u(double u) const { return kLeft + (u - frame.x.lo) * kx; }
    double px_v(double v) const { return kTop + (frame.y.hi - v) * ky; }
};

// The frame fitted to the largest area (a label needs about 8 pixels a
// character across and 24 pixels down), and where the sides differ by a
// factor of three at most, fitted again to the area that gives both axes
// the same unit. The frame's failure when nothing can be drawn.
Area fit_area(const Pass& pass, const GraphWindow* window) {
    const auto fit = [&](double width, double height) {
        return fit_frame(pass.f().a, pass.e(),
                         {.columns = std::max(4, static_cast<int>(width / 8)),
                          .rows = std::max(2, static_cast<int>(height / 24)),
                          .window = window});
    };
    Area area{.frame = fit(kMaxWidth, kMaxHeight)};
    if (area.frame.failure != nullptr) return area;
    // Sets the area for the same unit on both axes, where the sides allow.
    const auto equal = [&area] {
        const double x_span = area.frame.x.hi - area.frame.x.lo;
        const double y_span = area.frame.y.hi - area.frame.y.lo;
        const double unit = std::min(kMaxWidth / x_span, kMaxHeight / y_span);
        if (x_span * unit * 3 < kMaxWidth || y_span * unit * 3 < kMaxHeight) return false;
        area.width = x_span * unit;
        area.height = y_span * unit;
        return true;
    };
    if (equal()) {
        // Ticks again for the area the squared paper leaves, then the same
        // unit on that frame.
        Frame again = fit(area.width, area.height);
        if (again.failure == nullptr) area.frame = std::move(again);
        if (!equal()) {
            area.width = kMaxWidth;
            area.height = kMaxHeight;
        }
    }
    area.kx = area.width / (area.frame.x.hi - area.frame.x.lo);
    area.ky = area.height / (area.frame.y.hi - area.frame.y.lo);
    return area;
}

// The light grid at the ticks, the frame's border, the tick labels and the
// offsets they count from.
void append_grid(std::string& out, const Area& area) {
    const Frame& frame = area.frame;
    out += "<g stroke=\"#d8d8d8\" stroke-width=\"1\">\n";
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
           "\" height=\"" + px(area.height) + "\" fill=\"none\" stroke=\"#a0a0a0\"/>\n</g>\n";
    out += "<g fill=\"#000000\">\n";
    for (long long j = frame.x.first; j <= frame.x.last; ++j) {
        out += "<text class=\"tick-x\" x=\"" + px(area.px_u(frame.x.at(j))) + "\" y=\"" +
               px(area.bottom() + 18) + "\" text-anchor=\"middle\">" +
               xml_escaped(frame.x.label(j)) + "</text>\n";
    }
    for (long long j = frame.y.first; j <= frame.y.last; ++j) {
        out += "<text class=\"tick-y\" x=\"" + px(kLeft - 6) + "\" y=\"" +
               px(area.px_v(frame.y.at(j)) + 4) + "\" text-anchor=\"end\">" +
               xml_escaped(frame.y.label(j)) + "</text>\n";
    }
    std::string offsets;
    if (!frame.x.offset.empty()) offsets += "x = " + frame.x.offset + " + …   ";
    if (!frame.y.offset.empty()) offsets += "y = " + frame.y.offset + " + …";
    if (!offsets.empty()) {
        out += "<text x=\"" + px(kLeft) + "\" y=\"" + px(area.bottom() + 40) + "\">" +
               xml_escaped(offsets) + "</text>\n";
    }
    out += "</g>\n";
}

// The name of an axis at (x, y), in italics.
void append_axis_name(std::string& out, double x, double y, const char* name) {
    out += "<text x=\"" + px(x) + "\" y=\"" + px(y) + "\" stroke=\"none\" font-style=\"italic\">" +
           name + "</text>\n";
}

// The axes where they lie in the frame, with arrowheads, and their names:
// at their arrowheads, or by the frame's corners.
void append_axes(std::string& out, const Area& area) {
    const Frame& frame = area.frame;
    out += "<g stroke=\"#000000\" stroke-width=\"1.5\">\n";
    if (frame.shows_x_axis()) {
        const std::string y = px(area.px_v(-frame.sy));
        out += "<line class=\"axis-x\" x1=\"" + px(kLeft) + "\" y1=\"" + y + "\" x2=\"" +
               px(area.right() + 20) + "\" y2=\"" + y + "\" marker-end=\"url(#arrow)\"/>\n";
        append_axis_name(out, area.right() + 22, area.px_v(-frame.sy) - 6, "x");
    } else {
        append_axis_name(out, area.right() + 8, area.bottom() + 18, "x");
    }
    if (frame.shows_y_axis()) {
        const std::string x = px(area.px_u(-frame.sx));
        out += "<line class=\"axis-y\" x1=\"" + x + "\" y1=\"" + px(area.bottom()) + "\" x2=\"" +
               x + "\" y2=\"" + px(kTop - 20) + "\" marker-end=\"url(#arrow)\"/>\n";
        append_axis_name(out, area.px_u(-frame.sx) + 8, kTop - 12, "y");
    } else {
        append_axis_name(out, kLeft - 24, kTop - 12, "y");
    }
    out += "</g>\n";
}

// The curve over [u0, u1]: with the vertex at the origin f is a·u², whose
// Bézier control point lies at ((u0 + u1)/2, a·u0·u1). In a window the
// span stops a little beyond where the curve leaves it, and the frame
// clips it.
void append_curve(std::string& out, const Area& area) {
    const Frame& frame = area.frame;
    const double a = frame.a;
    double u0 = frame.x.lo, u1 = frame.x.hi;
    if (frame.clips) {
        const double slack = (frame.y.hi - frame.y.lo) / 8;
        const double limit = a > 0 ? frame.y.hi + slack : frame.y.lo - slack;
        const double reach = limit / a;  // u² where the curve crosses that line
        if (reach <= 0) return;
        const double w = std::sqrt(reach);
        u0 = std::max(u0, -w);
        u1 = std::min(u1, w);
        if (!(u0 < u1)) return;
    }
    const double uc = (u0 + u1) / 2, vc = a * u0 * u1;
    out += "<path class=\"curve\"" + std::string(frame.clips ? " clip-path=\"url(#frame)\"" : "") +
           " d=\"M " + px(area.px_u(u0)) + " " + px(area.px_v(a * u0 * u0)) + " Q " +
           px(area.px_u(uc)) + " " + px(area.px_v(vc)) + " " + px(area.px_u(u1)) + " " +
           px(area.px_v(a * u1 * u1)) +
           "\" fill=\"none\" stroke=\"#c00000\" stroke-width=\"2\"/>\n";
}

// The vertex and the zeros as labelled points where they lie in the frame;
// a double zero named in the top right corner.
void append_points(std::string& out, const Area& area, const Pass& pass) {
    const Frame& frame = area.frame;
    const Eigenschaften& e = pass.e();
    const auto point = [&](const char* kind, double u, double v, const std::string& label,
                           const char* colour) {
        if (u < frame.x.lo || u > frame.x.hi || v < frame.y.lo || v > frame.y.hi) return;
        const double x = area.px_u(u), y = area.px_v(v);
        const bool right_side = x < kLeft + area.width * 0.7;
        out += "<circle class=\"" + std::string(kind) + "\" cx=\"" + px(x) + "\" cy=\"" + px(y) +
               "\" r=\"4\" fill=\"" + colour + "\"/>\n";
        out += "<text x=\"" + px(right_side ? x + 8 : x - 8) + "\" y=\"" +
               px(std::string(kind) == "vertex" ? y + 18 : y - 8) + "\" text-anchor=\"" +
               (right_side ? "start" : "end") + "\">" + xml_escaped(label) + "</text>\n";
    };
    point("vertex", 0, 0, vertex_label(pass), "#0050c0");
    if (e.xn.size() == 2) {
        for (std::size_t k = 0; k < 2; ++k) {
            point("zero", zero_offset(frame, e, k), -frame.sy, zero_label(pass.f().a, e, k),
                  "#008000");
        }
    } else if (e.xn.size() == 1) {
        out += "<text x=\"" + px(area.right()) + "\" y=\"30\" text-anchor=\"end\">" +
               xml_escaped(zero_label(pass.f().a, e, 0) + " (doppelte Nullstelle)") + "</text>\n";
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
    std::string text = "f(x) = " + factor(a) + "x²";
    const auto term = [&text](const Rational& q, const std::string& power) {
        if (sgn(q) == 0) return;
        text += sgn(q) < 0 ? " - " : " + ";
        const Rational magnitude = sgn(q) < 0 ? -q : q;
        if (power.empty()) {
            append_text(text, magnitude);
        } else {
            text += factor(magnitude) + power;
        }
    };
    term(b, "x");
    term(c, "");
    return text;
}

std::string svg_picture(const Pass& pass, const GraphWindow* window) {
    const Area area = fit_area(pass, window);
    if (area.frame.failure != nullptr) return "";
    const std::string equation = equation_text(pass.f().a, pass.f().b, pass.f().c);
    // Room for the title: about 9 pixels a character at its size.
    const double full_width =
        std::max(area.right() + kRight, kLeft + 9.5 * static_cast<double>(equation.size()));
    const std::string height = px(area.bottom() + kBottom);

    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + px(full_width) + "\" height=\"" +
           height + "\" viewBox=\"0 0 " + px(full_width) + " " + height +
           "\" font-family=\"sans-serif\" font-size=\"13\">\n";
    const std::string title = xml_escaped(equation);
    out += "<title>" + title + "</title>\n";
    out +=
        "<defs>\n<marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" "
        "markerWidth=\"8\" markerHeight=\"8\" orient=\"auto\">"
        "<path d=\"M 0 0 L 10 5 L 0 10 z\" fill=\"#000000\"/></marker>\n";
    out += "<clipPath id=\"frame\"><rect x=\"" + px(kLeft) + "\" y=\"" + px(kTop) + "\" width=\"" +
           px(area.width) + "\" height=\"" + px(area.height) + "\"/></clipPath>\n</defs>\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    out += "<text x=\"" + px(kLeft) + "\" y=\"30\" font-size=\"16\">" + title + "</text>\n";
    append_grid(out, area);
    append_axes(out, area);
    append_curve(out, area);
    append_points(out, area, pass);
    out += "</svg>\n";
    return out;
}
