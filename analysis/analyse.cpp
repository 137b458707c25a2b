// Case split on whether b and c are zero, with the vertex kept exact and the
// zeros computed as m ± s in double arithmetic. The same steps run twice over:
// in 128-bit integers for everyday values, and in GMP's integers for all.

#include "analysis/analyse.hpp"

#include <algorithm>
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

// x / d for a divisor d of x.
mpz_class divided(const mpz_class& x, const mpz_class& d) {
    mpz_class q;
    mpz_divexact(q.get_mpz_t(), x.get_mpz_t(), d.get_mpz_t());
    return q;
}

// k with x = 5^k, or -1 when x is no power of 5. The bit length of x gives
// k to within one; a power and a product or two settle it, far cheaper than
// dividing by 5 again and again.
long power_of_five(const mpz_class& x) {
    if (x == 1) return 0;
    if (!mpz_divisible_ui_p(x.get_mpz_t(), 5)) return -1;
    const auto bits = static_cast<double>(mpz_sizeinbase(x.get_mpz_t(), 2));
    auto k = static_cast<unsigned long>((bits - 1) / std::log2(5.0));
    k = k > 0 ? k - 1 : 0;
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 5, k);
    for (; p < x; ++k) p *= 5;
    return p == x ? static_cast<long>(k) : -1;
}

// Twos and fives of x = 2^twos · 5^fives, or fives = -1 when x has another
// prime factor.
struct TwosAndFives {
    mp_bitcnt_t twos;
    long fives;
};

TwosAndFives twos_and_fives(const mpz_class& x) {
    const mp_bitcnt_t twos = mpz_scan1(x.get_mpz_t(), 0);
    return {twos, power_of_five(x >> twos)};
}

// gcd(x, y) for x, y > 0. The power of ten in the denominator of a decimal
// entry leaves factors of the form 2^i·5^j all through the vertex, and when
// x is one the gcd is 2^min(i, twos of y) · 5^min(j, fives of y): counting
// is much faster than a general gcd of numbers with a million digits.
mpz_class common_divisor(const mpz_class& x, const mpz_class& y) {
    mpz_class g;
    const TwosAndFives in_x = twos_and_fives(x);
    if (in_x.fives < 0) {
        mpz_gcd(g.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
        return g;
    }
    // The fives of y: counted directly when y is of the same form, removed
    // one by one otherwise (few, in a y with other factors).
    long fives = twos_and_fives(y).fives;
    if (fives < 0) {
        mpz_class rest;
        const mpz_class five = 5;
        fives = static_cast<long>(mpz_remove(rest.get_mpz_t(), y.get_mpz_t(), five.get_mpz_t()));
    }
    mpz_ui_pow_ui(g.get_mpz_t(), 5, static_cast<unsigned long>(std::min(fives, in_x.fives)));
    mpz_mul_2exp(g.get_mpz_t(), g.get_mpz_t(), std::min(in_x.twos, mpz_scan1(y.get_mpz_t(), 0)));
    return g;
}

// sx = −b/(2a) and sy = c − b²/(4a) in lowest terms, for b ≠ 0, with as few
// gcds of large numbers as the values allow. With a = an/ad and b = bn/bd in
// lowest terms, g1 = gcd(an, bn) and g2 = gcd(ad, bd) are the only such gcds
// that sx needs; b²/(4a) then needs only small ones, because its common
// factors are known from them; and c − b²/(4a) needs the gcd of the two
// denominators.
void vertex(const Rational& a, const Rational& b, const Rational& c, Rational& sx, Rational& sy) {
    const mpz_class &an = a.get_num(), &ad = a.get_den();
    const mpz_class &bn = b.get_num(), &bd = b.get_den();
    mpz_class g1, g2, an1, bn1, ad1, bd1;
    mpz_gcd(g1.get_mpz_t(), an.get_mpz_t(), bn.get_mpz_t());
    mpz_gcd(g2.get_mpz_t(), ad.get_mpz_t(), bd.get_mpz_t());
    mpz_divexact(an1.get_mpz_t(), an.get_mpz_t(), g1.get_mpz_t());
    mpz_divexact(bn1.get_mpz_t(), bn.get_mpz_t(), g1.get_mpz_t());
    mpz_divexact(ad1.get_mpz_t(), ad.get_mpz_t(), g2.get_mpz_t());
    mpz_divexact(bd1.get_mpz_t(), bd.get_mpz_t(), g2.get_mpz_t());

    // sx = −(bn1·ad1) / (2·an1·bd1). The four parts are pairwise coprime
    // where they meet, so only the 2 can cancel.
    mpz_class& sxn = sx.get_num();
    mpz_class& sxd = sx.get_den();
    sxn = bn1 * ad1;
    sxd = an1 * bd1;
    if (mpz_even_p(sxn.get_mpz_t())) {
        sxn >>= 1;
    } else {
        sxd <<= 1;
    }
    if (sgn(sxd) < 0) {
        sxd = -sxd;
    } else {
        sxn = -sxn;
    }

    // t = b²/(4a) = (bn²·ad) / (4·an·bd²). Since bn ⊥ bd and ad ⊥ an, the
    // common factor of bn²·ad and an·bd² is gcd(bn², an)·gcd(ad, bd²), which
    // is g1·h1·g2·h2 with h1 = gcd(g1, an1) and h2 = gcd(g2, ad1): gcds with
    // the small g1 and g2 of the usual case.
    mpz_class h1, h2;
    mpz_gcd(h1.get_mpz_t(), g1.get_mpz_t(), an1.get_mpz_t());
    mpz_gcd(h2.get_mpz_t(), g2.get_mpz_t(), ad1.get_mpz_t());
    // h1 divides bn (through g1) and an1; h2 divides bd (through g2) and ad1.
    const mpz_class a_part = divided(an1, h1), b_part = divided(bd, h2);
    mpz_class tn = divided(bn, h1) * bn1 * divided(ad1, h2);
    mpz_class td = a_part * b_part * bd1;
    // The 4, as far as tn holds twos.
    const mp_bitcnt_t twos = std::min<mp_bitcnt_t>(mpz_scan1(tn.get_mpz_t(), 0), 2);
    tn >>= twos;
    td <<= 2 - twos;
    if (sgn(td) < 0) {
        tn = -tn;
        td = -td;
    }

    // sy = c − t: with g = gcd(cd, td), (cn·(td/g) − tn·(cd/g)) / (cd·td/g),
    // and only factors of g can be common to that numerator and denominator.
    // When cd is of the form 2^i·5^j, g is taken factor by factor of td,
    // gcd(x, yz) = gcd(x, y) · gcd(x / gcd(x, y), z), each by counting;
    // otherwise one general gcd is cheaper than several.
    const mpz_class &cn = c.get_num(), &cd = c.get_den();
    mpz_class g = 1;
    if (twos_and_fives(cd).fives < 0) {
        mpz_gcd(g.get_mpz_t(), cd.get_mpz_t(), td.get_mpz_t());
    } else {
        mpz_class rest = cd;
        for (const mpz_class& factor :
             {mpz_class(abs(a_part)), b_part, bd1, mpz_class(4 >> twos)}) {
            const mpz_class part = common_divisor(rest, factor);
            g *= part;
            mpz_divexact(rest.get_mpz_t(), rest.get_mpz_t(), part.get_mpz_t());
        }
    }
    const mpz_class cd_g = divided(cd, g);
    mpz_class n = cn * divided(td, g) - tn * cd_g;
    if (n == 0) {
        sy = 0;
        return;
    }
    mpz_class h = common_divisor(g, abs(n));
    mpz_divexact(sy.get_num_mpz_t(), n.get_mpz_t(), h.get_mpz_t());
    mpz_divexact(td.get_mpz_t(), td.get_mpz_t(), h.get_mpz_t());
    mpz_mul(sy.get_den_mpz_t(), cd_g.get_mpz_t(), td.get_mpz_t());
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

    // The steps of vertex() below, in 128 bits: sx = −b/(2a) with
    // g1 = gcd(an, bn) and g2 = gcd(ad, bd), then t = b²/(4a), whose common
    // factors are g1·h1·g2·h2, then sy = c − t.
    const Int128 an = sa->num, ad = sa->den, bn = sb->num, bd = sb->den;
    const Int128 g1 = gcd(an, bn), g2 = gcd(ad, bd);
    const Int128 an1 = divide(an, g1), bn1 = divide(bn, g1);
    const Int128 ad1 = divide(ad, g2), bd1 = divide(bd, g2);
    // 64-bit factors: the products fit.
    Small sx{bn1 * ad1, an1 * bd1};
    if ((sx.num & 1) == 0) {
        sx.num /= 2;
    } else if (auto twice = times(sx.den, 2)) {
        sx.den = *twice;
    } else {
        return false;
    }
    if (sx.den < 0) {
        sx.den = -sx.den;
    } else {
        sx.num = -sx.num;
    }

    const Int128 h1 = gcd(g1, an1), h2 = gcd(g2, ad1);
    auto tn = times(divide(bn, h1) * bn1, divide(ad1, h2));
    auto td = times(divide(an1, h1) * divide(bd, h2), bd1);
    if (!tn || !td) return false;
    // The 4, as far as tn holds twos.
    const int twos = (*tn & 1) != 0 ? 0 : (*tn & 2) != 0 ? 1 : 2;
    *tn >>= twos;
    td = times(*td, 4 >> twos);
    if (!td) return false;
    Small t{-*tn, *td};
    if (t.den < 0) t = {-t.num, -t.den};
    const auto sy = sum(*sc, t);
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
        const double m = to_double(sx.num, sx.den);
        const double s = std::sqrt(to_double(*num, *den));
        e.xn = {m + s, m - s};
    }
    set_rational(e.sx, sx);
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

    // b ≠ 0: vertex at sx = −b/(2a) and sy = f(sx) = c − b²/(4a).
    vertex(a, b, c, e.sx, e.sy);
    if (!same_sign(a, e.sy)) {
        // Zeros at m ± s, with m = −b/(2a) and s² = (b² − 4ac)/(4a²) = −sy/a.
        const double m = to_double_or_throw(e.sx);
        const double s = std::sqrt(quotient_to_double(-e.sy, a));
        e.xn = {m + s, m - s};
    }
    return e;
}
