// The parabola as a standalone SVG picture for worksheets, on the frame that
// fit_frame chooses for a plotting area of at most 640 × 480 pixels.
#pragma once

#include <string>

#include "forms/pass.hpp"
#include "forms/picture/frame.hpp"
#include "number/rational.hpp"

// The picture of pass's function, in the window when one is given: a light
// grid at the ticks, the axes with arrowheads where they lie in the frame,
// the tick labels, the names x and y, the equation as the title, the vertex
// and the zeros as labelled points, and the curve as one quadratic Bézier
// segment (clipped to a window). Both axes have the same unit where the
// frame's sides differ by a factor of at most three. The whole file, or ""
// when nothing can be drawn (fit_frame fails). Never throws but bad_alloc.
std::string svg_picture(const Pass& pass, const GraphWindow* window);

// The equation "f(x) = 2x² + 3x - 1", with fractions in brackets: "(1/2)x²".
std::string equation_text(const Rational& a, const Rational& b, const Rational& c);

// text with &, <, >, " and ' written as XML entities.
std::string xml_escaped(const std::string& text);
