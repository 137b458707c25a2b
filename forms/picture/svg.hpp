// The parabola as a standalone SVG picture for worksheets.
#pragma once

#include <string>

#include "analysis/eigenschaften.hpp"
#include "forms/pass.hpp"
#include "forms/picture/graph.hpp"
#include "number/rational.hpp"

struct SvgPicture {
    std::string text;               // the whole file, or "" on failure
    const char* failure = nullptr;  // why nothing can be drawn, or nullptr
};

// The picture of f(x) = ax² + bx + c (a ≠ 0, e = analyse(a, b, c)) on the
// frame that plot_parabola chooses, or in the window when one is given: a
// light grid at the ticks, the axes with arrowheads where they lie in the
// frame, the tick labels, the names x and y, the equation as the title, the
// vertex and the zeros as labelled points, and the curve as one quadratic
// Bézier segment (clipped to a window). Both axes have the same unit where
// the frame's sides differ by a factor of at most three.
SvgPicture svg_picture(const Rational& a, const Rational& b, const Rational& c,
                       const Eigenschaften& e, const GraphWindow* window);

// The picture of pass's function: its text, or "" when it cannot be drawn.
std::string svg_picture(const Pass& pass, const GraphWindow* window);

// The equation "f(x) = 2x² + 3x - 1", with fractions in brackets: "(1/2)x²".
std::string equation_text(const Rational& a, const Rational& b, const Rational& c);

// text with &, <, >, " and ' written as XML entities.
std::string xml_escaped(const std::string& text);
