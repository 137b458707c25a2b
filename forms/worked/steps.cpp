// The lines of the worked solution, built as values: a tree per side and
// the texts made for the function. The values come from the pass, never
// computed twice: p/2 is -sx, (p/2)² - q is -sy/a, the root of it is r·√m of
// the exact zeros, and D is the pass's discriminant.

#include <compare>
#include <initializer_list>
#include <numeric>
#include <string>
#include <string_view>

#include "analysis/exact_zeros.hpp"
#include "forms/text/three_digits.hpp"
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
    // The radicand of the zeros sx ± √radicand, -sy/a, where the p-q
    // formula or a root of the zeros shows it; else 0.
    Rational radicand;
};

// The text of a number in the block, made from its fraction text (of
// append_text): a decimal with a comma where the value has at most three
// decimal places, as a pupil who typed 0.5 writes it (0,5; -1,25; 0,125),
// else the fraction itself (1/3, 17/16). The decimal is n·(10^t/d) with the
// comma t places from the right, made on the digits in linear time.
std::string block_text(std::string_view fraction) {
    const std::size_t slash = fraction.find('/');
    if (slash == std::string_view::npos || fraction.size() - slash > 5) {
        return std::string(fraction);
    }
    const std::string_view denominator = fraction.substr(slash + 1);
    const int d = std::accumulate(denominator.begin(), denominator.end(), 0,
                                  [](int value, char ch) { return 10 * value + (ch - '0'); });
    if (d == 0) return std::string(fraction);
    int t = 1, power = 10;
    while (t <= 3 && power % d != 0) {
        ++t;
        power *= 10;
    }
    if (t > 3) return std::string(fraction);
    const int k = power / d;
    const bool negative = fraction.front() == '-';
    std::string digits(fraction.substr(negative ? 1 : 0, slash - (negative ? 1 : 0)));
    int carry = 0;
    // From the last digit to the first.
    for (std::size_t i = digits.size(); i-- > 0;) {
        const int product = (digits[i] - '0') * k + carry;
        digits[i] = static_cast<char>('0' + product % 10);
        carry = product / 10;
    }
    if (carry != 0) digits.insert(0, std::to_string(carry));
    const auto places = static_cast<std::size_t>(t);
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, 1, ',');
    return negative ? "-" + digits : digits;
}

// True when block_text() writes value as a decimal: a fraction whose
// denominator divides 1000.
bool decimal_written(const Rational& value) {
    if (is_integer(value)) return false;
    // A denominator up to 1000 is an exact double; a larger one, also
    // where it has none, fails the test.
    const double d = to_double(denominator_of(value)).value_or(2000.0);
    return d <= 1000 && 1000 % static_cast<int>(d) == 0;
}

// A number leaf written as block_text() writes it, from its fraction text
// (append_text) where that is made already.
Id leaf(Expr& ex, const Rational& value, std::string_view fraction) {
    return decimal_written(value) ? ex.number(value, block_text(fraction))
                                  : ex.number(value, fraction);
}
Id leaf(Expr& ex, const Rational& value) {
    if (!decimal_written(value)) return ex.number(value);
    std::string fraction;
    append_text(fraction, value);
    return ex.number(value, block_text(fraction));
}

// "  | : a", with a in brackets when negative or a fraction; "  | · n" for
// a = 1/n, as a class multiplies rather than divides by a fraction.
TextSpan divide(Lines& out, const Values& v) {
    const std::size_t at = out.texts.size();
    const Rational reciprocal = Rational(1) / v.a;
    if (!is_integer(v.a) && is_integer(reciprocal)) {
        out.texts += sgn(reciprocal) < 0 ? "  | · (" : "  | · ";
        append_text(out.texts, reciprocal);
        if (sgn(reciprocal) < 0) out.texts += ')';
        return out.since(at);
    }
    const bool brackets = sgn(v.a) < 0 || !is_integer(v.a);
    out.texts += brackets ? "  | : (" : "  | : ";
    out.ex.append(out.texts, v.a_leaf);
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
    if (sgn(v.e.sy) == 0) {
        // A perfect square (D = 0): x² + px + q with q = (p/2)² is the
        // binomial (x - sx)², which books read off rather than complete.
        out.text(LineKind::heading, "1. Scheitelpunkt mit der binomischen Formel:");
        out.line(LineKind::chain, "f(x)", {v.f});
        const Id q = v.a == 1 ? v.c_leaf : leaf(ex, v.c / v.a);
        if (v.a != 1) out.then(ex.product({v.a_leaf, ex.sum({v.x_squared, v.px, q})}));
        out.then(ex.product({v.a_leaf, ex.square(ex.x_minus(v.sx))}));
        out.line(LineKind::vertex, {}, {v.sx, v.sy});
        return;
    }
    out.text(LineKind::heading, "1. Scheitelpunkt durch quadratische Ergänzung:");
    // Half of p = b/a = -2·sx squared, written (|sx|)².
    const Id half = ex.magnitude(v.sx);
    const Id half_squared = ex.shown(ex.square(half));
    const Id minus_half_squared = ex.negate(half_squared);
    // Where the added number comes from: half of the x coefficient; then
    // what is added, on a line of its own, so that long numbers do not make
    // one long sentence.
    std::size_t at = out.texts.size();
    out.texts += "Die Hälfte von ";
    ex.append_magnitude(out.texts, v.p);
    out.texts += " ist ";
    ex.append(out.texts, half);
    out.texts += '.';
    out.note(at);
    at = out.texts.size();
    out.texts += "Ergänzt wird ";
    ex.append(out.texts, half_squared);
    out.texts += " - ";
    ex.append(out.texts, half_squared);
    out.texts += '.';
    out.note(at);
    out.line(LineKind::chain, "f(x)", {v.f});
    if (v.a == 1) {
        out.then(ex.sum({v.x_squared, v.px, half_squared, minus_half_squared, c_term}));
    } else {
        out.then(ex.sum({ex.product({v.a_leaf, ex.sum({v.x_squared, v.px})}), c_term}));
        out.then(ex.sum(
            {ex.product({v.a_leaf, ex.sum({v.x_squared, v.px, half_squared, minus_half_squared})}),
             c_term}));
    }
    const Id binomial = ex.shown(ex.square(ex.x_minus(v.sx)));
    // The step pupils get wrong: -h² stays in the bracket and is
    // multiplied by a only in the next line.
    if (v.a != 1)
        out.then(ex.sum({ex.product({v.a_leaf, ex.sum({binomial, minus_half_squared})}), c_term}));
    const Id bound = ex.shown(ex.product({v.a_leaf, binomial}));
    out.then(ex.sum({bound, ex.product({ex.opposite(v.a_leaf), half_squared}), c_term}));
    out.then(ex.sum({bound, sgn(v.e.sy) != 0 ? v.sy : kNone}));
    out.line(LineKind::vertex, {}, {v.sx, v.sy});
}

// The decimal of a zero for the pupil after its exact value: " = 0,2"
// where that is the value, " ≈ 0,281" where it is rounded; nothing for an
// integer or a decimal, which are their own (written: true then).
TextSpan decimal_remark(Lines& out, const ThreeDigits& value, bool written) {
    if (written) return {};
    const std::size_t at = out.texts.size();
    out.texts += value.exact ? " = " : " ≈ ";  // german_equals() without its copy
    append_german_text(out.texts, value);
    return out.since(at);
}

// The parts of the zeros sx ± r·√m written as one term, (u ± k√m)/n over
// the least common denominator n of sx and r, made once per solution: the
// three forms of a pq solution share them (a twentieth of the pass).
struct RootParts {
    Id root = kNone;    // √m
    Id centre = kNone;  // u, kNone for sx = 0
    Id k = kNone;       // k (r for sx = 0), kNone where it is 1
    Id n = kNone;       // kNone where it is 1
};

RootParts root_parts(Expr& ex, const Values& v) {
    RootParts parts;
    const Rational& r = v.zeros.r;
    parts.root = ex.root(ex.number(v.zeros.m));
    if (sgn(v.e.sx) == 0) {
        if (r != 1) parts.k = leaf(ex, r);
        return parts;
    }
    const Rational d1 = denominator_of(v.e.sx), d2 = denominator_of(r);
    const Rational n = d1 * denominator_of(d1 / d2);
    const Rational k = r * n;
    parts.centre = ex.number(v.e.sx * n);
    if (k != 1) parts.k = ex.number(k);
    if (n != 1) parts.n = ex.number(n);
    return parts;
}

// The zero sx + sign·r·√m as one term: (u ± k√m)/n, "k·√m" for sx = 0
// (1/2·√2 or 0,5√2), so that no root reads as the root of a fraction. For
// sign 0 the ± form.
Id root_form(Expr& ex, const RootParts& parts, int sign) {
    const Id term = parts.k == kNone ? parts.root : ex.product({parts.k, parts.root});
    const Id left = parts.centre;
    Id top = kNone;
    if (sign == 0) {
        top = ex.plus_minus(left, term);
    } else if (left == kNone) {
        top = sign > 0 ? term : ex.negate(term);
    } else {
        top = ex.sum({left, sign > 0 ? term : ex.negate(term)});
    }
    return parts.n == kNone ? top : ex.quotient(top, parts.n);
}

// The zero lines x₁ and x₂ (or the one zero), as the report numbers them:
// sides[i] are the steps to zero i, each line ending with its exact value
// and its decimal; then the check of the report's doubles and the solution
// set. first and second are the sides before the values (kNone: none).
void zero_lines(Lines& out, const Values& v, Id first, Id second,
                const RootParts* known = nullptr) {
    const ExactZeros& zeros = v.zeros;
    Expr& ex = out.ex;
    if (zeros.kind == ZeroKind::none) {
        out.line(LineKind::solution_set, {}, {});
        return;
    }
    if (zeros.kind == ZeroKind::double_zero) {
        const ThreeDigits decimal = three_digits(zeros.x1);
        const TextSpan remark =
            decimal_remark(out, decimal, is_integer(zeros.x1) || decimal_written(zeros.x1));
        if (v.e.xn.size() == 2) {
            out.line(LineKind::zero, "x₁ = x₂", {v.sx}, remark);
        } else {
            // b = c = 0: the report names one zero.
            const std::size_t at = out.texts.size();
            out.texts += "  (doppelte Nullstelle)";
            out.line(LineKind::zero, "x", {v.sx}, out.since(at));
        }
        const ThreeDigits both[2] = {decimal, decimal};
        add_report_check(out.solution, v.pass, both);
        out.line(LineKind::solution_set, {}, {v.sx});
        return;
    }
    Id values[2];
    ThreeDigits decimals[2];
    bool written[2] = {false, false};
    if (zeros.kind == ZeroKind::rational_pair) {
        values[0] = leaf(ex, zeros.x1);
        values[1] = leaf(ex, zeros.x2);
        decimals[0] = three_digits(zeros.x1);
        decimals[1] = three_digits(zeros.x2);
        written[0] = is_integer(zeros.x1) || decimal_written(zeros.x1);
        written[1] = is_integer(zeros.x2) || decimal_written(zeros.x2);
    } else {
        const RootParts parts = known != nullptr ? *known : root_parts(ex, v);
        values[0] = ex.shown(root_form(ex, parts, 1));
        values[1] = ex.shown(root_form(ex, parts, -1));
        decimals[0] = three_digits_of_root(v.e.sx, v.radicand, 1);
        decimals[1] = three_digits_of_root(v.e.sx, v.radicand, -1);
    }
    const Id steps[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        const std::string_view label = i == 0 ? "x₁" : "x₂";
        const TextSpan remark = decimal_remark(out, decimals[i], written[i]);
        if (steps[i] == kNone) {
            out.line(LineKind::zero, label, {values[i]}, remark);
        } else {
            out.line(LineKind::zero, label, {steps[i], values[i]}, remark);
        }
    }
    add_report_check(out.solution, v.pass, decimals);
    // The set in ascending order: x₂ < x₁.
    out.line(LineKind::solution_set, {}, {values[1], values[0]});
}

// b = 0: ax² + c = 0 by taking the root.
void zeros_by_root(Lines& out, const Values& v) {
    Expr& ex = out.ex;
    const Id ax2 = ex.product({v.a_leaf, v.x_squared});
    const bool one = v.a == 1;
    const TextSpan divide_step = one ? TextSpan{} : divide(out, v);
    if (sgn(v.c) == 0) {
        out.line(LineKind::equation, {}, {ax2, v.zero}, divide_step);
        if (!one) out.line(LineKind::equation, {}, {v.x_squared, v.zero});
        zero_lines(out, v, kNone, kNone);
        return;
    }
    out.line(LineKind::equation, {}, {ex.sum({ax2, v.c_leaf}), v.zero},
             move_over(out, v.c_leaf, v.c));
    const Id minus_c = ex.opposite(v.c_leaf);
    out.line(LineKind::equation, {}, {ax2, minus_c}, divide_step);
    // x² = -c/a, which is -sy/a as sy = c.
    const Id square_value = one ? minus_c : leaf(ex, -v.c / v.a);
    if (!one) out.line(LineKind::equation, {}, {v.x_squared, square_value});
    if (v.zeros.kind == ZeroKind::none) {
        out.text(LineKind::note, "Ein Quadrat ist nie negativ: keine reelle Nullstelle.");
        zero_lines(out, v, kNone, kNone);
        return;
    }
    const Id first = ex.plus_minus(kNone, ex.root(square_value));
    RootParts parts;
    if (v.zeros.kind == ZeroKind::irrational_pair) parts = root_parts(ex, v);
    // ±√2 needs no second form; ±√(1/2) = ±1/2·√2 and ±√4 = ±2 do.
    if (v.zeros.kind == ZeroKind::irrational_pair && v.zeros.r == 1) {
        out.line(LineKind::chain, "x₁,₂", {first});
    } else {
        const Id second = v.zeros.kind == ZeroKind::rational_pair
                              ? ex.plus_minus(kNone, leaf(ex, v.zeros.r))
                              : root_form(ex, parts, 0);
        out.line(LineKind::chain, "x₁,₂", {first, second});
    }
    zero_lines(out, v, kNone, kNone, v.zeros.kind == ZeroKind::irrational_pair ? &parts : nullptr);
}

// c = 0, b ≠ 0: x(ax + b) = 0 by factoring out x.
void zeros_by_factoring(Lines& out, const Values& v) {
    Expr& ex = out.ex;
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
    const Rational other = v.zeros.x1 + v.zeros.x2;
    const Id other_leaf = leaf(ex, other);
    if (v.a != 1) out.line(LineKind::equation, {}, {ax, ex.opposite(v.b_leaf)}, divide(out, v));
    out.line(LineKind::equation, {}, {v.x, other_leaf});
    // x₁ = 0 from the first factor, x₂ from the second; the report
    // numbers them by size, which the line after them says.
    out.line(LineKind::zero, "x₁", {v.zero});
    const ThreeDigits other_decimal = three_digits(other);
    out.line(LineKind::zero, "x₂", {other_leaf},
             decimal_remark(out, other_decimal, is_integer(other) || decimal_written(other)));
    const std::size_t named = out.texts.size();
    const bool other_first = sgn(other) > 0;
    const ThreeDigits report_order[2] = {other_first ? other_decimal : ThreeDigits{0, 0, true},
                                         other_first ? ThreeDigits{0, 0, true} : other_decimal};
    out.texts += "(im Bericht: xn1 ";
    out.texts += german_equals(report_order[0]);
    out.texts += ", xn2 ";
    out.texts += german_equals(report_order[1]);
    out.texts += ')';
    out.note(named);
    add_report_check(out.solution, v.pass, report_order);
    if (other_first) {
        out.line(LineKind::solution_set, {}, {v.zero, other_leaf});
    } else {
        out.line(LineKind::solution_set, {}, {other_leaf, v.zero});
    }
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

// b ≠ 0, c ≠ 0: the p-q formula on the normal form. The radicand is
// computed and judged before any root is written.
void zeros_by_pq(Lines& out, const Values& v) {
    Expr& ex = out.ex;
    const bool one = v.a == 1;
    // p = b/a = -2·sx and q = c/a; p/2 = -sx, (p/2)² = sx², and the
    // radicand (p/2)² - q = -sy/a.
    const Id q = one ? v.c_leaf : leaf(ex, v.c / v.a);
    out.line(LineKind::equation, {}, {v.f, v.zero}, one ? TextSpan{} : divide(out, v));
    if (!one) out.line(LineKind::equation, {}, {ex.sum({v.x_squared, v.px, q}), v.zero});
    const Id p_symbol = ex.symbol('p'), q_symbol = ex.symbol('q');
    out.line(LineKind::definitions, {}, {p_symbol, v.p, q_symbol, q});
    const Id half_p = ex.quotient(p_symbol, ex.number(2, "2"));
    const Id radicand_tree = ex.shown(ex.sum({ex.square(half_p), ex.negate(q_symbol)}));
    const Rational& radicand = v.radicand;
    const Id radicand_leaf = leaf(ex, radicand);
    out.line(LineKind::chain, "Radikand",
             {radicand_tree, ex.sum({ex.square(ex.opposite(v.sx)), ex.negate(q)}),
              ex.sum({leaf(ex, square(v.e.sx)), ex.negate(q)}), radicand_leaf});
    if (!radicand_sentence(out, sgn(radicand), false)) {
        zero_lines(out, v, kNone, kNone);
        return;
    }
    out.line(LineKind::chain, "x₁,₂", {ex.plus_minus(ex.negate(half_p), ex.root(radicand_tree))});
    out.then(ex.plus_minus(v.sx, ex.root(radicand_leaf)));
    Id first = kNone, second = kNone;
    RootParts parts;
    if (v.zeros.kind == ZeroKind::irrational_pair) parts = root_parts(ex, v);
    if (v.zeros.kind == ZeroKind::double_zero) {
        out.then(v.sx);
    } else if (v.zeros.kind == ZeroKind::rational_pair) {
        const Id r = leaf(ex, v.zeros.r);
        out.then(ex.plus_minus(v.sx, r));
        first = ex.sum({v.sx, r});
        second = ex.sum({v.sx, ex.negate(r)});
    } else if (!(v.zeros.r == 1 && is_integer(radicand))) {
        // √(17/16) = √17/4, written (-3 ± √17)/4; √17 stays as it is.
        out.then(root_form(ex, parts, 0));
    }
    zero_lines(out, v, first, second, v.zeros.kind == ZeroKind::irrational_pair ? &parts : nullptr);
}

// b ≠ 0, c ≠ 0: the a-b-c formula with the discriminant D.
void zeros_by_abc(Lines& out, const Values& v) {
    Expr& ex = out.ex;
    const Id sym_a = ex.symbol('a'), sym_b = ex.symbol('b'), sym_c = ex.symbol('c');
    out.line(LineKind::equation, {}, {v.f, v.zero});
    out.line(LineKind::definitions, {}, {sym_a, v.a_leaf, sym_b, v.b_leaf, sym_c, v.c_leaf});
    const Rational& d = v.pass.discriminant();
    const Id d_leaf = leaf(ex, d);
    const Id four = ex.number(4, "4");
    const Id discriminant_tree =
        ex.shown(ex.sum({ex.square(sym_b), ex.negate(ex.product({four, sym_a, sym_c}))}));
    const Rational b_squared = square(v.b);
    out.line(LineKind::chain, "D",
             {discriminant_tree,
              ex.sum({ex.square(v.b_leaf), ex.negate(ex.product({four, v.a_leaf, v.c_leaf}))}),
              ex.sum({leaf(ex, b_squared), leaf(ex, d - b_squared)}), d_leaf});
    if (!radicand_sentence(out, sgn(d), true)) {
        zero_lines(out, v, kNone, kNone);
        return;
    }
    const Id two = ex.number(2, "2");
    const Id two_a_symbols = ex.product({two, sym_a});
    out.line(
        LineKind::chain, "x₁,₂",
        {ex.quotient(ex.plus_minus(ex.negate(sym_b), ex.root(discriminant_tree)), two_a_symbols)});
    out.then(ex.quotient(ex.plus_minus(ex.negate(sym_b), ex.root(ex.symbol('D'))), two_a_symbols));
    const Id minus_b = ex.opposite(v.b_leaf);
    const Rational two_a_value = Rational(2) * v.a;
    const Id two_a = leaf(ex, two_a_value);
    // Over 2a, left out where 2a = 1.
    const auto over_two_a = [&](Id top) {
        return two_a_value == 1 ? top : ex.quotient(top, two_a);
    };
    const Id root_d = ex.root(d_leaf);
    const Id top = ex.shown(ex.plus_minus(minus_b, root_d));
    out.then(ex.quotient(top, ex.product({two, v.a_leaf})));
    out.then(over_two_a(top));
    if (v.zeros.kind == ZeroKind::double_zero) {
        out.then(v.sx);
        zero_lines(out, v, kNone, kNone);
        return;
    }
    // Each zero by its own branch: x₁ is the larger, which for a < 0 is
    // the one with -√D.
    Id root = root_d;
    if (v.zeros.kind == ZeroKind::rational_pair) {
        // √49 = 7: a root that is rational is taken, √D = 2|a|·r.
        root = leaf(ex, Rational(2) * (sgn(v.a) < 0 ? -v.a : v.a) * v.zeros.r);
        out.then(over_two_a(ex.plus_minus(minus_b, root)));
    }
    const int larger = sgn(v.a);
    const auto branch = [&](int sign) {
        return over_two_a(ex.sum({minus_b, sign > 0 ? root : ex.negate(root)}));
    };
    // (-3 + √17)/4 is its own simplest form: for a > 0, 2a and b integers
    // and r = 1/(2a) the branch reads as the zero does (m = D, n = 2a).
    const bool own_form = v.zeros.kind == ZeroKind::irrational_pair && sgn(v.a) > 0 &&
                          is_integer(two_a_value) && is_integer(v.b) &&
                          v.zeros.r * two_a_value == 1;
    if (own_form) return zero_lines(out, v, kNone, kNone);
    zero_lines(out, v, branch(larger), branch(-larger));
}

void shape_steps(Lines& out, const Values& v) {
    Expr& ex = out.ex;
    out.text(LineKind::heading, "3. Symmetrie, Form und Monotonie:");
    out.line(LineKind::chain, "Symmetrieachse: x", {v.sx});
    const bool up = sgn(v.a) > 0;
    std::size_t at = out.texts.size();
    out.texts += "Wegen a = ";
    ex.append(out.texts, v.a_leaf);
    out.texts += up ? " > 0 ist die Parabel nach oben geöffnet."
                    : " < 0 ist die Parabel nach unten geöffnet.";
    out.note(at);
    const auto width = (sgn(v.a) < 0 ? -v.a : v.a) <=> Rational(1);
    out.text(LineKind::note, width == std::strong_ordering::greater
                                 ? "Wegen |a| > 1 ist sie gestreckt."
                             : width == std::strong_ordering::less
                                 ? "Wegen |a| < 1 ist sie gestaucht."
                                 : "Wegen |a| = 1 ist sie weder gestreckt noch gestaucht.");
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
    // The value, then on a line of its own the point, as the exact forms
    // write it.
    out.line(LineKind::chain, "Schnittpunkt mit der y-Achse: f(0)", {ex.symbol('c'), v.c_leaf});
    at = out.texts.size();
    out.texts += "Sy( 0 | ";
    ex.append(out.texts, v.c_leaf);
    out.texts += " )";
    out.note(at);
}

}  // namespace

WorkedSolution worked_solution(const Pass& pass, ZeroMethod method) {
    WorkedSolution solution;
    solution.lines.reserve(40);
    solution.texts.reserve(256);
    build_worked_solution(solution, pass, method);
    return solution;
}

void build_worked_solution(WorkedSolution& solution, const Pass& pass, ZeroMethod method) {
    solution.clear();
    Expr& ex = solution.ex;
    const Function& f = pass.f();
    const Eigenschaften& e = pass.e();
    const Id a_leaf = leaf(ex, f.a), b_leaf = leaf(ex, f.b), c_leaf = leaf(ex, f.c);
    const Id x = ex.x();
    const Id x_squared = ex.square(x);
    const bool with_b = sgn(f.b) != 0;
    const Id p = !with_b ? kNone : f.a == 1 ? b_leaf : leaf(ex, Rational(-2) * e.sx);
    const ExactZeros& zeros = pass.exact_zeros();
    const bool pq = with_b && sgn(f.c) != 0 && method == ZeroMethod::pq;
    const Values v{
        .pass = pass,
        .a = f.a,
        .b = f.b,
        .c = f.c,
        .e = e,
        .zeros = zeros,
        .a_leaf = a_leaf,
        .b_leaf = b_leaf,
        .c_leaf = c_leaf,
        .sx = leaf(ex, e.sx, pass.sx_text()),
        .sy = leaf(ex, e.sy, pass.sy_text()),
        .zero = ex.number(0, "0"),
        .x = x,
        .x_squared = x_squared,
        .f = ex.shown(
            ex.sum({ex.product({a_leaf, x_squared}), with_b ? ex.product({b_leaf, x}) : kNone,
                    sgn(f.c) != 0 ? c_leaf : kNone})),
        .p = p,
        .px = with_b ? ex.product({p, x}) : kNone,
        .radicand = pq || zeros.kind == ZeroKind::irrational_pair ? -e.sy / f.a : Rational(0),
    };
    Lines out(solution);
    vertex_steps(out, v);
    // Part 2 by the way a class finds the zeros of this kind of function.
    if (!with_b) {
        out.text(LineKind::heading, "2. Nullstellen durch Wurzelziehen:");
        zeros_by_root(out, v);
    } else if (sgn(f.c) == 0) {
        out.text(LineKind::heading, "2. Nullstellen durch Ausklammern von x:");
        zeros_by_factoring(out, v);
    } else if (method == ZeroMethod::pq) {
        out.text(LineKind::heading, "2. Nullstellen mit der pq-Formel:");
        zeros_by_pq(out, v);
    } else {
        out.text(LineKind::heading, "2. Nullstellen mit der abc-Formel:");
        zeros_by_abc(out, v);
    }
    shape_steps(out, v);
}
