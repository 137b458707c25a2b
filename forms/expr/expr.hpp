// Small expression trees over exact rationals, and the one printer that
// writes them as a German textbook does: 2(x + 3/4)² - 17/8, -3/4 ± √17/4,
// (-b ± √(b² - 4ac)) / (2a), 4·2·(-1).
//
// Map: this header is the whole interface. expr.cpp builds the nodes;
// printer.cpp writes a tree as text when it is appended, choosing brackets
// from one table of where each kind of tree stands in brackets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "number/rational.hpp"

// The node kinds.
enum class Op : std::uint8_t {
    number,      // a Rational leaf
    symbol,      // a named coefficient: a, b, c, p, q, D
    x,           // the variable
    sum,         // two or more operands added, left to right; a term that
                 // reads with a minus is written " - " and its magnitude
    negate,      // -t
    product,     // operands multiplied, left to right
    square,      // t²
    quotient,    // t / u, u ≠ 0
    root,        // √t, t ≥ 0 for real values
    plus_minus,  // t ± u, or ±u alone when t is absent
    shown,       // a tree shown in several lines, written once (Expr::shown)
};

// A forest of nodes built for one block. Nodes are added and never changed;
// an id is valid for the Expr that made it, and a node may be an operand of
// several trees (a number shown in several lines, say). The Expr owns its
// nodes, the values of its numbers and their texts.
class Expr {
public:
    using Id = std::uint32_t;
    static constexpr Id kNone = 0xffffffff;  // the absent left operand of ±u

    // Room for the trees of a worked solution of everyday entries, so that
    // building them does not grow the vectors step by step.
    Expr();

    // No nodes, keeping the memory of the vectors.
    void clear() {
        nodes_.clear();
        operands_.clear();
        values_.clear();
        texts_.clear();
        spans_.clear();
        text_bytes_ = 0;
    }

    // A number leaf. Its decimal text (append_text) is made here, once, and
    // every line that shows the leaf copies it.
    Id number(const Rational& value);
    // The same with the text made already: text is append_text(value), as
    // the report wrote it or as a constant is written ("2"), or the worked
    // solution's decimal of it.
    Id number(const Rational& value, std::string_view text);
    // The leaf of -v, and of |v|, for a number leaf of v. It shares the text
    // of v: no second conversion to decimal.
    Id opposite(Id number);
    Id magnitude(Id number);
    Id symbol(char name);
    Id x();
    // Operands that are kNone are left out; a sum of one operand is that
    // operand, and of none the number 0.
    Id sum(std::initializer_list<Id> terms);
    Id negate(Id t) { return add(Node{.op = Op::negate, .first = t}); }
    // At least one factor.
    Id product(std::initializer_list<Id> factors);
    Id square(Id t) { return add(Node{.op = Op::square, .first = t}); }
    Id quotient(Id t, Id u) { return add(Node{.op = Op::quotient, .first = t, .second = u}); }
    Id root(Id t) { return add(Node{.op = Op::root, .first = t}); }
    // t may be kNone: ±u.
    Id plus_minus(Id t, Id u) { return add(Node{.op = Op::plus_minus, .first = t, .second = u}); }

    // x − v as a textbook writes a linear factor: x for v = 0, else x - |v|
    // or x + |v|. v is a number leaf.
    Id x_minus(Id v);
    // k·√m / d for r = k/d > 0 in lowest terms and an integer m ≥ 1: √17/4,
    // 3√5/2, 2√2, √2, and r alone for m = 1; the parts that are 1 are left
    // out.
    Id root_term(const Rational& r, const Rational& m);

    // The tree at tree, for showing it in several lines: it reads and
    // stands in brackets as tree does (not a number leaf), and its text is
    // written now, once, and copied wherever it is shown: a value made once
    // a pass, as every other (without it a -r pass costs 7 % more). Where the number
    // texts are huge, tree itself: a copy of them would cost memory, and
    // writing them costs no more than copying.
    Id shown(Id tree);
    // The text of a shown tree and the bytes in it beyond one per column.
    std::string_view shown_text(Id id) const { return text_at(nodes_[id].second); }
    std::size_t shown_wide(Id id) const { return nodes_[id].wide; }

    // Appends the textbook text of the tree at id (printer.cpp), and
    // returns the columns it takes: its code points.
    std::size_t append(std::string& out, Id id) const;
    // Appends the text of |v| for a number leaf: 3 for -3.
    void append_magnitude(std::string& out, Id number) const { out += digits(number); }
    // The text of the tree at id.
    std::string text(Id id) const;

    // What the nodes hold, for the printer and for evaluating trees (tests).
    Op op(Id id) const { return nodes_[id].op; }
    // The operands of a sum or product, valid until the next node is added;
    // of the other kinds, see first() and second().
    std::span<const Id> operands(Id id) const {
        const Node& node = nodes_[id];
        return std::span<const Id>(operands_).subspan(node.first, node.second);
    }
    Id first(Id id) const { return nodes_[id].first; }
    Id second(Id id) const { return nodes_[id].second; }
    // The value of a number leaf, its sign (-1, 0 or 1) and whether it is an
    // integer.
    const Rational& value(Id id) const { return values_[nodes_[id].first]; }
    int value_sign(Id id) const { return nodes_[id].value_sign; }
    bool integer(Id id) const { return nodes_[id].integer; }
    // The text of |value| of a number leaf: its digits, without a sign.
    std::string_view digits(Id id) const { return text_at(nodes_[id].second); }
    // The name of a symbol.
    char name(Id id) const { return nodes_[id].name; }
    // At least the bytes that append() writes for the tree at id, wherever
    // it stands: its numbers' texts and a few bytes for each node. A block
    // of huge numbers reserves its room by it, so that a text of many
    // millions of bytes is not copied as it grows (a third of the peak
    // memory of a worked solution with million-digit entries).
    std::size_t size_bound(Id id) const;
    // The bytes of all number texts made so far, which tells whether the
    // texts of trees can be large at all.
    std::size_t text_bytes() const { return text_bytes_; }
    // Number texts of more bytes than this are huge: a tree is then not
    // shown from a copy of its text, and a block reserves its room first.
    static constexpr std::size_t kHugeTexts = std::size_t{1} << 16;

private:
    struct Node {
        Op op;
        char name = 0;  // symbol
        // number: the sign of the value and whether it is an integer, which
        // the printer reads wherever the leaf stands.
        std::int8_t value_sign = 0;
        bool integer = false;
        // number: index into values_; sum, product: first index into
        // operands_; others: the first operand.
        Id first = kNone;
        // number, shown: index into spans_; sum, product: the operand
        // count; others: the second operand.
        Id second = kNone;
        std::uint32_t wide = 0;  // shown: the continuation bytes of its text
    };

    Id add(Node node);
    // Text k, valid until the next text is made.
    std::string_view text_at(Id k) const { return {texts_.data() + spans_[k].at, spans_[k].size}; }
    // Makes the text written to texts_ from at on text number spans_.size().
    Id add_text(std::size_t at);
    // The same for the text of a number, which is kept without its minus:
    // the printer writes the sign from the value.
    Id add_digits(std::size_t at);
    Id add_number(const Rational& value, Id text);

    std::vector<Node> nodes_;
    std::vector<Id> operands_;
    std::vector<Rational> values_;
    // The texts, one after another: the digits of each number as
    // append_text wrote them, without a minus and shared by the leaves of v
    // and -v, and the text of each shown tree.
    std::string texts_;
    struct Span {
        std::size_t at, size;
    };
    std::vector<Span> spans_;  // where each text stands in texts_
    std::size_t text_bytes_ = 0;
};
