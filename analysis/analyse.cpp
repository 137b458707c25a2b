// Case split on whether b and c are zero, with the vertex kept exact and the
// zeros computed as m ± s in double arithmetic. The same steps run twice over:
// in 128-bit integers for everyday values, and in GMP's integers for all.

#include "analysis/analyse.hpp"

#include <cmath>
#include <stdexcept>

#include "number/small.hpp"

namespace {

// to_double, with a missing result turned into the failure that ends the pass.
double to_double_or_throw(const mpz_class& num, const mpz_class& den) {
    if (auto d = to_double(num, den)) return *d;
    throw std::range_error("Wert außerhalb des Bereichs von double");
}

double to_double_or_throw(const Rational& q) {
    return to_double_or_throw(q.get_num(), q.get_den());
}

// The double nearest to x / y for y != 0. Only the double is needed, so the
// quotient is never reduced.
double quotient_to_double(const Rational& x, const Rational& y) {
    mpz_class num = x.get_num() * y.get_den();
    mpz_class den = x.get_den() * y.get_num();
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return to_double_or_throw(num, den);
}

// True when both are positive or both are negative; zero shares no sign.
bool same_sign(const Rational& p, const Rational& q) {
    const int s = sgn(p);
    return s != 0 && s == sgn(q);
}

}  // namespace

namespace {

// analyse_small, writing into e: false when it can't, and then e may hold
// part of a result. A record built in place is not moved, and a move of a
// Rational costs allocations.
bool analyse_small_into(const Rational& a, const Rational& b, const Rational& c, Eigenschaften& e) {
    const auto sa = to_small(a), sb = to_small(b), sc = to_small(c);
    if (!sa || !sb || !sc) return false;
    // |a| >= 2^-63, so its double is never 0 and has the sign of a.
    e.m1 = sa->num > 0 ? 'f' : 'w';

    if (sb->num == 0) {
        e.sx = 0;
        if (sc->num == 0) {
            e.sy = 0;
            e.xn = {0.0};
        } else {
            e.sy = c;
            if ((sa->num > 0) != (sc->num > 0)) {
                // −c/a = (−c.num·a.den) / (c.den·a.num): 64-bit factors, so
                // the products fit.
                Int128 num = -sc->num * sa->den, den = sc->den * sa->num;
                if (den < 0) {
                    num = -num;
                    den = -den;
                }
                const double r = std::sqrt(to_double(num, den));
                e.xn = {r, -r};
            }
        }
        return true;
    }

    // As below: sx = −b/(2a) and sy = c + (b/2)·sx.
    const auto two_a = product(Small{2, 1}, *sa);
    if (!two_a) return false;
    const auto sx = quotient(Small{-sb->num, sb->den}, *two_a);
    if (!sx) return false;
    const auto half_b = product(*sb, Small{1, 2});
    if (!half_b) return false;
    const auto t = product(*half_b, *sx);
    if (!t) return false;
    const auto sy = sum(*sc, *t);
    if (!sy) return false;
    if (sy->num == 0 || (sa->num > 0) != (sy->num > 0)) {
        // s² = −sy/a = (−sy.num·a.den) / (sy.den·a.num), unreduced.
        auto num = times(-sy->num, sa->den);
        auto den = times(sy->den, sa->num);
        if (!num || !den) return false;
        if (*den < 0) {
            num = -*num;
            den = -*den;
        }
        const double m = to_double(sx->num, sx->den);
        const double s = std::sqrt(to_double(*num, *den));
        e.xn = {m + s, m - s};
    }
    set_rational(e.sx, *sx);
    set_rational(e.sy, *sy);
    return true;
}

}  // namespace

Eigenschaften analyse(const Rational& a, const Rational& b, const Rational& c) {
    Eigenschaften e;
    if (!analyse_small_into(a, b, c, e)) e = analyse_general(a, b, c);
    return e;
}

std::optional<Eigenschaften> analyse_small(const Rational& a, const Rational& b,
                                           const Rational& c) {
    Eigenschaften e;
    if (!analyse_small_into(a, b, c, e)) return std::nullopt;
    return e;
}

Eigenschaften analyse_general(const Rational& a, const Rational& b, const Rational& c) {
    Eigenschaften e;
    // Decided on the double of a, so a positive a that rounds to 0 gives 'w'.
    e.m1 = to_double_or_throw(a) > 0 ? 'f' : 'w';

    if (b == 0) {
        e.sx = 0;
        if (c == 0) {
            // f(x) = ax²: the vertex is the only zero.
            e.sy = 0;
            e.xn = {0.0};
        } else {
            // f(x) = ax² + c: zeros at ±r with r = √(−c/a).
            e.sy = c;
            if (!same_sign(a, c)) {
                const double r = std::sqrt(quotient_to_double(-c, a));
                e.xn = {r, -r};
            }
        }
        return e;
    }

    // b ≠ 0: vertex at −b/(2a), and sy = f(sx) = (4ac − b²)/(4a), which is
    // c + (b/2)·sx; that form reuses sx and keeps the gcds small.
    e.sx = -b / (2 * a);
    e.sy = c + b / 2 * e.sx;
    if (!same_sign(a, e.sy)) {
        // Zeros at m ± s, with m = −b/(2a) and s² = (b² − 4ac)/(4a²) = −sy/a.
        const double m = to_double_or_throw(e.sx);
        const double s = std::sqrt(quotient_to_double(-e.sy, a));
        e.xn = {m + s, m - s};
    }
    return e;
}
