// The expression trees and their textbook printer. Every decision of the
// layout is taken on values and node kinds, never on text already written.

#include "forms/expr.hpp"

#include <algorithm>
#include <cassert>

namespace {

// Where a tree stands, which decides whether it needs brackets.
enum Context : int {
    kTop,        // a whole side of an equation
    kSumTerm,    // an operand of a sum, or the left operand of ±
    kRightOfPm,  // the right operand of ±
    kFactor,     // a factor of a product, after the first one
    kBase,       // the base of a square
    kNumerator,  // above a fraction bar
    kDenominator,
    kRadicand,
    kNegated,  // the operand of a minus sign
};

}  // namespace

Expr::Expr() {
    nodes_.reserve(128);
    operands_.reserve(128);
    values_.reserve(32);
    slots_.reserve(32);
    pool_.reserve(256);
}

void Expr::clear() {
    nodes_.clear();
    operands_.clear();
    values_.clear();
    slots_.clear();
    pool_.clear();
    if (pool_.capacity() > kKeptBytes) std::string().swap(pool_);
}

inline Expr::Id Expr::add(Node node) {
    switch (node.op) {
        case Op::number:
            node.sign = static_cast<std::int8_t>(sgn(values_[node.first]));
            node.integer = is_integer(values_[node.first]);
            break;
        case Op::negate:
            node.sign = static_cast<std::int8_t>(-nodes_[node.first].sign);
            break;
        case Op::product:
            node.sign = node.second > 0 ? nodes_[operands_[node.first]].sign : std::int8_t{1};
            break;
        default:
            break;
    }
    nodes_.push_back(node);
    return static_cast<Id>(nodes_.size() - 1);
}

Expr::Id Expr::add_list(Op op, std::initializer_list<Id> list) {
    Node node{op};
    node.first = static_cast<Id>(operands_.size());
    node.second = static_cast<Id>(list.size());
    operands_.insert(operands_.end(), list.begin(), list.end());
    return add(node);
}

Expr::Id Expr::number(const Rational& value) {
    Node node{Op::number};
    node.first = static_cast<Id>(values_.size());
    node.second = static_cast<Id>(slots_.size());
    values_.push_back(value);
    slots_.emplace_back();
    return add(node);
}

Expr::Id Expr::number(const Rational& value, std::string_view text) {
    const Id id = number(value);
    TextSlot& slot = slots_[nodes_[id].second];
    slot.at = pool_.size();
    slot.size = text.size();
    pool_ += text;
    return id;
}

Expr::Id Expr::opposite(Id number) {
    Node node{Op::number};
    node.first = static_cast<Id>(values_.size());
    node.second = nodes_[number].second;
    values_.push_back(-value(number));
    return add(node);
}

Expr::Id Expr::magnitude(Id number) {
    return nodes_[number].sign < 0 ? opposite(number) : number;
}

Expr::Id Expr::symbol(char name) {
    Node node{Op::symbol};
    node.name = name;
    return add(node);
}

Expr::Id Expr::x() {
    return add(Node{Op::x});
}

Expr::Id Expr::sum(std::initializer_list<Id> terms) {
    // The terms that are there, gathered first.
    Id present[kMaxTerms];
    Id count = 0;
    assert(terms.size() <= kMaxTerms);
    for (const Id term : terms) {
        if (term != kNone) present[count++] = term;
    }
    if (count == 1) return present[0];
    Node node{Op::sum};
    node.first = static_cast<Id>(operands_.size());
    node.second = count;
    operands_.insert(operands_.end(), present, present + count);
    return add(node);
}

Expr::Id Expr::product(std::initializer_list<Id> factors) {
    return add_list(Op::product, factors);
}

Expr::Id Expr::negate(Id t) {
    return add(Node{Op::negate, 0, t});
}

Expr::Id Expr::square(Id t) {
    return add(Node{Op::square, 0, t});
}

Expr::Id Expr::quotient(Id t, Id u) {
    return add(Node{Op::quotient, 0, t, u});
}

Expr::Id Expr::root(Id t) {
    return add(Node{Op::root, 0, t});
}

Expr::Id Expr::plus_minus(Id t, Id u) {
    return add(Node{Op::plus_minus, 0, t, u});
}

Expr::Id Expr::x_minus(Id v) {
    if (nodes_[v].sign == 0) return x();
    return sum({x(), negate(v)});
}

Expr::Id Expr::root_term(const Rational& r, const Rational& m) {
    if (m == 1) return number(r);
    const bool integer = is_integer(r);
    const Rational k = integer ? r : numerator_of(r);
    const Rational d = integer ? Rational(1) : denominator_of(r);
    Id term = root(number(m));
    if (k != 1) term = product({number(k), term});
    if (d != 1) term = quotient(term, number(d));
    return term;
}

std::vector<Expr::Id> Expr::operands(Id id) const {
    const Node& node = nodes_[id];
    return {operands_.begin() + node.first, operands_.begin() + node.first + node.second};
}

bool Expr::numeric(Id id) const {
    switch (nodes_[id].op) {
        case Op::number:
        case Op::negate:
            return true;
        case Op::square:
            return numeric(nodes_[id].first);
        default:
            return false;
    }
}

namespace {

// A context as a bit of a set of contexts.
constexpr unsigned in(int context) {
    return 1U << context;
}
// Where a product (and more so a negation, a quotient or a number that is
// negative or a fraction) is bracketed.
constexpr unsigned kTight = in(kFactor) | in(kBase) | in(kDenominator) | in(kRadicand);

// Whether a tree of kind op (with the given sign, and integer or not when
// it is a number) needs brackets where it stands.
bool needs_brackets(Op op, int sign, bool integer, int context) {
    const unsigned at = in(context);
    switch (op) {
        case Op::number:
            if ((at & (kTight | in(kNumerator))) != 0) return sign < 0 || !integer;
            return (at & in(kNegated)) != 0 && sign < 0;
        case Op::symbol:
        case Op::x:
            return false;
        case Op::sum:
        case Op::plus_minus:
            return context != kTop;
        case Op::negate:
            return (at & (kTight | in(kNegated))) != 0;
        case Op::product:
            return (at & kTight) != 0;
        case Op::square:
        case Op::root:
            return context == kBase;
        case Op::quotient:
            return (at & (kTight | in(kNumerator))) != 0;
    }
    return true;
}

}  // namespace

void Expr::make_text(const Node& node) const {
    TextSlot& slot = slots_[node.second];
    slot.at = pool_.size();
    append_text(pool_, values_[node.first]);
    slot.size = pool_.size() - slot.at;
}

inline void Expr::append_number(TextOut& out, Id id, bool magnitude) const {
    // The slot holds the text of whichever of v and -v was written first;
    // the leaves that share it read its magnitude and write their own sign.
    const Node& node = nodes_[id];
    if (slots_[node.second].size == 0) make_text(node);
    const TextSlot& slot = slots_[node.second];
    const char* digits = pool_.data() + slot.at;
    const std::size_t skip = digits[0] == '-' ? 1 : 0;
    if (!magnitude && node.sign < 0) out.put('-');
    out.put(digits + skip, slot.size - skip);
}

inline void Expr::append_in(TextOut& out, Id id, int context, bool negated) const {
    const Node& node = nodes_[id];
    if (node.op == Op::x) return out.put('x');
    if (node.op == Op::number &&
        !needs_brackets(Op::number, negated ? -node.sign : node.sign, node.integer, context))
        return append_number(out, id, negated);
    append_node(out, id, context, negated);
}

void Expr::append_node(TextOut& out, Id id, int context, bool negated) const {
    const Node& node = nodes_[id];
    const bool brackets =
        needs_brackets(node.op, negated ? -node.sign : node.sign, node.integer, context);
    if (brackets) out.put('(');
    switch (node.op) {
        case Op::number:
            append_number(out, id, negated);
            break;
        case Op::symbol:
            out.put(node.name);
            break;
        case Op::x:
            out.put('x');
            break;
        case Op::sum:
            append_sum(out, id);
            break;
        case Op::negate:
            // -t reads as t when the minus is written already, and as |t|
            // when t is negative itself.
            if (negated) {
                append_in(out, node.first, kNegated, false);
            } else if (sign(node.first) < 0) {
                append_in(out, node.first, context, true);
            } else {
                out.put('-');
                append_in(out, node.first, kNegated, false);
            }
            break;
        case Op::product:
            append_product(out, id, negated);
            break;
        case Op::square:
            append_in(out, node.first, kBase, false);
            out.put("²");
            break;
        case Op::quotient: {
            const Node& top = nodes_[node.first];
            const Node& bottom = nodes_[node.second];
            const bool spaced =
                needs_brackets(top.op, top.sign, top.integer, kNumerator) &&
                needs_brackets(bottom.op, bottom.sign, bottom.integer, kDenominator);
            append_in(out, node.first, kNumerator, false);
            if (spaced) {
                out.put(" / ");
            } else {
                out.put('/');
            }
            append_in(out, node.second, kDenominator, false);
            break;
        }
        case Op::root:
            out.put("√");
            append_in(out, node.first, kRadicand, false);
            break;
        case Op::plus_minus:
            if (node.first != kNone) {
                append_in(out, node.first, kSumTerm, false);
                out.put(" ± ");
            } else {
                out.put("±");
            }
            append_in(out, node.second, kRightOfPm, false);
            break;
    }
    if (brackets) out.put(')');
}

void Expr::append_sum(TextOut& out, Id id) const {
    const Node& node = nodes_[id];
    for (Id i = 0; i < node.second; ++i) {
        const Id term = operands_[node.first + i];
        if (i == 0) {
            append_in(out, term, kSumTerm, false);
            continue;
        }
        const bool minus = sign(term) < 0;
        out.put(minus ? " - " : " + ", 3);
        append_in(out, term, kSumTerm, minus);
    }
}

void Expr::append_product(TextOut& out, Id id, bool negated) const {
    const Node& node = nodes_[id];
    const Id* factor = operands_.data() + node.first;
    Id from = 0;
    bool dot = false;  // a middle dot before the next factor whatever it is
    if (nodes_[factor[0]].op == Op::number && node.second > 1) {
        // The leading number: 1 is left out, −1 is a bare minus, a fraction
        // is followed by a middle dot.
        const Rational& lead = value(factor[0]);
        const bool one = nodes_[factor[0]].integer && (lead == 1 || lead == -1);
        if (!one) {
            append_number(out, factor[0], negated);
            dot = !nodes_[factor[0]].integer;
        } else if (nodes_[factor[0]].sign < 0 && !negated) {
            out.put('-');
        }
        from = 1;
        if (one) {
            // The next factor stands first: it is written as a lead would be.
            append_in(out, factor[1], kFactor, false);
            from = 2;
        }
    } else {
        append_in(out, factor[0], node.second > 1 ? kFactor : kTop, negated);
        from = 1;
    }
    for (Id i = from; i < node.second; ++i) {
        if (i > 0 && (dot || numeric(factor[i]))) out.put("·");
        dot = false;
        append_in(out, factor[i], kFactor, false);
    }
}

void Expr::append_magnitude(std::string& out, Id number) const {
    TextOut writer(out);
    append_number(writer, number, true);
}

void Expr::append(TextOut& out, Id id) const {
    append_in(out, id, kTop, false);
}

std::string Expr::text(Id id) const {
    std::string out;
    append(out, id);
    return out;
}
