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
#include <optional>

namespace {

// The double d of the value named, or the failure that ends the pass.
double checked(std::optional<double> d, DoubleOf which) {
    if (d) return *d;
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
    e.m1 = checked(to_double(a), DoubleOf::coefficient_a) > 0 ? Monotonie::f : Monotonie::w;

    if (b == 0) {
        // e.sx is 0 already.
        if (c == 0) {
            e.xn = {0.0};  // f(x) = ax²: the vertex is the only zero.
        } else {
            e.sy = c;
            if (!same_sign(a, c)) {
                const double r = std::sqrt(checked(to_double(-c, a), DoubleOf::radicand_c));
                e.xn = {r, -r};
            }
        }
        return e;
    }

    // sx = −b/(2a), and sy = f(sx) = (4ac − b²)/(4a), written as c + (b/2)·sx,
    // the same value with smaller operands; b/2 serves both.
    const Rational half_b = b / 2;
    e.sx = -half_b / a;
    e.sy = c + half_b * e.sx;
    if (!same_sign(a, e.sy)) {
        const double m = checked(to_double(e.sx), DoubleOf::vertex_x);
        const double s = std::sqrt(checked(to_double(-e.sy, a), DoubleOf::radicand_d));
        e.xn = {m + s, m - s};
    }
    return e;
}
