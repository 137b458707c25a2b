// The parabola as a standalone SVG picture for worksheets, on the frame that
// fit_frame chooses by the terminal picture's rule, drawn in a plotting area
// of at most 640 × 720 pixels.
#pragma once

#include <span>
#include <string>

#include "forms/pass.hpp"
#include "forms/picture/frame.hpp"
#include "number/rational.hpp"

// The picture of pass's function for a worksheet, in the window when one is
// given: the equation as the title, a grid at the ticks dark enough for a
// black-and-white copy, the axes with arrowheads and tick marks, the tick
// labels on the axes (German, as the terminal's picture writes them; by the
// frame's edge where the axis leaves them no room), the names x and y, the
// vertex as a square and the zeros as rings, labelled "S(-3/4 | -17/8)"
// (exact up to 30 characters, else to three significant digits) and
// "N1 ≈ 0,281", and the curve as one quadratic Bézier segment (clipped to a
// window). Every label stands where its box, measured with DejaVu Sans's
// advance widths, keeps clear of the other texts, the axes, the frame and
// the curve; a label with no such place near its point goes to a line below
// the picture, as do the offsets the tick labels count from, and, where the
// axes are divided differently, the terminal's note saying so. Size: 1 unit
// = 1 cm where both axes have the same unit and the frame spans at most
// 18 × 25 units, else 18 cm wide with the scale in a line below; the viewBox
// in pixels at 96 a inch. When the parabola does not meet the window, a
// note in the picture says so. The whole file, or "" when nothing can be
// drawn (fit_frame fails). Never throws but bad_alloc.
std::string svg_picture(const Pass& pass, const GraphWindow* window);

// The functions of several passes in one picture: one frame that holds the
// frames each would get alone (or the window), a curve for each in its own
// line style (solid, dashed, dotted, …, then the colours as well), and a
// legend below the picture "f₁(x) = …", "f₂(x) = …" with a sample of each
// style. A pass whose picture alone cannot be drawn keeps its legend line,
// marked "(nicht darstellbar)", and has no curve. One pass gives the
// picture above; "" when none can be drawn.
std::string svg_picture(std::span<const Pass* const> passes, const GraphWindow* window);

// The equation "f(x) = 2x² + 3x - 1" by the expression printer, as the
// worked solution writes it: "f(x) = 1/2·x²".
std::string equation_text(const Rational& a, const Rational& b, const Rational& c);

// text with &, <, >, " and ' written as XML entities.
std::string xml_escaped(const std::string& text);
