// The exact forms of f(x) = ax² + bx + c as a text block: vertex form,
// discriminant, exact zeros, factored form, y-intercept and range.
#pragma once

#include <string>

#include "analysis/eigenschaften.hpp"
#include "forms/expr/expr.hpp"
#include "forms/pass.hpp"
#include "number/rational.hpp"

struct ExactZeros;

// The block for a ≠ 0, the constant term c and e = analyse(a, b, c): a
// heading and one line per form, each ending with a line feed, and an empty
// line at the end. Every number is exact, in the text form of
// append_text. No part of it goes through doubles.
std::string exact_forms(const Rational& a, const Rational& c, const Eigenschaften& e);

// The same block for pass, appended to out.
void append_exact_forms(std::string& out, const Pass& pass);

// The integer m under the root of the zeros sx ± r·√m, as a Rational.
Rational zero_radicand(const ExactZeros& zeros);

// The leaf r·√m of the irrational zeros sx ± r·√m, added to ex: √17/4,
// 3√5/2, 2√2.
Expr::Id zero_root_term(Expr& ex, const ExactZeros& zeros);
