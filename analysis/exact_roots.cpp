// Exact zeros through the square part of the radicand.

#include "analysis/exact_roots.hpp"

#include "number/square_part.hpp"

namespace {

// num / den reduced, for den > 0.
Fraction reduced(mpz_class num, mpz_class den) {
    mpz_class g;
    mpz_gcd(g.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
    if (g != 1) {
        mpz_divexact(num.get_mpz_t(), num.get_mpz_t(), g.get_mpz_t());
        mpz_divexact(den.get_mpz_t(), den.get_mpz_t(), g.get_mpz_t());
    }
    return {std::move(num), std::move(den)};
}

// x + sign·y, sign = ±1.
Fraction add(const Fraction& x, int sign, const Fraction& y) {
    mpz_class num = x.num * y.den;
    const mpz_class term = y.num * x.den;
    if (sign > 0) {
        num += term;
    } else {
        num -= term;
    }
    return reduced(std::move(num), x.den * y.den);
}

}  // namespace

Fraction to_fraction(const Rational& q) {
    return {numerator(q), denominator(q)};
}

Rational discriminant(const Rational& a, const Rational& sy) {
    return Rational(-4) * a * sy;
}

ExactZeros exact_zeros(const Rational& a, const Rational& sx, const Rational& sy) {
    ExactZeros zeros;
    const Rational t = -sy / a;
    if (t < 0) return zeros;
    if (t == 0) {
        zeros.kind = ZeroKind::double_zero;
        zeros.x1 = zeros.x2 = to_fraction(sx);
        return zeros;
    }
    const mpz_class q = denominator(t);
    SquarePart part = square_part(numerator(t) * q);
    zeros.r = reduced(std::move(part.k), q);
    if (part.m != 1) {
        zeros.kind = ZeroKind::irrational_pair;
        zeros.m = std::move(part.m);
        return zeros;
    }
    zeros.kind = ZeroKind::rational_pair;
    const Fraction vertex = to_fraction(sx);
    zeros.x1 = add(vertex, 1, zeros.r);
    zeros.x2 = add(vertex, -1, zeros.r);
    return zeros;
}
