// The SVG picture: the frame and ticks of the terminal picture, mapped to
// pixels, and the curve as one exact quadratic Bézier segment.

#include "forms/picture/svg.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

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
std::string vertex_label(const Eigenschaften& e) {
    std::string text = "S(";
    append_text(text, e.sx);
    text += " | ";
    append_text(text, e.sy);
    text += ")";
    if (text.size() <= 30) return text;
    const Rounded x = rounded(e.sx), y = rounded(e.sy);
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

struct Mapping {
    double x_lo, y_hi, kx, ky;  // u and v to pixels
    double width, height;       // of the plotting area
    double px_u(double u) const { return kLeft + (u - x_lo) * kx; }
    double px_v(double v) const { return kTop + (y_hi - v) * ky; }
};

}  // namespace

std::string xml_escaped(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += ch;
        }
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

SvgPicture svg_picture(const Rational& a, const Rational& b, const Rational& c,
                       const Eigenschaften& e, const GraphWindow* window) {
    // Ticks for the largest area: a label needs about 8 pixels a character
    // across and 24 pixels down.
    auto plot = [&](double width, double height) {
        return plot_parabola(a, e,
                             FrameRequest{std::max(4, static_cast<int>(width / 8)),
                                          std::max(2, static_cast<int>(height / 24)), window});
    };
    DotGrid grid = plot(kMaxWidth, kMaxHeight);
    if (grid.failure != nullptr) return {"", grid.failure};
    double width = kMaxWidth, height = kMaxHeight;
    const auto equal = [&grid, &width, &height] {
        const double x_span = grid.x.hi - grid.x.lo, y_span = grid.y.hi - grid.y.lo;
        const double unit = std::min(kMaxWidth / x_span, kMaxHeight / y_span);
        if (x_span * unit * 3 < kMaxWidth || y_span * unit * 3 < kMaxHeight) return false;
        width = x_span * unit;
        height = y_span * unit;
        return true;
    };
    if (equal()) {
        // Ticks again for the area the squared paper leaves, then the same unit on that frame.
        DotGrid again = plot(width, height);
        if (again.failure == nullptr) grid = std::move(again);
        if (!equal()) {
            width = kMaxWidth;
            height = kMaxHeight;
        }
    }
    const Mapping map{
        grid.x.lo, grid.y.hi, width / (grid.x.hi - grid.x.lo), height / (grid.y.hi - grid.y.lo),
        width,     height};
    const double right = kLeft + width, bottom = kTop + height;
    const std::string equation = equation_text(a, b, c);
    // Room for the title: about 9 pixels a character at its size.
    const double full_width =
        std::max(right + kRight, kLeft + 9.5 * static_cast<double>(equation.size()));

    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + px(full_width) + "\" height=\"" +
           px(bottom + kBottom) + "\" viewBox=\"0 0 " + px(full_width) + " " +
           px(bottom + kBottom) + "\" font-family=\"sans-serif\" font-size=\"13\">\n";
    const std::string title = xml_escaped(equation);
    out += "<title>" + title + "</title>\n";
    out +=
        "<defs>\n<marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" "
        "markerWidth=\"8\" markerHeight=\"8\" orient=\"auto\">"
        "<path d=\"M 0 0 L 10 5 L 0 10 z\" fill=\"#000000\"/></marker>\n";
    out += "<clipPath id=\"frame\"><rect x=\"" + px(kLeft) + "\" y=\"" + px(kTop) + "\" width=\"" +
           px(width) + "\" height=\"" + px(height) + "\"/></clipPath>\n</defs>\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    out += "<text x=\"" + px(kLeft) + "\" y=\"30\" font-size=\"16\">" + title + "</text>\n";

    // The grid and the tick labels.
    out += "<g stroke=\"#d8d8d8\" stroke-width=\"1\">\n";
    for (long long j = grid.x.first; j <= grid.x.last; ++j) {
        const std::string x = px(map.px_u(grid.x.at(j)));
        out += "<line class=\"grid-x\" x1=\"" + x + "\" y1=\"" + px(kTop) + "\" x2=\"" + x +
               "\" y2=\"" + px(bottom) + "\"/>\n";
    }
    for (long long j = grid.y.first; j <= grid.y.last; ++j) {
        const std::string y = px(map.px_v(grid.y.at(j)));
        out += "<line class=\"grid-y\" x1=\"" + px(kLeft) + "\" y1=\"" + y + "\" x2=\"" +
               px(right) + "\" y2=\"" + y + "\"/>\n";
    }
    out += "<rect x=\"" + px(kLeft) + "\" y=\"" + px(kTop) + "\" width=\"" + px(width) +
           "\" height=\"" + px(height) + "\" fill=\"none\" stroke=\"#a0a0a0\"/>\n</g>\n";
    out += "<g fill=\"#000000\">\n";
    for (long long j = grid.x.first; j <= grid.x.last; ++j) {
        out += "<text class=\"tick-x\" x=\"" + px(map.px_u(grid.x.at(j))) + "\" y=\"" +
               px(bottom + 18) + "\" text-anchor=\"middle\">" + xml_escaped(grid.x.label(j)) +
               "</text>\n";
    }
    for (long long j = grid.y.first; j <= grid.y.last; ++j) {
        out += "<text class=\"tick-y\" x=\"" + px(kLeft - 6) + "\" y=\"" +
               px(map.px_v(grid.y.at(j)) + 4) + "\" text-anchor=\"end\">" +
               xml_escaped(grid.y.label(j)) + "</text>\n";
    }
    std::string offsets;
    if (!grid.x.offset.empty()) offsets += "x = " + grid.x.offset + " + …   ";
    if (!grid.y.offset.empty()) offsets += "y = " + grid.y.offset + " + …";
    if (!offsets.empty()) {
        out += "<text x=\"" + px(kLeft) + "\" y=\"" + px(bottom + 40) + "\">" +
               xml_escaped(offsets) + "</text>\n";
    }
    out += "</g>\n";

    // The axes where they lie in the frame, with arrowheads and names.
    out += "<g stroke=\"#000000\" stroke-width=\"1.5\">\n";
    if (grid.axis_row >= 0) {
        const std::string y = px(map.px_v(-grid.sy));
        out += "<line class=\"axis-x\" x1=\"" + px(kLeft) + "\" y1=\"" + y + "\" x2=\"" +
               px(right + 20) + "\" y2=\"" + y + "\" marker-end=\"url(#arrow)\"/>\n";
        out += "<text x=\"" + px(right + 22) + "\" y=\"" + px(map.px_v(-grid.sy) - 6) +
               "\" stroke=\"none\" font-style=\"italic\">x</text>\n";
    } else {
        out += "<text x=\"" + px(right + 8) + "\" y=\"" + px(bottom + 18) +
               "\" stroke=\"none\" font-style=\"italic\">x</text>\n";
    }
    if (grid.axis_column >= 0) {
        const std::string x = px(map.px_u(-grid.sx));
        out += "<line class=\"axis-y\" x1=\"" + x + "\" y1=\"" + px(bottom) + "\" x2=\"" + x +
               "\" y2=\"" + px(kTop - 20) + "\" marker-end=\"url(#arrow)\"/>\n";
        out += "<text x=\"" + px(map.px_u(-grid.sx) + 8) + "\" y=\"" + px(kTop - 12) +
               "\" stroke=\"none\" font-style=\"italic\">y</text>\n";
    } else {
        out += "<text x=\"" + px(kLeft - 24) + "\" y=\"" + px(kTop - 12) +
               "\" stroke=\"none\" font-style=\"italic\">y</text>\n";
    }
    out += "</g>\n";

    // The curve over [u0, u1]: with the vertex at the origin f is a·u², whose
    // Bézier control point lies at ((u0 + u1)/2, a·u0·u1). In a window the
    // span stops a little beyond where the curve leaves it.
    double u0 = grid.x.lo, u1 = grid.x.hi;
    bool visible = true;
    if (window != nullptr) {
        const double slack = (grid.y.hi - grid.y.lo) / 8;
        const double limit = grid.a > 0 ? grid.y.hi + slack : grid.y.lo - slack;
        const double reach = limit / grid.a;  // u² where the curve crosses that line
        if (reach <= 0) {
            visible = false;
        } else {
            const double w = std::sqrt(reach);
            u0 = std::max(u0, -w);
            u1 = std::min(u1, w);
            visible = u0 < u1;
        }
    }
    if (visible) {
        const double uc = (u0 + u1) / 2, vc = grid.a * u0 * u1;
        out += "<path class=\"curve\"" +
               std::string(window != nullptr ? " clip-path=\"url(#frame)\"" : "") + " d=\"M " +
               px(map.px_u(u0)) + " " + px(map.px_v(grid.a * u0 * u0)) + " Q " + px(map.px_u(uc)) +
               " " + px(map.px_v(vc)) + " " + px(map.px_u(u1)) + " " +
               px(map.px_v(grid.a * u1 * u1)) +
               "\" fill=\"none\" stroke=\"#c00000\" stroke-width=\"2\"/>\n";
    }

    // The vertex and the zeros.
    const auto point = [&](const char* kind, double u, double v, const std::string& label,
                           const char* colour) {
        if (u < grid.x.lo || u > grid.x.hi || v < grid.y.lo || v > grid.y.hi) return;
        const double x = map.px_u(u), y = map.px_v(v);
        const bool right_side = x < kLeft + width * 0.7;
        out += "<circle class=\"" + std::string(kind) + "\" cx=\"" + px(x) + "\" cy=\"" + px(y) +
               "\" r=\"4\" fill=\"" + colour + "\"/>\n";
        out += "<text x=\"" + px(right_side ? x + 8 : x - 8) + "\" y=\"" +
               px(std::string(kind) == "vertex" ? y + 18 : y - 8) + "\" text-anchor=\"" +
               (right_side ? "start" : "end") + "\">" + xml_escaped(label) + "</text>\n";
    };
    point("vertex", 0, 0, vertex_label(e), "#0050c0");
    const double w = e.xn.size() == 2 ? std::sqrt(-grid.sy / grid.a) : 0;
    for (std::size_t k = 0; k < e.xn.size(); ++k) {
        if (e.xn.size() == 1) break;  // the double zero is the vertex
        point("zero", k == 0 ? w : -w, -grid.sy, zero_label(a, e, k), "#008000");
    }
    if (e.xn.size() == 1) {
        out += "<text x=\"" + px(right) + "\" y=\"30\" text-anchor=\"end\">" +
               xml_escaped(zero_label(a, e, 0) + " (doppelte Nullstelle)") + "</text>\n";
    }
    out += "</svg>\n";
    return {out, nullptr};
}

std::string svg_picture(const Pass& pass, const GraphWindow* window) {
    return svg_picture(pass.f().a, pass.f().b, pass.f().c, pass.e(), window).text;
}
