// The lines of the worked solution, built as values: a tree per side and
// the texts made for the function. The values come from the pass, never
// computed twice: p/2 is -sx, (p/2)² - q is -sy/a, the root of it is r·√m of
// the exact zeros, and D is the pass's discriminant.

#include <compare>
#include <initializer_list>
#include <string>
#include <string_view>

#include "analysis/exact_zeros.hpp"
#include "forms/worked/rechenweg.hpp"
#include "forms/worked/report_check.hpp"

namespace {

using Id = Expr::Id;
constexpr Id kNone = Expr::kNone;

// Adds the lines of one solution, in order.
class Lines {
public:
    explicit Lines(WorkedSolution& solution)
        : solution(solution), ex(solution.ex), texts(solution.texts) {}

    void line(LineKind kind, std::string_view label, std::initializer_list<Id> sides,
              TextSpan remark = {}) {
        WorkedLine& added = solution.lines.emplace_back();
        added.kind = kind;
        added.label = label;
        for (const Id side : sides) added.sides[added.count++] = side;
        added.remark = remark;
    }
    // A heading or note that never changes.
    void text(LineKind kind, std::string_view fixed) {
        WorkedLine& added = solution.lines.emplace_back();
        added.kind = kind;
        added.fixed = fixed;
    }
    // A note made for this function: the texts written since they held at
    // bytes.
    void note(std::size_t at) { line(LineKind::note, {}, {}, since(at)); }
    // What was written to texts since they held at bytes.
    TextSpan since(std::size_t at) const { return {at, texts.size() - at}; }
    // "= side", continuing the chain above.
    void then(Id side) {
        line(LineKind::chain, {}, {side});
        solution.lines.back().continued = true;
    }

    WorkedSolution& solution;
    Expr& ex;
    std::string& texts;  // where the texts made for lines are written
};

// Everything one solution needs: the coefficients, what analyse and the
// exact zeros computed, and the leaves that recur, made once.
struct Values {
    const Pass& pass;
    const Rational& a;
    const Rational& b;
    const Rational& c;
    const Eigenschaften& e;
    const ExactZeros& zeros;
    Id a_leaf, b_leaf, c_leaf, sx, sy, zero;
    Id x, x_squared;
    // ax² + bx + c with the terms that are 0 left out.
    Id f;
    // b ≠ 0: p = b/a = -2·sx (the b leaf itself for a = 1) and px; else kNone.
    Id p, px;
};

// "  | : a", with a in brackets when negative or a fraction.
TextSpan divide_by(Lines& out, Id a_leaf, const Rational& a) {
    const std::size_t at = out.texts.size();
    const bool brackets = sgn(a) < 0 || !is_integer(a);
    out.texts += brackets ? "  | : (" : "  | : ";
    out.ex.append(out.texts, a_leaf);
    if (brackets) out.texts += ')';
    return out.since(at);
}

// "  | - v" or "  | + v", bringing the term v to the other side.
TextSpan move_over(Lines& out, Id v_leaf, const Rational& v) {
    const std::size_t at = out.texts.size();
    out.texts += sgn(v) > 0 ? "  | - " : "  | + ";
    out.ex.append_magnitude(out.texts, v_leaf);
    return out.since(at);
}

void vertex_steps(Lines& out, const Values& v) {
    Expr& ex = out.ex;
    const Id c_term = sgn(v.c) != 0 ? v.c_leaf : kNone;
    if (sgn(v.b) == 0) {
        out.text(LineKind::heading,
                 "1. Scheitelpunkt (mit b = 0 ist f schon in Scheitelpunktform):");
        out.line(LineKind::chain, "f(x)", {v.f});
        out.line(LineKind::vertex, {}, {v.sx, v.sy});
        return;
    }
    out.text(LineKind::heading, "1. Scheitelpunkt durch quadratische Ergänzung:");
    // Half of p = b/a = -2·sx squared, written (|sx|)².
    const Id half_squared = ex.square(ex.magnitude(v.sx));
    const Id minus_half_squared = ex.negate(half_squared);
    out.line(LineKind::chain, "f(x)", {v.f});
    if (v.a == 1) {
        out.then(ex.sum({v.x_squared, v.px, half_squared, minus_half_squared, c_term}));
    } else {
        out.then(ex.sum({ex.product({v.a_leaf, ex.sum({v.x_squared, v.px})}), c_term}));
        out.then(ex.sum(
            {ex.product({v.a_leaf, ex.sum({v.x_squared, v.px, half_squared, minus_half_squared})}),
             c_term}));
    }
    const Id bound = ex.product({v.a_leaf, ex.square(ex.x_minus(v.sx))});
    out.then(ex.sum({bound, ex.product({ex.opposite(v.a_leaf), half_squared}), c_term}));
    out.then(ex.sum({bound, sgn(v.e.sy) != 0 ? v.sy : kNone}));
    out.line(LineKind::vertex, {}, {v.sx, v.sy});
}

// The zero lines x1 and x2 (or the one zero), as the report numbers them,
// each ending with its exact value and the report's double where that is
// not an integer; then the check of the report's doubles. root_term is r·√m
// (or r) of the zeros sx ± r·√m, or kNone for rational zeros written as
// values alone.
void zero_lines(Lines& out, const Values& v, Id root_term) {
    const ExactZeros& zeros = v.zeros;
    // " ≈ " and the report's double of zero i.
    const auto near = [&](std::size_t i) {
        const std::size_t at = out.texts.size();
        out.texts += " ≈ ";
        out.texts += v.pass.zero_text(i);
        return out.since(at);
    };
    // The same where the exact value is not an integer.
    const auto approx = [&](const Rational& exact, std::size_t i) {
        return is_integer(exact) ? TextSpan{} : near(i);
    };
    if (zeros.kind == ZeroKind::none) return;
    if (zeros.kind == ZeroKind::double_zero) {
        out.line(LineKind::zero, v.e.xn.size() == 2 ? "x1 = x2" : "x", {v.sx}, approx(zeros.x1, 0));
    } else {
        // sx ± r·√m (±r·√m for sx = 0), or the values alone when
        // root_term is kNone.
        Expr& ex = out.ex;
        const bool at_zero = sgn(v.e.sx) == 0;
        Id plus = root_term, minus = kNone;
        if (root_term != kNone) {
            minus = ex.negate(root_term);
            if (!at_zero) {
                plus = ex.sum({v.sx, root_term});
                minus = ex.sum({v.sx, minus});
            }
        }
        if (zeros.kind == ZeroKind::rational_pair) {
            const Id x1 = ex.number(zeros.x1);
            const Id x2 = ex.number(zeros.x2);
            if (at_zero || root_term == kNone) {
                out.line(LineKind::zero, "x1", {x1}, approx(zeros.x1, 0));
                out.line(LineKind::zero, "x2", {x2}, approx(zeros.x2, 1));
            } else {
                out.line(LineKind::zero, "x1", {plus, x1}, approx(zeros.x1, 0));
                out.line(LineKind::zero, "x2", {minus, x2}, approx(zeros.x2, 1));
            }
        } else {
            out.line(LineKind::zero, "x1", {plus}, near(0));
            out.line(LineKind::zero, "x2", {minus}, near(1));
        }
    }
    add_report_check(out.solution, v.pass);
}

// b = 0: ax² + c = 0 by taking the root.
void zeros_by_root(Lines& out, const Values& v) {
    Expr& ex = out.ex;
    out.text(LineKind::heading, "2. Nullstellen durch Wurzelziehen:");
    const Id ax2 = ex.product({v.a_leaf, v.x_squared});
    const bool one = v.a == 1;
    const TextSpan divide = one ? TextSpan{} : divide_by(out, v.a_leaf, v.a);
    if (sgn(v.c) == 0) {
        out.line(LineKind::equation, {}, {ax2, v.zero}, divide);
        if (!one) out.line(LineKind::equation, {}, {v.x_squared, v.zero});
        zero_lines(out, v, kNone);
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
    const Id root_term = ex.root_term(v.zeros.r, v.zeros.m);
    const Id first = ex.plus_minus(kNone, ex.root(square_value));
    // ±√2 needs no second form; ±√(1/2) = ±√2/2 and ±√4 = ±2 do.
    if (v.zeros.kind == ZeroKind::irrational_pair && v.zeros.r == 1) {
        out.line(LineKind::chain, "x", {first});
    } else {
        out.line(LineKind::chain, "x", {first, ex.plus_minus(kNone, root_term)});
    }
    zero_lines(out, v, root_term);
}

// c = 0, b ≠ 0: x(ax + b) = 0 by factoring out x.
void zeros_by_factoring(Lines& out, const Values& v) {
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
    out.note(at);
    out.line(LineKind::factor, {}, {linear, v.zero}, move_over(out, v.b_leaf, v.b));
    // The zero other than 0 is -b/a, the sum of the two.
    const Id other = ex.number(v.zeros.x1 + v.zeros.x2);
    if (v.a != 1)
        out.line(LineKind::equation, {}, {ax, ex.opposite(v.b_leaf)},
                 divide_by(out, v.a_leaf, v.a));
    out.line(LineKind::equation, {}, {v.x, other});
    zero_lines(out, v, kNone);
}

// The sentence on the sign of the radicand, of the p-q formula or (abc) of
// D; true when there are zeros.
bool radicand_sentence(Lines& out, int sign, bool abc) {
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

// The last line of a formula: sx ± r·√m when there are two zeros, sx for a
// double one, none without zeros.
void formula_result(Lines& out, const Values& v, Id root_term) {
    if (v.zeros.kind == ZeroKind::double_zero) {
        out.then(v.sx);
    } else if (v.zeros.kind != ZeroKind::none) {
        out.then(out.ex.plus_minus(v.sx, root_term));
    }
}

// The root term r·√m (or r) of the zeros; kNone when there are none.
Id zeros_root_term(Expr& ex, const ExactZeros& zeros) {
    return zeros.kind == ZeroKind::none ? kNone : ex.root_term(zeros.r, zeros.m);
}

// b ≠ 0, c ≠ 0: the p-q formula on the normal form.
void zeros_by_pq(Lines& out, const Values& v) {
    Expr& ex = out.ex;
    out.text(LineKind::heading, "2. Nullstellen mit der pq-Formel:");
    const bool one = v.a == 1;
    // p = b/a = -2·sx and q = c/a; p/2 = -sx, (p/2)² = sx², and the
    // radicand (p/2)² - q = -sy/a.
    const Id q = one ? v.c_leaf : ex.number(v.c / v.a);
    out.line(LineKind::equation, {}, {v.f, v.zero},
             one ? TextSpan{} : divide_by(out, v.a_leaf, v.a));
    if (!one) out.line(LineKind::equation, {}, {ex.sum({v.x_squared, v.px, q}), v.zero});
    const Id p_symbol = ex.symbol('p'), q_symbol = ex.symbol('q');
    out.line(LineKind::definitions, {}, {p_symbol, v.p, q_symbol, q});
    const Id half_p = ex.quotient(p_symbol, ex.number(2));
    out.line(LineKind::chain, "x",
             {ex.plus_minus(ex.negate(half_p),
                            ex.root(ex.sum({ex.square(half_p), ex.negate(q_symbol)})))});
    out.then(ex.plus_minus(v.sx, ex.root(ex.sum({ex.number(square(v.e.sx)), ex.negate(q)}))));
    const Rational radicand = -v.e.sy / v.a;
    out.then(ex.plus_minus(v.sx, ex.root(ex.number(radicand))));
    const Id root_term = zeros_root_term(ex, v.zeros);
    // √(17/16) = √17/4; √17 stays as it is.
    if (v.zeros.kind != ZeroKind::irrational_pair || !(v.zeros.r == 1 && is_integer(radicand)))
        formula_result(out, v, root_term);
    if (!radicand_sentence(out, sgn(radicand), false)) return;
    zero_lines(out, v, root_term);
}

// b ≠ 0, c ≠ 0: the a-b-c formula with the discriminant D.
void zeros_by_abc(Lines& out, const Values& v) {
    Expr& ex = out.ex;
    out.text(LineKind::heading, "2. Nullstellen mit der abc-Formel:");
    const Id sym_a = ex.symbol('a'), sym_b = ex.symbol('b'), sym_c = ex.symbol('c');
    out.line(LineKind::equation, {}, {v.f, v.zero});
    out.line(LineKind::definitions, {}, {sym_a, v.a_leaf, sym_b, v.b_leaf, sym_c, v.c_leaf});
    const Rational& d = v.pass.discriminant();
    const Id d_leaf = ex.number(d);
    const Id four = ex.number(4);
    const Id discriminant_tree =
        ex.sum({ex.square(sym_b), ex.negate(ex.product({four, sym_a, sym_c}))});
    const Rational b_squared = square(v.b);
    out.line(LineKind::chain, "D",
             {discriminant_tree,
              ex.sum({ex.square(v.b_leaf), ex.negate(ex.product({four, v.a_leaf, v.c_leaf}))}),
              ex.sum({ex.number(b_squared), ex.number(d - b_squared)}), d_leaf});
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
    const Id root_term = zeros_root_term(ex, v.zeros);
    formula_result(out, v, root_term);
    zero_lines(out, v, root_term);
}

void shape_steps(Lines& out, const Values& v) {
    Expr& ex = out.ex;
    out.text(LineKind::heading, "3. Symmetrie, Form und Monotonie:");
    out.line(LineKind::chain, "Symmetrieachse: x", {v.sx});
    const bool up = sgn(v.a) > 0;
    std::size_t at = out.texts.size();
    out.texts += "Da a = ";
    ex.append(out.texts, v.a_leaf);
    out.texts += up ? " > 0 ist, ist die Parabel nach oben geöffnet."
                    : " < 0 ist, ist die Parabel nach unten geöffnet.";
    out.note(at);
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
    out.note(at);
    // The report decides on the double of a, which is 0 for a positive a
    // below the smallest double.
    if (up && v.e.m1 != Monotonie::f) {
        out.text(LineKind::note, "Der Bericht rundet a hier auf 0");
        out.text(LineKind::note, "und nennt die Monotonie darum umgekehrt.");
    }
    out.line(LineKind::chain, "Schnittpunkt mit der y-Achse: f(0)", {ex.symbol('c'), v.c_leaf});
}

}  // namespace

WorkedSolution worked_solution(const Pass& pass, ZeroMethod method) {
    WorkedSolution solution;
    solution.lines.reserve(40);
    solution.texts.reserve(256);
    Expr& ex = solution.ex;
    const Function& f = pass.f();
    const Eigenschaften& e = pass.e();
    const Id a_leaf = ex.number(f.a), b_leaf = ex.number(f.b), c_leaf = ex.number(f.c);
    const Id x = ex.x();
    const Id x_squared = ex.square(x);
    const bool with_b = sgn(f.b) != 0;
    const Id p = !with_b ? kNone : f.a == 1 ? b_leaf : ex.number(Rational(-2) * e.sx);
    const Values v{
        .pass = pass,
        .a = f.a,
        .b = f.b,
        .c = f.c,
        .e = e,
        .zeros = pass.exact_zeros(),
        .a_leaf = a_leaf,
        .b_leaf = b_leaf,
        .c_leaf = c_leaf,
        .sx = ex.number(e.sx, pass.sx_text()),
        .sy = ex.number(e.sy, pass.sy_text()),
        .zero = ex.number(0),
        .x = x,
        .x_squared = x_squared,
        .f = ex.sum({ex.product({a_leaf, x_squared}), with_b ? ex.product({b_leaf, x}) : kNone,
                     sgn(f.c) != 0 ? c_leaf : kNone}),
        .p = p,
        .px = with_b ? ex.product({p, x}) : kNone,
    };
    Lines out(solution);
    vertex_steps(out, v);
    if (!with_b) {
        zeros_by_root(out, v);
    } else if (sgn(f.c) == 0) {
        zeros_by_factoring(out, v);
    } else if (method == ZeroMethod::pq) {
        zeros_by_pq(out, v);
    } else {
        zeros_by_abc(out, v);
    }
    shape_steps(out, v);
    return solution;
}
