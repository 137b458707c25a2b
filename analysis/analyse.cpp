// Case split on whether b and c are zero, with the vertex kept exact and the
// zeros computed as m ± s (or ±r) in double arithmetic:
//
//   case  condition        sx          sy              xn
//   1     b = 0, c = 0     0           0               [0.0]
//   2     b = 0, c ≠ 0     0           c               [r, −r] unless a, c share a sign
//   3, 4  b ≠ 0            −b/(2a)     c − b²/(4a)     [m + s, m − s] unless a, sy share a sign
//
// with r = √(−c/a), m = −b/(2a) and s = √((b² − 4ac)/(4a²)) = √(−sy/a).
// Rational arithmetic takes its own fast path for everyday values, so the
// steps are written once for every size.

#include "analysis/analyse.hpp"

#include <cmath>

namespace {

// The double of x / y, or the failure that ends the pass, naming the value.
double to_double_or_throw(const Rational& x, const Rational& y, DoubleOf which) {
    if (auto d = to_double(x, y)) return *d;
    throw BeyondDouble(which);
}

// True when both are positive or both are negative; zero shares no sign.
bool same_sign(const Rational& p, const Rational& q) {
    return sgn(p) != 0 && sgn(p) == sgn(q);
}

}  // namespace

Eigenschaften analyse(const Rational& a, const Rational& b, const Rational& c) {
    Eigenschaften e;
    // Decided on the double of a, so a positive a that rounds to 0 gives 'w'.
    e.m1 = to_double_or_throw(a, 1, DoubleOf::coefficient_a) > 0 ? 'f' : 'w';

    if (b == 0) {
        // e.sx is 0 already.
        if (c == 0) {
            e.xn = {0.0};  // f(x) = ax²: the vertex is the only zero.
        } else {
            e.sy = c;
            if (!same_sign(a, c)) {
                const double r = std::sqrt(to_double_or_throw(-c, a, DoubleOf::radicand_c));
                e.xn = {r, -r};
            }
        }
        return e;
    }

    e.sx = -b / (2 * a);
    // sy = f(sx) = (4ac − b²)/(4a), written as c + b·sx/2, the same value with
    // smaller operands.
    e.sy = c + b * e.sx / 2;
    if (!same_sign(a, e.sy)) {
        const double m = to_double_or_throw(e.sx, 1, DoubleOf::vertex_x);
        const double s = std::sqrt(to_double_or_throw(-e.sy, a, DoubleOf::radicand_d));
        e.xn = {m + s, m - s};
    }
    return e;
}
