// Exact zeros through the square part of the radicand.

#include "analysis/exact_roots.hpp"

#include <cstdint>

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
    // √d = k·√m/q with p·q = k²·m: in words when p and q are below 2^63, so
    // that p·q < 2^126, k < 2^63 and q are words too.
    const mpz_class p = numerator(d), q = denominator(d);
    Rational k, q_value;
    if (mpz_sizeinbase(p.get_mpz_t(), 2) < 64 && mpz_sizeinbase(q.get_mpz_t(), 2) < 64) {
        const WordSquarePart part = square_part(UInt128(p.get_ui()) * q.get_ui());
        k = Rational(static_cast<std::int64_t>(part.k));
        q_value = Rational(q.get_si());
        if (part.m != 1) zeros.m = to_mpz(part.m);
    } else {
        SquarePart part = square_part(p * q);
        k = Rational::from_integers(part.k, 1);
        q_value = Rational::from_integers(q, 1);
        zeros.m = std::move(part.m);
    }
    // r = (k/q) · 1/(2|a|): the gcds of the products are crosswise, of a large
    // and a small number where a factor is small, never of a product.
    zeros.r = (k / q_value) * (Rational(1) / (Rational(2) * (sgn(a) < 0 ? -a : a)));
    if (zeros.m != 1) {
        zeros.kind = ZeroKind::irrational_pair;
        return zeros;
    }
    zeros.kind = ZeroKind::rational_pair;
    zeros.x1 = sx + zeros.r;
    zeros.x2 = sx - zeros.r;
    return zeros;
}
