// The worked solution, built from the values that analyse and the exact
// zeros computed already: p/2 is -sx, (p/2)² - q is -sy/a, the root of it is
// r·√m of the exact zeros. Huge entries cost a few products more than the
// exact forms, not a second solution from scratch.

#include "forms/worked/rechenweg.hpp"

#include <cmath>
#include <compare>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "analysis/exact_zeros.hpp"
#include "forms/text/exact_forms.hpp"

namespace {

using Id = Expr::Id;

// The exact value of a finite double.
Rational exact_value(double x) {
    int exponent = 0;
    const double fraction = std::frexp(x, &exponent);  // x = fraction·2^exponent
    // 53 bits of significand as an integer, exact for every double.
    const Rational significand(static_cast<std::int64_t>(std::ldexp(fraction, 53)));
    exponent -= 53;
    Rational power(1), base(2);
    for (unsigned n = static_cast<unsigned>(exponent < 0 ? -exponent : exponent); n != 0;) {
        if ((n & 1U) != 0) power = power * base;
        n >>= 1U;
        if (n != 0) base = base * base;
    }
    return exponent < 0 ? significand / power : significand * power;
}

// The sign of α + β√m for m > 0 not the square of a rational.
int sign_of(const Rational& alpha, const Rational& beta, const Rational& m) {
    const int sa = sgn(alpha), sb = sgn(beta);
    if (sb == 0 || sa == sb) return sa;
    if (sa == 0) return sb;
    const auto order = alpha * alpha <=> beta * beta * m;
    if (order == std::strong_ordering::equal) return 0;
    return order == std::strong_ordering::greater ? sa : sb;
}

// True when the double x differs from z = u + v·√m by more than 2^-50·|z|,
// far more than the rounding of a few double operations: then the report's
// value is not the exact one rounded. m = 1 when z is rational.
bool differs_exactly(double x, const Rational& u, const Rational& v, const Rational& m) {
    static const Rational tolerance = Rational(1) / exact_value(std::ldexp(1.0, 100));  // 2^-100
    if (m == 1) {
        const Rational d = exact_value(x) - (u + v);
        const Rational z = u + v;
        return d * d > tolerance * z * z;
    }
    // (x − z)² − t·z² as α + β√m.
    const Rational du = exact_value(x) - u;
    const Rational vv_m = v * v * m;
    const Rational alpha = du * du + vv_m - tolerance * (u * u + vv_m);
    const Rational beta = Rational(-2) * du * v - tolerance * Rational(2) * u * v;
    return sign_of(alpha, beta, m) > 0;
}

// differs(), decided in long double where the decision is certain. The
// zero z = u + v·√m is formed in long double from u and from v²·m (the
// radicand -sy/a, of everyday size even when m is huge), each rounded to a
// double (relative error 2^-53), without cancellation: as u + v·√m when
// both terms have one sign, else as product / (u − v·√m), with product =
// z·z' = c/a rounded to a double. Either way the computed value lies within
// err = 2^-51·|z| of z, and |x − z| within err of |x − computed|. Only when
// the tolerance falls inside that margin is the exact test needed.
bool differs(double x, const Rational& u, const Rational& v, const Rational& m, double radicand,
             double product) {
    // A double that underflowed (subnormal, or 0 for a value that is not)
    // has lost the relative precision the bound needs.
    const auto precise = [](double d, bool zero) { return zero ? d == 0 : std::isnormal(d); };
    const std::optional<double> du = to_double(u);
    if (du && precise(*du, sgn(u) == 0) && precise(radicand, sgn(v) == 0)) {
        const long double root = std::sqrt(static_cast<long double>(radicand));
        const long double term = sgn(v) < 0 ? -root : sgn(v) > 0 ? root : 0.0L;
        const bool cancel = (*du < 0 && term > 0) || (*du > 0 && term < 0);
        if (cancel && !std::isnormal(product)) return differs_exactly(x, u, v, m);
        const long double z = cancel ? product / (*du - term) : *du + term;
        const long double err = 0x1p-51L * std::fabs(z);
        const long double gap = std::fabs(x - z);
        if (gap + err < 0x1p-50L * (std::fabs(z) - err)) return false;
        if (gap - err > 0x1p-50L * (std::fabs(z) + err)) return true;
    }
    return differs_exactly(x, u, v, m);
}

// differs(), decided in long double where the decision is certain, from
// u, the radicand v²·m and the product of the zeros c/a, each within a
// relative 2^-61 of the exact value (approx_quotient); sign_v is the sign of
// v. The root adds at most 2^-61 and the sum or quotient that forms z at
// most 2^-59 in all, so z lies within 2^-58·|z| of the computed value, and
// the margin err = 2^-57·|z| covers that and the roundings of the tests.
// Empty when the decision is too close to call.
std::optional<bool> differs_near(double x, long double u, int sign_v, long double radicand,
                                 long double product) {
    const long double root = std::sqrt(radicand);
    const long double term = sign_v < 0 ? -root : sign_v > 0 ? root : 0.0L;
    const bool cancel = (u < 0 && term > 0) || (u > 0 && term < 0);
    const long double z = cancel ? product / (u - term) : u + term;
    const long double err = 0x1p-57L * std::fabs(z);
    const long double gap = std::fabs(x - z);
    if (gap + err < 0x1p-50L * (std::fabs(z) - err)) return false;
    if (gap - err > 0x1p-50L * (std::fabs(z) + err)) return true;
    return std::nullopt;
}

// The lines of one solution, added in order.
class Builder {
public:
    explicit Builder(WorkedSolution& solution)
        : ex(solution.ex), texts(solution.texts), lines_(solution.lines) {}

    WorkedLine& line(LineKind kind, std::string_view label, std::initializer_list<Id> sides,
                     TextSpan remark = {}) {
        WorkedLine& line = lines_.emplace_back();
        line.kind = kind;
        line.label = label;
        for (const Id side : sides) line.sides[line.count++] = side;
        line.remark = remark;
        return line;
    }
    // A text made for this solution, from texts.
    void text(LineKind kind, TextSpan text) { line(kind, {}, {}, text); }
    // A text that never changes, held as it is.
    void text(LineKind kind, const char* fixed) { line(kind, {}, {}).fixed = fixed; }
    // "= side", continuing the chain above.
    void then(Id side) { line(LineKind::chain, {}, {side}).continued = true; }

    // What was added to texts since it held at bytes.
    TextSpan since(std::size_t at) const { return {at, texts.size() - at}; }

    Expr& ex;
    std::string& texts;  // where made texts are written

private:
    std::vector<WorkedLine>& lines_;
};

// Everything one solution needs: the coefficients, what analyse and the
// exact zeros computed, and the leaves that recur, made once.
struct Values {
    const Rational& a;
    const Rational& b;
    const Rational& c;
    const Eigenschaften& e;
    const ReportTexts& texts;  // e's values as the report wrote them
    ExactZeros zeros;
    Id a_leaf, b_leaf, c_leaf, sx, sy, zero;
    Id x, x_squared;
    // ax² + bx + c with the terms that are 0 left out.
    Id f = Expr::kNone;
    // b ≠ 0: p = b/a = -2·sx, the b leaf itself for a = 1, and px.
    Id p = Expr::kNone;
    Id px = Expr::kNone;
    // The root term of the zeros, made on first use and shared by the
    // trees that show it.
    mutable Id root = Expr::kNone;
};

// " | : a", with a in brackets when negative or a fraction.
TextSpan divide_by(Builder& out, Id a_leaf, const Rational& a) {
    const std::size_t at = out.texts.size();
    const bool brackets = sgn(a) < 0 || !is_integer(a);
    out.texts += "  | : ";
    if (brackets) out.texts += '(';
    out.ex.append(out.texts, a_leaf);
    if (brackets) out.texts += ')';
    return out.since(at);
}

// " | - v" or " | + v", bringing the term v to the other side.
TextSpan move_over(Builder& out, Id v_leaf, const Rational& v) {
    const std::size_t at = out.texts.size();
    out.texts += sgn(v) > 0 ? "  | - " : "  | + ";
    out.ex.append_magnitude(out.texts, v_leaf);
    return out.since(at);
}

}  // namespace

namespace {

// ax² + bx + c with the terms named absent left out.
Id f_tree(Expr& ex, const Values& v, bool with_b, bool with_c) {
    return ex.sum({ex.product({v.a_leaf, v.x_squared}),
                   with_b ? ex.product({v.b_leaf, v.x}) : Expr::kNone,
                   with_c ? v.c_leaf : Expr::kNone});
}

void vertex_steps(Builder& out, const Values& v) {
    Expr& ex = out.ex;
    const bool with_c = sgn(v.c) != 0;
    const Id c_term = with_c ? v.c_leaf : Expr::kNone;
    if (sgn(v.b) == 0) {
        out.text(LineKind::heading,
                 "1. Scheitelpunkt (mit b = 0 ist f schon in Scheitelpunktform):");
        out.line(LineKind::chain, "f(x)", {v.f});
        out.line(LineKind::vertex, {}, {v.sx, v.sy});
        return;
    }
    out.text(LineKind::heading, "1. Scheitelpunkt durch quadratische Ergänzung:");
    const bool one = v.a == 1;
    // Half of p = b/a = -2·sx squared, written (|sx|)².
    const Id half = ex.magnitude(v.sx);
    const Id x_squared = v.x_squared;
    const Id px = v.px;
    const Id half_squared = ex.square(half);
    out.line(LineKind::chain, "f(x)", {v.f});
    if (one) {
        out.then(ex.sum({x_squared, px, half_squared, ex.negate(half_squared), c_term}));
    } else {
        out.then(ex.sum({ex.product({v.a_leaf, ex.sum({x_squared, px})}), c_term}));
        out.then(ex.sum(
            {ex.product({v.a_leaf, ex.sum({x_squared, px, half_squared, ex.negate(half_squared)})}),
             c_term}));
    }
    const Id bound = ex.product({v.a_leaf, ex.square(ex.x_minus(v.sx))});
    out.then(ex.sum({bound, ex.product({ex.opposite(v.a_leaf), half_squared}), c_term}));
    out.then(ex.sum({bound, sgn(v.e.sy) != 0 ? v.sy : Expr::kNone}));
    out.line(LineKind::vertex, {}, {v.sx, v.sy});
}

// The zero lines x1 and x2 (or the one zero), as the report numbers them,
// each ending with its exact value and the report's double where that is
// not an integer; then a sentence for each double that is off. root_term is
// r·√m (or r) of the zeros sx ± r·√m, or kNone for rational zeros written
// as values alone.
void zero_lines(Builder& out, const Values& v, Id root_term) {
    const ExactZeros& zeros = v.zeros;
    const Nullstellen& xn = v.e.xn;
    // " ≈ " and the report's double of zero i.
    const auto near = [&](std::size_t i) {
        const std::size_t at = out.texts.size();
        out.texts += std::string_view(" ≈ ");
        out.texts += v.texts.zero(i);
        return out.since(at);
    };
    // The same where the exact value is not an integer.
    const auto approx = [&](const Rational& exact, std::size_t i) {
        return is_integer(exact) ? TextSpan{} : near(i);
    };
    // Each zero as u + w·√m, to compare with the report's double.
    Rational u[2], w[2], m(1);
    if (zeros.kind == ZeroKind::none) return;
    if (zeros.kind == ZeroKind::double_zero) {
        out.line(LineKind::zero, xn.size() == 2 ? "x1 = x2" : "x", {v.sx}, approx(zeros.x1, 0));
        u[0] = u[1] = zeros.x1;
    } else {
        // sx ± r·√m (±r·√m for sx = 0), or the values alone when
        // root_term is kNone.
        Expr& ex = out.ex;
        const bool at_zero = sgn(v.e.sx) == 0;
        Id plus = root_term, minus = Expr::kNone;
        if (root_term != Expr::kNone) {
            minus = ex.negate(root_term);
            if (!at_zero) {
                plus = ex.sum({v.sx, root_term});
                minus = ex.sum({v.sx, minus});
            }
        }
        if (zeros.kind == ZeroKind::rational_pair) {
            const Id x1 = ex.number(zeros.x1);
            const Id x2 = ex.number(zeros.x2);
            if (at_zero || root_term == Expr::kNone) {
                out.line(LineKind::zero, "x1", {x1}, approx(zeros.x1, 0));
                out.line(LineKind::zero, "x2", {x2}, approx(zeros.x2, 1));
            } else {
                out.line(LineKind::zero, "x1", {plus, x1}, approx(zeros.x1, 0));
                out.line(LineKind::zero, "x2", {minus, x2}, approx(zeros.x2, 1));
            }
            u[0] = zeros.x1;
            u[1] = zeros.x2;
        } else {
            out.line(LineKind::zero, "x1", {plus}, near(0));
            out.line(LineKind::zero, "x2", {minus}, near(1));
            m = zero_radicand(zeros);
            u[0] = u[1] = v.e.sx;
            w[0] = zeros.r;
            w[1] = -zeros.r;
        }
    }
    // The product of the zeros, c/a, for the one that cancels, and the
    // square of the root term, -sy/a: in long double for values held
    // inline, and as doubles only where that does not settle it.
    const bool irrational = zeros.kind == ZeroKind::irrational_pair;
    const Rational radicand_value = irrational ? -v.e.sy : Rational(0);
    const std::optional<long double> near_radicand = approx_quotient(radicand_value, v.a);
    const std::optional<long double> near_product = approx_quotient(v.c, v.a);
    for (std::size_t i = 0; i < xn.size(); ++i) {
        const std::optional<long double> near_u = approx_quotient(u[i], Rational(1));
        std::optional<bool> off;
        if (near_u && near_radicand && near_product)
            off = differs_near(xn[i], *near_u, sgn(w[i]), *near_radicand, *near_product);
        if (!off) {
            const double product = to_double(v.c, v.a).value_or(NAN);
            const double radicand = irrational ? to_double(radicand_value, v.a).value_or(NAN) : 0.0;
            off = differs(xn[i], u[i], w[i], m, radicand, product);
        }
        if (!*off) continue;
        const std::string_view name = xn.size() == 1 ? "xn" : i == 0 ? "xn1" : "xn2";
        const std::size_t at = out.texts.size();
        out.texts += "Der Bericht rundet beim Rechnen und nennt ";
        out.texts += name;
        out.texts += " = ";
        out.texts += v.texts.zero(i);
        out.texts += ';';
        out.text(LineKind::note, out.since(at));
        out.text(LineKind::note, "das weicht um mehr als die Rundung vom exakten Wert ab.");
    }
}

// The root of the radicand as the exact zeros give it: r·√m, or r; made
// once.
Id zeros_root_term(Expr& ex, const Values& v) {
    if (v.root == Expr::kNone) {
        const ExactZeros& zeros = v.zeros;
        v.root = zeros.kind == ZeroKind::irrational_pair ? zero_root_term(ex, zeros)
                                                         : ex.number(zeros.r);
    }
    return v.root;
}

// b = 0: ax² + c = 0 by taking the root.
void zeros_by_root(Builder& out, const Values& v) {
    Expr& ex = out.ex;
    out.text(LineKind::heading, "2. Nullstellen durch Wurzelziehen:");
    const Id ax2 = ex.product({v.a_leaf, v.x_squared});
    const bool one = v.a == 1;
    const TextSpan divide = one ? TextSpan{} : divide_by(out, v.a_leaf, v.a);
    if (sgn(v.c) == 0) {
        out.line(LineKind::equation, {}, {ax2, v.zero}, divide);
        if (!one) out.line(LineKind::equation, {}, {v.x_squared, v.zero});
        zero_lines(out, v, Expr::kNone);
        return;
    }
    out.line(LineKind::equation, {}, {ex.sum({ax2, v.c_leaf}), v.zero},
             move_over(out, v.c_leaf, v.c));
    const Id minus_c = ex.opposite(v.c_leaf);
    out.line(LineKind::equation, {}, {ax2, minus_c}, divide);
    // x² = -c/a, which is -sy/a as sy = c.
    const Id square_value = one ? minus_c : ex.number(-v.c / v.a);
    if (!one) out.line(LineKind::equation, {}, {v.x_squared, square_value});
    if (v.zeros.kind == ZeroKind::none) {
        out.text(LineKind::note, "Ein Quadrat ist nie negativ: keine reelle Nullstelle.");
        return;
    }
    const Id root_term = zeros_root_term(ex, v);
    const Id first = ex.plus_minus(Expr::kNone, ex.root(square_value));
    // ±√2 needs no second form; ±√(1/2) = ±√2/2 and ±√4 = ±2 do.
    if (v.zeros.kind == ZeroKind::irrational_pair && v.zeros.r == 1) {
        out.line(LineKind::chain, "x", {first});
    } else {
        out.line(LineKind::chain, "x", {first, ex.plus_minus(Expr::kNone, root_term)});
    }
    zero_lines(out, v, root_term);
}

// c = 0, b ≠ 0: x(ax + b) = 0 by factoring out x.
void zeros_by_factoring(Builder& out, const Values& v) {
    Expr& ex = out.ex;
    out.text(LineKind::heading, "2. Nullstellen durch Ausklammern von x:");
    const Id ax = ex.product({v.a_leaf, v.x});
    const Id linear = ex.sum({ax, v.b_leaf});
    out.line(LineKind::equation, {}, {v.f, v.zero});
    out.line(LineKind::equation, {}, {ex.product({v.x, linear}), v.zero});
    const std::size_t at = out.texts.size();
    out.texts += "Satz vom Nullprodukt: x = 0 oder ";
    ex.append(out.texts, linear);
    out.texts += " = 0";
    out.text(LineKind::note, out.since(at));
    out.line(LineKind::factor, {}, {linear, v.zero}, move_over(out, v.b_leaf, v.b));
    // The zero other than 0 is -b/a, the sum of the two.
    const Id other = ex.number(v.zeros.x1 + v.zeros.x2);
    if (v.a != 1)
        out.line(LineKind::equation, {}, {ax, ex.opposite(v.b_leaf)},
                 divide_by(out, v.a_leaf, v.a));
    out.line(LineKind::equation, {}, {v.x, other});
    zero_lines(out, v, Expr::kNone);
}

// The sentence on the sign of the radicand, of the p-q formula or (abc) of
// D; true when there are zeros.
bool radicand_sentence(Builder& out, int sign, bool abc) {
    if (sign > 0) {
        out.text(LineKind::note, abc ? "D ist positiv: zwei Nullstellen."
                                     : "Der Radikand ist positiv: zwei Nullstellen.");
    } else if (sign == 0) {
        out.text(LineKind::note, abc ? "D ist 0: eine doppelte Nullstelle."
                                     : "Der Radikand ist 0: eine doppelte Nullstelle.");
    } else {
        out.text(LineKind::note, abc ? "D ist negativ: keine reelle Nullstelle."
                                     : "Der Radikand ist negativ: keine reelle Nullstelle.");
    }
    return sign >= 0;
}

// The last lines of a formula: sx ± r·√m when there are two zeros, sx for a
// double one.
void formula_result(Builder& out, const Values& v) {
    if (v.zeros.kind == ZeroKind::double_zero) {
        out.then(v.sx);
    } else if (v.zeros.kind != ZeroKind::none) {
        out.then(out.ex.plus_minus(v.sx, zeros_root_term(out.ex, v)));
    }
}

// b ≠ 0, c ≠ 0: the p-q formula on the normal form.
void zeros_by_pq(Builder& out, const Values& v) {
    Expr& ex = out.ex;
    out.text(LineKind::heading, "2. Nullstellen mit der pq-Formel:");
    const bool one = v.a == 1;
    // p = b/a = -2·sx and q = c/a; p/2 = -sx, (p/2)² = sx², and the
    // radicand (p/2)² - q = -sy/a.
    const Id p = v.p;
    const Id q = one ? v.c_leaf : ex.number(v.c / v.a);
    out.line(LineKind::equation, {}, {v.f, v.zero},
             one ? TextSpan{} : divide_by(out, v.a_leaf, v.a));
    if (!one) {
        out.line(LineKind::equation, {}, {ex.sum({v.x_squared, v.px, q}), v.zero});
    }
    const Id p_symbol = ex.symbol('p'), q_symbol = ex.symbol('q');
    out.line(LineKind::definitions, {}, {p_symbol, p, q_symbol, q});
    const Id half_p = ex.quotient(p_symbol, ex.number(2));
    out.line(LineKind::chain, "x",
             {ex.plus_minus(ex.negate(half_p),
                            ex.root(ex.sum({ex.square(half_p), ex.negate(q_symbol)})))});
    out.then(ex.plus_minus(v.sx, ex.root(ex.sum({ex.number(square(v.e.sx)), ex.negate(q)}))));
    const Rational radicand = -v.e.sy / v.a;
    out.then(ex.plus_minus(v.sx, ex.root(ex.number(radicand))));
    // √(17/16) = √17/4; √17 stays as it is.
    if (v.zeros.kind != ZeroKind::irrational_pair || !(v.zeros.r == 1 && is_integer(radicand)))
        formula_result(out, v);
    if (!radicand_sentence(out, sgn(radicand), false)) return;
    zero_lines(out, v, zeros_root_term(ex, v));
}

// b ≠ 0, c ≠ 0: the a-b-c formula with the discriminant D.
void zeros_by_abc(Builder& out, const Values& v) {
    Expr& ex = out.ex;
    out.text(LineKind::heading, "2. Nullstellen mit der abc-Formel:");
    const Id sym_a = ex.symbol('a'), sym_b = ex.symbol('b'), sym_c = ex.symbol('c');
    out.line(LineKind::equation, {}, {v.f, v.zero});
    out.line(LineKind::definitions, {}, {sym_a, v.a_leaf, sym_b, v.b_leaf, sym_c, v.c_leaf});
    const Rational d = discriminant(v.a, v.e.sy);
    const Id d_leaf = ex.number(d);
    const Id four = ex.number(4);
    const Id discriminant_tree =
        ex.sum({ex.square(sym_b), ex.negate(ex.product({four, sym_a, sym_c}))});
    out.line(LineKind::chain, "D",
             {discriminant_tree,
              ex.sum({ex.square(v.b_leaf), ex.negate(ex.product({four, v.a_leaf, v.c_leaf}))}),
              ex.sum({ex.number(v.b * v.b), ex.number(d - v.b * v.b)}), d_leaf});
    if (!radicand_sentence(out, sgn(d), true)) return;
    const Id two = ex.number(2);
    const Id two_a_symbols = ex.product({two, sym_a});
    out.line(
        LineKind::chain, "x",
        {ex.quotient(ex.plus_minus(ex.negate(sym_b), ex.root(discriminant_tree)), two_a_symbols)});
    out.then(ex.quotient(ex.plus_minus(ex.negate(sym_b), ex.root(ex.symbol('D'))), two_a_symbols));
    const Id minus_b = ex.opposite(v.b_leaf);
    const Id top = ex.plus_minus(minus_b, ex.root(d_leaf));
    out.then(ex.quotient(top, ex.product({two, v.a_leaf})));
    const Id two_a = ex.number(Rational(2) * v.a);
    out.then(ex.quotient(top, two_a));
    // √49 = 7: a root that is rational is taken, √D = 2|a|·r.
    if (v.zeros.kind == ZeroKind::rational_pair) {
        const Rational root = Rational(2) * (sgn(v.a) < 0 ? -v.a : v.a) * v.zeros.r;
        out.then(ex.quotient(ex.plus_minus(minus_b, ex.number(root)), two_a));
    }
    formula_result(out, v);
    zero_lines(out, v, zeros_root_term(ex, v));
}

void shape_steps(Builder& out, const Values& v) {
    Expr& ex = out.ex;
    out.text(LineKind::heading, "3. Symmetrie, Form und Monotonie:");
    out.line(LineKind::chain, "Symmetrieachse: x", {v.sx});
    const bool up = sgn(v.a) > 0;
    std::size_t at = out.texts.size();
    out.texts += "Da a = ";
    ex.append(out.texts, v.a_leaf);
    out.texts += up ? " > 0 ist, ist die Parabel nach oben geöffnet."
                    : " < 0 ist, ist die Parabel nach unten geöffnet.";
    out.text(LineKind::note, out.since(at));
    const auto width = (sgn(v.a) < 0 ? -v.a : v.a) <=> Rational(1);
    out.text(LineKind::note, width == std::strong_ordering::greater
                                 ? "Da |a| > 1 ist, ist sie gestreckt."
                             : width == std::strong_ordering::less
                                 ? "Da |a| < 1 ist, ist sie gestaucht."
                                 : "Da |a| = 1 ist, ist sie so weit wie die Normalparabel.");
    out.text(LineKind::note, up ? "Ihr Scheitelpunkt ist darum ihr tiefster Punkt:"
                                : "Ihr Scheitelpunkt ist darum ihr höchster Punkt:");
    at = out.texts.size();
    out.texts += up ? "f fällt für x < " : "f steigt für x < ";
    ex.append(out.texts, v.sx);
    out.texts += up ? " und steigt für x > " : " und fällt für x > ";
    ex.append(out.texts, v.sx);
    out.texts += '.';
    out.text(LineKind::note, out.since(at));
    // The report decides on the double of a, which is 0 for a positive a
    // below the smallest double.
    if (up && v.e.m1 != Monotonie::f) {
        out.text(LineKind::note, "Der Bericht rundet a hier auf 0");
        out.text(LineKind::note, "und nennt die Monotonie darum umgekehrt.");
    }
    out.line(LineKind::chain, "Schnittpunkt mit der y-Achse: f(0)", {ex.symbol('c'), v.c_leaf});
}

// The width of the lines of everyday entries.
constexpr std::size_t kColumns = 80;

// The columns that the UTF-8 text from begin to end takes: its code points.
std::size_t columns(const char* begin, const char* end) {
    std::size_t count = 0;
    for (const char* p = begin; p != end; ++p)
        count += (static_cast<unsigned char>(*p) & 0xC0U) != 0x80U;
    return count;
}

}  // namespace

void build_worked_solution(WorkedSolution& solution, const Rational& a, const Rational& b,
                           const Rational& c, const Eigenschaften& e, const ReportTexts& texts,
                           ZeroMethod method) {
    solution.lines.clear();
    solution.lines.reserve(40);
    solution.texts.clear();
    Expr& ex = solution.ex;
    ex.clear();
    Values v{a,
             b,
             c,
             e,
             texts,
             exact_zeros(a, e.sx, discriminant(a, e.sy)),
             ex.number(a),
             ex.number(b),
             ex.number(c),
             ex.number(e.sx, texts.sx),
             ex.number(e.sy, texts.sy),
             ex.number(0),
             ex.x(),
             Expr::kNone};
    v.x_squared = ex.square(v.x);
    v.f = f_tree(ex, v, sgn(b) != 0, sgn(c) != 0);
    if (sgn(b) != 0) {
        v.p = a == 1 ? v.b_leaf : ex.number(Rational(-2) * e.sx);
        v.px = ex.product({v.p, v.x});
    }
    Builder out(solution);
    vertex_steps(out, v);
    if (sgn(b) == 0) {
        zeros_by_root(out, v);
    } else if (sgn(c) == 0) {
        zeros_by_factoring(out, v);
    } else if (method == ZeroMethod::pq) {
        zeros_by_pq(out, v);
    } else {
        zeros_by_abc(out, v);
    }
    shape_steps(out, v);
}

WorkedSolution worked_solution(const Rational& a, const Rational& b, const Rational& c,
                               const Eigenschaften& e, ZeroMethod method) {
    WorkedSolution solution;
    std::string vertex;
    build_worked_solution(solution, a, b, c, e, report_texts(e, vertex), method);
    return solution;
}

std::string render(const WorkedSolution& solution) {
    std::string block;
    block.reserve(2048);
    append_render(block, solution);
    return block;
}

void append_render(std::string& block, const WorkedSolution& solution) {
    const Expr& ex = solution.ex;
    TextOut out(block);
    out.put("Rechenweg:\n");
    std::size_t pad = 0;  // the width of the label that a continued chain aligns with
    std::string side;
    for (const WorkedLine& line : solution.lines) {
        const std::string_view remark = solution.text(line.remark);
        std::size_t line_start = out.size();
        if (line.kind == LineKind::heading) {
            out.put(line.fixed);
            out.put(remark);
            out.put('\n');
            continue;
        }
        out.put("   ");
        switch (line.kind) {
            case LineKind::note:
                out.put(line.fixed);
                break;
            case LineKind::vertex:
                out.put("S( ");
                ex.append(out, line.sides[0]);
                out.put(" | ");
                ex.append(out, line.sides[1]);
                out.put(" )");
                break;
            case LineKind::definitions:
                for (std::uint8_t i = 0; i + 1 < line.count; i += 2) {
                    if (i > 0) out.put(", ");
                    ex.append(out, line.sides[i]);
                    out.put(" = ");
                    ex.append(out, line.sides[i + 1]);
                }
                break;
            default:
                if (line.continued) {
                    out.put_spaces(pad);
                    out.put("= ");
                } else if (!line.label.empty()) {
                    out.put(line.label);
                    out.put(" = ");
                    pad = line.label.size() + 1;
                } else {
                    pad = 0;
                }
                for (std::uint8_t i = 0; i < line.count; ++i) {
                    if (i == 0) {
                        ex.append(out, line.sides[i]);
                        continue;
                    }
                    // A side that would pass column 80 starts a line of its
                    // own, "= side" under the line's first "=". Bytes bound
                    // the columns from above: only a long line needs its
                    // columns counted.
                    const std::size_t equals = out.size();
                    out.put(" = ");
                    const std::size_t side_start = out.size();
                    ex.append(out, line.sides[i]);
                    const bool last = i + 1 == line.count;
                    const char* text = out.data();
                    if (out.size() - line_start + (last ? remark.size() : 0) > kColumns &&
                        columns(text + line_start, text + out.size()) +
                                (last ? columns(remark.data(), remark.data() + remark.size()) : 0) >
                            kColumns) {
                        side.assign(text + side_start, out.size() - side_start);
                        out.truncate(equals);
                        out.put('\n');
                        line_start = out.size();
                        out.put("   ");
                        out.put_spaces(pad);
                        out.put("= ");
                        out.put(side);
                    }
                }
                break;
        }
        out.put(remark);
        out.put('\n');
    }
    out.put('\n');
}

std::string rechenweg(const Rational& a, const Rational& b, const Rational& c,
                      const Eigenschaften& e, ZeroMethod method) {
    std::string block;
    std::string vertex;
    append_rechenweg(block, a, b, c, e, report_texts(e, vertex), method);
    return block;
}

void append_rechenweg(std::string& block, const Rational& a, const Rational& b, const Rational& c,
                      const Eigenschaften& e, const ReportTexts& texts, ZeroMethod method) {
    // One solution's memory serves every call.
    static WorkedSolution solution;
    build_worked_solution(solution, a, b, c, e, texts, method);
    append_render(block, solution);
    // Huge entries leave no huge texts behind.
    if (solution.texts.capacity() > Expr::kKeptBytes) std::string().swap(solution.texts);
    solution.ex.clear();
    solution.lines.clear();
}

void append_rechenweg(std::string& out, const Pass& pass, ZeroMethod method) {
    ReportTexts texts;
    texts.sx = pass.sx_text();
    texts.sy = pass.sy_text();
    for (std::size_t i = 0; i < pass.e().xn.size(); ++i) {
        const std::string_view zero = pass.zero_text(i);
        zero.copy(texts.zero_digits[i], zero.size());
        texts.zero_sizes[i] = zero.size();
    }
    append_rechenweg(out, pass.f().a, pass.f().b, pass.f().c, pass.e(), texts, method);
}
