// The nodes of the expression trees: each builder adds one node that names
// its operands; nothing is written until a tree is appended (printer.cpp).

#include "forms/expr/expr.hpp"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <numeric>
#include <span>
#include <utility>

Expr::Expr() {
    // A worked solution of everyday entries has up to some 76 nodes, 56
    // operands, 19 numbers and 30 texts of a few hundred bytes.
    nodes_.reserve(80);
    operands_.reserve(64);
    values_.reserve(24);
    spans_.reserve(32);
    texts_.reserve(512);
}

Expr::Id Expr::add(Node node) {
    nodes_.push_back(node);
    return static_cast<Id>(nodes_.size() - 1);
}

Expr::Id Expr::add_text(std::size_t at) {
    spans_.push_back({at, texts_.size() - at});
    return static_cast<Id>(spans_.size() - 1);
}

Expr::Id Expr::add_digits(std::size_t at) {
    return add_text(at < texts_.size() && texts_[at] == '-' ? at + 1 : at);
}

Expr::Id Expr::add_number(const Rational& value, Id text) {
    text_bytes_ += spans_[text].size;
    Node node{Op::number};
    node.value_sign = static_cast<std::int8_t>(sgn(value));
    node.integer = is_integer(value);
    node.first = static_cast<Id>(values_.size());
    node.second = text;
    values_.push_back(value);
    return add(node);
}

Expr::Id Expr::number(const Rational& value) {
    const std::size_t at = texts_.size();
    append_text(texts_, value);
    return add_number(value, add_digits(at));
}

Expr::Id Expr::number(const Rational& value, std::string_view text) {
    const std::size_t at = texts_.size();
    texts_ += text;
    return add_number(value, add_digits(at));
}

Expr::Id Expr::opposite(Id number) {
    assert(op(number) == Op::number);
    return add_number(-value(number), nodes_[number].second);
}

Expr::Id Expr::magnitude(Id number) {
    return value_sign(number) < 0 ? opposite(number) : number;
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
    Node node{Op::sum};
    node.first = static_cast<Id>(operands_.size());
    std::copy_if(terms.begin(), terms.end(), std::back_inserter(operands_),
                 [](Id term) { return term != kNone; });
    node.second = static_cast<Id>(operands_.size()) - node.first;
    if (node.second == 0) return number(Rational(0));
    if (node.second == 1) {
        const Id only = operands_.back();
        operands_.pop_back();
        return only;
    }
    return add(node);
}

Expr::Id Expr::product(std::initializer_list<Id> factors) {
    assert(factors.size() >= 1);
    Node node{Op::product};
    node.first = static_cast<Id>(operands_.size());
    node.second = static_cast<Id>(factors.size());
    operands_.insert(operands_.end(), factors.begin(), factors.end());
    return add(node);
}

Expr::Id Expr::x_minus(Id v) {
    if (value_sign(v) == 0) return x();
    return sum({x(), negate(v)});
}

Expr::Id Expr::root_term(const Rational& r, const Rational& m) {
    if (m == 1) return number(r);
    const bool whole = is_integer(r);
    const Rational k = whole ? r : numerator_of(r);
    const Rational d = whole ? Rational(1) : denominator_of(r);
    Id term = root(number(m));
    if (k != 1) term = product({number(k), term});
    if (d != 1) term = quotient(term, number(d));
    return term;
}

Expr::Id Expr::shown(Id tree) {
    assert(op(tree) != Op::number);
    if (text_bytes_ > kHugeTexts) return tree;
    Node node{Op::shown};
    node.first = tree;
    // The printer appends the texts of numbers, read from texts_, to
    // texts_ itself: each in one append, which copies from the old bytes
    // even where it moves the string.
    const std::size_t at = texts_.size();
    const std::size_t columns = append(texts_, tree);
    node.wide = static_cast<std::uint32_t>(texts_.size() - at - columns);
    node.second = add_text(at);
    return add(node);
}

std::size_t Expr::size_bound(Id id) const {
    // A number: a minus, its text and brackets. Any other node: brackets,
    // its own sign ("√", "²", "-") and after each operand a separator
    // (" ± ", " / ", "·"), which take at most 4 bytes each.
    const Node& node = nodes_[id];
    switch (node.op) {
        case Op::number:
            return spans_[node.second].size + 3;
        case Op::shown:
            return spans_[node.second].size + 2;
        case Op::symbol:
        case Op::x:
            return 1;
        case Op::sum:
        case Op::product: {
            const std::span<const Id> terms = operands(id);
            return std::accumulate(
                terms.begin(), terms.end(), std::size_t{5},
                [this](std::size_t bound, Id term) { return bound + size_bound(term) + 4; });
        }
        default:
            return 5 + (node.first == kNone ? 0 : size_bound(node.first) + 4) +
                   (node.second == kNone ? 0 : size_bound(node.second) + 4);
    }
}

std::string Expr::text(Id id) const {
    std::string out;
    append(out, id);
    return out;
}
