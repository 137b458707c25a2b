// Exact zeros through the square part of the discriminant.

#include "analysis/exact_zeros.hpp"

#include <utility>

#include "number/square_part.hpp"

Rational discriminant(const Rational& a, const Rational& sy) {
    return Rational(-4) * a * sy;
}

ExactZeros exact_zeros(const Rational& a, const Rational& sx, const Rational& d) {
    ExactZeros zeros;
    if (d < 0) return zeros;
    if (d == 0) {
        zeros.kind = ZeroKind::double_zero;
        zeros.x1 = zeros.x2 = sx;
        return zeros;
    }
    // √d = k·√m, so the zeros are sx ± r·√m with r = k/(2|a|).
    SquarePart root = square_part(d);
    zeros.r = root.k / (2 * (sgn(a) < 0 ? -a : a));
    zeros.m = std::move(root.m);
    if (zeros.m != 1) {
        zeros.kind = ZeroKind::irrational_pair;
        return zeros;
    }
    zeros.kind = ZeroKind::rational_pair;
    zeros.x1 = sx + zeros.r;
    zeros.x2 = sx - zeros.r;
    return zeros;
}
