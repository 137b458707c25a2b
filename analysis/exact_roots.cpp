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

// x · y. Both are in lowest terms, so only the crosswise gcds can cancel:
// gcds of a large and a small number where one factor is small.
Fraction multiply(const Fraction& x, const Fraction& y) {
    const Fraction left = reduced(x.num, y.den);
    const Fraction right = reduced(y.num, x.den);
    return {left.num * right.num, left.den * right.den};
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

ExactZeros exact_zeros(const Rational& a, const Rational& sx, const Rational& d) {
    ExactZeros zeros;
    if (d < 0) return zeros;
    if (d == 0) {
        zeros.kind = ZeroKind::double_zero;
        zeros.x1 = zeros.x2 = to_fraction(sx);
        return zeros;
    }
    const mpz_class q = denominator(d);
    SquarePart part = square_part(numerator(d) * q);
    // 1/(2|a|) = ad/(2|an|), in lowest terms: ad and an are coprime, so only
    // a 2 in ad can cancel.
    Fraction half_reciprocal{denominator(a), numerator(a)};
    mpz_abs(half_reciprocal.den.get_mpz_t(), half_reciprocal.den.get_mpz_t());
    if (mpz_even_p(half_reciprocal.num.get_mpz_t())) {
        half_reciprocal.num >>= 1;
    } else {
        half_reciprocal.den <<= 1;
    }
    zeros.r = multiply(reduced(std::move(part.k), q), half_reciprocal);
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
