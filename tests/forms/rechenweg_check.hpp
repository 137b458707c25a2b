// Exact checks of a worked solution: every tree is evaluated over Q(√m),
// the numbers p + q·√m with rational p, q and the integer m that the
// function's discriminant D has under its root (m < 0 when D < 0, so that
// complex zeros can be checked too). Nothing goes through doubles.
#pragma once

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/worked/rechenweg.hpp"
#include "number/square_part.hpp"

namespace rechenweg_check {

inline mpq_class to_mpq(const Rational& r) {
    mpq_class value(numerator(r), denominator(r));
    value.canonicalize();
    return value;
}

// p + q·√m; q is 0 whenever m is the square 1.
struct Surd {
    mpq_class p, q;
};

class Field {
public:
    // The field that holds the zeros of ax² + bx + c.
    explicit Field(const mpq_class& d) {
        if (d == 0) return;
        const mpz_class n = abs(d.get_num()) * d.get_den();
        const mpz_class m = numerator(square_part(Rational::from_integers(n, 1)).m);
        m_ = d < 0 ? mpq_class(-m) : mpq_class(m);
        rational_ = m_ == 1;
    }

    bool equal(const Surd& x, const Surd& y) const { return x.p == y.p && x.q == y.q; }
    Surd add(const Surd& x, const Surd& y) const { return {x.p + y.p, x.q + y.q}; }
    Surd sub(const Surd& x, const Surd& y) const { return {x.p - y.p, x.q - y.q}; }
    Surd mul(const Surd& x, const Surd& y) const {
        return {x.p * y.p + x.q * y.q * m_, x.p * y.q + x.q * y.p};
    }
    // y ≠ 0.
    Surd div(const Surd& x, const Surd& y) const {
        const mpq_class norm = y.p * y.p - y.q * y.q * m_;
        const Surd top = mul(x, {y.p, -y.q});
        return {top.p / norm, top.q / norm};
    }
    // The sign of a real value (m > 0): exactly, by comparing squares.
    int sign(const Surd& x) const {
        const int sp = sgn(x.p), sq = sgn(x.q);
        if (sq == 0 || sp == sq) return sp;
        if (sp == 0) return sq;
        const int order = cmp(x.p * x.p, x.q * x.q * m_);
        return order == 0 ? 0 : order > 0 ? sp : sq;
    }
    // √v for a rational v ≥ 0, or v < 0 when m < 0: s·√m with v = s²·m, or
    // s with v = s². Fails the test when v has no root in the field.
    // Only the checker's own zeros (complex) may take the root of a
    // negative number; a line never does.
    Surd root(const Surd& v, bool complex_allowed = false) const {
        EXPECT_EQ(v.q, 0) << "a root of an irrational number";
        if (!complex_allowed) {
            EXPECT_GE(v.p, 0) << "a root of a negative number";
        }
        if (v.p == 0) return {};
        if (v.p > 0 && perfect(v.p)) return {sqrt_of(v.p), 0};
        const mpq_class s2 = v.p / m_;
        if (rational_ || s2 < 0 || !perfect(s2)) {
            ADD_FAILURE() << "√" << v.p << " lies outside Q(√" << m_ << ")";
            return {};
        }
        return {0, sqrt_of(s2)};
    }
    bool real() const { return m_ > 0; }

private:
    static bool perfect(const mpq_class& v) {
        return mpz_perfect_square_p(v.get_num_mpz_t()) != 0 &&
               mpz_perfect_square_p(v.get_den_mpz_t()) != 0;
    }
    static mpq_class sqrt_of(const mpq_class& v) {
        mpq_class s(sqrt(v.get_num()), sqrt(v.get_den()));
        s.canonicalize();
        return s;
    }

    mpq_class m_ = 1;
    bool rational_ = true;
};

// The value of a tree at x, with the sign branch of every ± and the
// symbols' values.
class Evaluator {
public:
    Evaluator(const Expr& ex, const Field& field, std::map<char, mpq_class> symbols)
        : ex_(ex), field_(field), symbols_(std::move(symbols)) {}

    Surd at(Expr::Id id, const Surd& x, int branch) const {
        switch (ex_.op(id)) {
            case Op::number:
                return {to_mpq(ex_.value(id)), 0};
            case Op::symbol: {
                const auto found = symbols_.find(ex_.name(id));
                EXPECT_NE(found, symbols_.end()) << "symbol " << ex_.name(id);
                return {found == symbols_.end() ? mpq_class() : found->second, 0};
            }
            case Op::x:
                return x;
            case Op::sum: {
                const std::span<const Expr::Id> terms = ex_.operands(id);
                return std::accumulate(terms.begin(), terms.end(), Surd{},
                                       [&](const Surd& total, Expr::Id term) {
                                           return field_.add(total, at(term, x, branch));
                                       });
            }
            case Op::product: {
                const std::span<const Expr::Id> factors = ex_.operands(id);
                return std::accumulate(factors.begin(), factors.end(), Surd{1, 0},
                                       [&](const Surd& total, Expr::Id factor) {
                                           return field_.mul(total, at(factor, x, branch));
                                       });
            }
            case Op::negate: {
                const Surd t = at(ex_.first(id), x, branch);
                return {-t.p, -t.q};
            }
            case Op::square: {
                const Surd t = at(ex_.first(id), x, branch);
                return field_.mul(t, t);
            }
            case Op::quotient: {
                const Surd bottom = at(ex_.second(id), x, branch);
                EXPECT_FALSE(bottom.p == 0 && bottom.q == 0) << "a quotient by 0";
                if (bottom.p == 0 && bottom.q == 0) return {};
                return field_.div(at(ex_.first(id), x, branch), bottom);
            }
            case Op::root:
                return field_.root(at(ex_.first(id), x, branch));
            case Op::shown:
                return at(ex_.first(id), x, branch);
            case Op::plus_minus: {
                const Surd left =
                    ex_.first(id) == Expr::kNone ? Surd{} : at(ex_.first(id), x, branch);
                const Surd right = at(ex_.second(id), x, branch);
                return branch > 0 ? field_.add(left, right) : field_.sub(left, right);
            }
        }
        return {};
    }

private:
    const Expr& ex_;
    const Field& field_;
    std::map<char, mpq_class> symbols_;
};

// The value of a German decimal as the block writes it: "-0,281",
// "1,5·10⁸", "-2·10⁻⁷"; its significant digits in *count and the exponent of
// the first in *lead.
inline mpq_class german_decimal(std::string_view text, int* count, long* lead) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    mpz_class digits = 0;
    long after_comma = 0;
    bool comma = false, leading = true;
    std::size_t i = 0;
    *count = 0;
    for (; i < text.size() &&
           (std::isdigit(static_cast<unsigned char>(text[i])) != 0 || text[i] == ',');
         ++i) {
        if (text[i] == ',') {
            comma = true;
            continue;
        }
        digits = digits * 10 + (text[i] - '0');
        if (text[i] != '0') leading = false;
        if (!leading) ++*count;
        if (comma) ++after_comma;
    }
    long exponent = -after_comma;
    const std::string_view rest = text.substr(i);
    if (!rest.empty()) {
        EXPECT_TRUE(rest.starts_with("·10")) << text;
        static const char* const kSuper[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
        std::string_view power = rest.substr(std::string_view("·10").size());
        const bool down = power.starts_with("⁻");
        if (down) power.remove_prefix(std::string_view("⁻").size());
        long n = 0;
        while (!power.empty()) {
            int found = -1;
            for (int k = 0; k < 10; ++k)
                if (power.starts_with(kSuper[k])) found = k;
            EXPECT_GE(found, 0) << text;
            if (found < 0) break;
            n = 10 * n + found;
            power.remove_prefix(std::string_view(kSuper[found]).size());
        }
        exponent += down ? -n : n;
    }
    mpq_class value(digits);
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10,
                  static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    if (exponent < 0)
        value /= scale;
    else
        value *= scale;
    *lead = static_cast<long>(mpz_class(abs(digits)).get_str().size()) - 1 + exponent;
    return negative ? mpq_class(-value) : value;
}

// remark is " = d" or " ≈ d" for the value: d is the value itself after
// "=", and after "≈" it is not but lies within half a unit of its third
// significant digit; no more than three significant digits either way.
inline void check_decimal(const Field& field, const Surd& value, std::string_view remark) {
    const bool exact = remark.starts_with(" = ");
    EXPECT_TRUE(exact || remark.starts_with(" ≈ ")) << remark;
    remark.remove_prefix(exact ? std::string_view(" = ").size() : std::string_view(" ≈ ").size());
    int count = 0;
    long lead = 0;
    const mpq_class d = german_decimal(remark, &count, &lead);
    EXPECT_LE(count, 3) << remark;
    const Surd gap = field.sub(value, {d, 0});
    if (exact) {
        EXPECT_TRUE(gap.p == 0 && gap.q == 0) << remark;
        return;
    }
    EXPECT_FALSE(gap.p == 0 && gap.q == 0) << remark;
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10,
                  static_cast<unsigned long>(lead - 2 < 0 ? 2 - lead : lead - 2));
    const mpq_class half_unit =
        lead - 2 < 0 ? mpq_class(mpq_class(1, 2) / p) : mpq_class(mpq_class(p) / 2);
    EXPECT_LE(field.sign(field.sub(gap, {half_unit, 0})), 0) << remark;
    EXPECT_GE(field.sign(field.add(gap, {half_unit, 0})), 0) << remark;
}

// Both values of a tree with ±, or its one value twice.
struct Pair {
    Surd plus, minus;
};

// Checks every line of the solution for f(x) = ax² + bx + c; the failures
// name the line. trial_x are the rational points where identities in x are
// evaluated (none of them a zero of f).
inline void check_solution(const WorkedSolution& solution, const Rational& a_value,
                           const Rational& b_value, const Rational& c_value,
                           const std::vector<mpq_class>& trial_x) {
    const mpq_class a = to_mpq(a_value), b = to_mpq(b_value), c = to_mpq(c_value);
    const mpq_class d = b * b - 4 * a * c;
    const Field field(d);
    const Evaluator eval(solution.ex, field,
                         {{'a', a}, {'b', b}, {'c', c}, {'p', b / a}, {'q', c / a}, {'D', d}});
    const auto f = [&](const Surd& x) {
        return field.add(field.mul(field.mul({a, 0}, x), x),
                         field.add(field.mul({b, 0}, x), {c, 0}));
    };
    const auto is_zero = [](const Surd& v) { return v.p == 0 && v.q == 0; };
    const auto pair_at = [&](Expr::Id id, const Surd& x) {
        return Pair{eval.at(id, x, 1), eval.at(id, x, -1)};
    };
    // Equal as sets: ± may swap its branches (a negative denominator).
    const auto same = [&](const Pair& u, const Pair& v) {
        return (field.equal(u.plus, v.plus) && field.equal(u.minus, v.minus)) ||
               (field.equal(u.plus, v.minus) && field.equal(u.minus, v.plus));
    };
    // The exact zeros of f, in the field: (-b ± √D)/(2a).
    const Surd root_d = field.root({d, 0}, true);
    const std::vector<Surd> zeros_of_f = {field.div(field.add({-b, 0}, root_d), {2 * a, 0}),
                                          field.div(field.sub({-b, 0}, root_d), {2 * a, 0})};

    std::vector<Surd> trial(trial_x.size());
    std::transform(trial_x.begin(), trial_x.end(), trial.begin(), [](const mpq_class& x) {
        return Surd{x, 0};
    });
    // The equation before, as lhs - rhs at each trial x and at the zeros.
    std::vector<Surd> before_at_trial(trial.size());
    std::transform(trial.begin(), trial.end(), before_at_trial.begin(), f);
    Expr::Id last_chain_side = Expr::kNone;
    std::vector<Surd> zero_values;
    int solution_sets = 0;
    int line_number = 0;
    for (const WorkedLine& line : solution.lines) {
        ++line_number;
        SCOPED_TRACE("line " + std::to_string(line_number) + " (" + std::string(line.label) + "…" +
                     std::string(solution.text(line.remark)) + ")");
        const Expr::Id* side = line.sides.data();
        switch (line.kind) {
            case LineKind::heading:
            case LineKind::note:
                break;
            case LineKind::definitions:
                for (int i = 0; i + 1 < line.count; i += 2) {
                    EXPECT_TRUE(same(pair_at(side[i], {}), pair_at(side[i + 1], {})));
                }
                break;
            case LineKind::vertex: {
                const Surd sx = eval.at(side[0], {}, 1);
                EXPECT_TRUE(field.equal(sx, {-b / (2 * a), 0}));
                EXPECT_TRUE(field.equal(eval.at(side[1], {}, 1), f(sx)));
                break;
            }
            case LineKind::chain:
            case LineKind::zero: {
                ASSERT_GE(line.count, 1);
                for (const Surd& x : trial) {
                    if (line.continued) {
                        ASSERT_NE(last_chain_side, Expr::kNone);
                        EXPECT_TRUE(same(pair_at(last_chain_side, x), pair_at(side[0], x)));
                    }
                    for (int i = 1; i < line.count; ++i)
                        EXPECT_TRUE(same(pair_at(side[i - 1], x), pair_at(side[i], x)));
                }
                const Pair first = pair_at(side[0], trial[0]);
                if (line.label == "f(x)") {
                    for (const Surd& x : trial)
                        EXPECT_TRUE(field.equal(eval.at(side[0], x, 1), f(x)));
                } else if (line.label == "Symmetrieachse: x") {
                    EXPECT_TRUE(field.equal(first.plus, {-b / (2 * a), 0}));
                } else if (line.label.ends_with("f(0)")) {
                    EXPECT_TRUE(field.equal(first.plus, {c, 0}));
                } else if (line.label == "D") {
                    EXPECT_TRUE(field.equal(eval.at(side[line.count - 1], {}, 1), {d, 0}));
                } else if (line.label == "Radikand") {
                    const mpq_class half_p = b / (2 * a);
                    EXPECT_TRUE(field.equal(eval.at(side[line.count - 1], {}, 1),
                                            {half_p * half_p - c / a, 0}));
                } else if (line.label == "x₁,₂" || line.kind == LineKind::zero) {
                    // A formula for the zeros, or a zero: f is 0 there.
                    for (int i = 0; i < line.count; ++i) {
                        const Pair value = pair_at(side[i], {});
                        EXPECT_TRUE(is_zero(f(value.plus))) << "side " << i;
                        EXPECT_TRUE(is_zero(f(value.minus))) << "side " << i;
                    }
                }
                if (line.kind == LineKind::zero) {
                    const Surd value = eval.at(side[line.count - 1], {}, 1);
                    zero_values.push_back(value);
                    // A decimal exactly where the value is neither an
                    // integer nor written as a decimal (at most three places).
                    const bool integer =
                        value.q == 0 && (value.p.get_den() == 1 || (value.p.get_den() <= 1000 &&
                                                                    1000 % value.p.get_den() == 0));
                    const std::string_view remark = solution.text(line.remark);
                    if (remark != "  (doppelte Nullstelle)") {
                        EXPECT_EQ(remark.empty(), integer) << remark;
                        if (!remark.empty()) check_decimal(field, value, remark);
                    }
                }
                last_chain_side = line.kind == LineKind::chain ? side[line.count - 1] : Expr::kNone;
                break;
            }
            case LineKind::solution_set: {
                // The real zeros, ascending; empty without them.
                std::vector<Surd> set;
                set.reserve(line.count);
                for (int i = 0; i < line.count; ++i) set.push_back(eval.at(side[i], {}, 1));
                if (d < 0) {
                    EXPECT_TRUE(set.empty());
                }
                if (d == 0) {
                    ASSERT_EQ(set.size(), 1U);
                    EXPECT_TRUE(field.equal(set[0], {-b / (2 * a), 0}));
                }
                if (d > 0) {
                    ASSERT_EQ(set.size(), 2U);
                    EXPECT_LT(field.sign(field.sub(set[0], set[1])), 0);
                    for (const Surd& z : set) EXPECT_TRUE(is_zero(f(z)));
                }
                ++solution_sets;
                break;
            }
            case LineKind::equation:
            case LineKind::factor: {
                ASSERT_EQ(line.count, 2);
                const auto g = [&](const Surd& x) {
                    return field.sub(eval.at(side[0], x, 1), eval.at(side[1], x, 1));
                };
                if (line.kind == LineKind::factor) {
                    // Linear, and its zero is one of f.
                    const Surd g0 = g({0, 0}), g1 = g({1, 0}), g2 = g({2, 0});
                    EXPECT_TRUE(is_zero(field.add(field.sub(g2, field.add(g1, g1)), g0)));
                    ASSERT_FALSE(field.equal(g0, g1));
                    const Surd z = field.div({-g0.p, -g0.q}, field.sub(g1, g0));
                    EXPECT_TRUE(is_zero(f(z)));
                } else {
                    // A non-zero multiple of the equation before.
                    std::vector<Surd> ratios;
                    ratios.reserve(trial.size());
                    for (std::size_t i = 0; i < trial.size(); ++i) {
                        ASSERT_FALSE(is_zero(before_at_trial[i]));
                        ratios.push_back(field.div(g(trial[i]), before_at_trial[i]));
                        EXPECT_FALSE(is_zero(ratios.back()));
                        EXPECT_TRUE(field.equal(ratios.back(), ratios.front()))
                            << "at trial x " << i;
                    }
                    // The zeros of f solve it (those of the factor x do not
                    // solve the linear factor's steps).
                    if (line.kind == LineKind::equation && before_at_trial.size() == trial.size()) {
                        bool any = false;
                        for (const Surd& z : zeros_of_f) any = any || is_zero(g(z));
                        EXPECT_TRUE(any);
                    }
                }
                before_at_trial.resize(trial.size());
                std::transform(trial.begin(), trial.end(), before_at_trial.begin(), g);
                last_chain_side = Expr::kNone;
                break;
            }
        }
    }
    // One solution set; as many zero lines as the report has zeros (b = 0
    // = c: one), the larger first, but for c = 0 x₁ = 0 of the factor x.
    EXPECT_EQ(solution_sets, 1);
    if (d < 0) {
        EXPECT_TRUE(zero_values.empty());
    } else if (d == 0) {
        EXPECT_EQ(zero_values.size(), 1U);
    } else {
        ASSERT_EQ(zero_values.size(), 2U);
        if (c == 0) {
            EXPECT_TRUE(is_zero(zero_values[0]));
        } else {
            EXPECT_GT(field.sign(field.sub(zero_values[0], zero_values[1])), 0);
        }
    }
}

}  // namespace rechenweg_check
