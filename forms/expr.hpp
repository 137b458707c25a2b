// Small expression trees over exact rationals, and the one printer that
// writes them as a German textbook does: 2(x + 3/4)² - 17/8, -3/4 ± √17/4,
// (-b ± √(b² - 4ac)) / (2a), 4·2·(-1).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "number/rational.hpp"

// The node kinds. A node refers to its operands by index into the same
// Expr, so that one node (a number written several times, say) can be an
// operand of several trees and its text is made once.
enum class Op : std::uint8_t {
    number,      // a Rational leaf
    symbol,      // a named coefficient: a, b, c, p, q, D
    x,           // the variable
    sum,         // operands added, left to right; a negative operand reads " - |t|"
    negate,      // -t
    product,     // operands multiplied, left to right
    square,      // t²
    quotient,    // t / u, u ≠ 0
    root,        // √t, t ≥ 0 for real values
    plus_minus,  // t ± u, or ±u alone when t is absent
};

// Appends to a std::string through a pointer of its own: the string is
// opened up beyond its text while the writer lives (and grown by doubling),
// so that each piece costs a comparison and a copy, not a call of the
// string's append. The string holds exactly what was written again when the
// writer ends.
class TextOut {
public:
    explicit TextOut(std::string& text) : text_(text), size_(text.size()) {
        text_.resize(size_ + 256);
        data_ = text_.data();
        room_ = text_.size();
    }
    ~TextOut() { text_.resize(size_); }
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;

    void put(char c) {
        if (size_ == room_) grow(1);
        data_[size_++] = c;
    }
    void put(const char* p, std::size_t n) {
        if (n == 0) return;  // p may then be null, which memcpy must not get
        if (room_ - size_ < n) grow(n);
        std::memcpy(data_ + size_, p, n);
        size_ += n;
    }
    // A string literal, its length known when compiled.
    template <std::size_t N>
    void put(const char (&literal)[N]) {
        put(static_cast<const char*>(literal), N - 1);
    }
    void put(std::string_view text) { put(text.data(), text.size()); }
    void put_spaces(std::size_t n) {
        if (room_ - size_ < n) grow(n);
        std::memset(data_ + size_, ' ', n);
        size_ += n;
    }

    std::size_t size() const { return size_; }
    const char* data() const { return data_; }
    // Drops what was written after the first n bytes.
    void truncate(std::size_t n) { size_ = n; }

private:
    void grow(std::size_t n) {
        text_.resize(std::max(2 * room_, size_ + n));
        data_ = text_.data();
        room_ = text_.size();
    }

    std::string& text_;
    char* data_ = nullptr;
    std::size_t size_;
    std::size_t room_ = 0;  // the bytes open at data_: text_.size()
};

// A forest of nodes built for one block. Nodes are added and never changed;
// an id is valid for the Expr that made it.
class Expr {
public:
    using Id = std::uint32_t;
    static constexpr Id kNone = 0xffffffff;  // the absent left operand of ±u

    // Text buffers up to this size are kept for the next trees; larger ones,
    // left by huge numbers, are released.
    static constexpr std::size_t kKeptBytes = std::size_t{1} << 20;

    Expr();
    // Drops every node, keeping the memory for the next trees (of the
    // number texts, up to kKeptBytes).
    void clear();

    Id number(const Rational& value);
    // The same with its text made already: text is append_text of value.
    Id number(const Rational& value, std::string_view text);
    // The leaf of -v and of |v| for a number node of v, sharing its text:
    // a number is written to text once however many signs it shows.
    Id opposite(Id number);
    Id magnitude(Id number);
    Id symbol(char name);
    Id x();
    // Operands that are kNone are left out; a sum of one operand is that
    // operand. At most kMaxTerms operands.
    static constexpr std::size_t kMaxTerms = 8;
    Id sum(std::initializer_list<Id> terms);
    Id negate(Id t);
    Id product(std::initializer_list<Id> factors);
    Id square(Id t);
    Id quotient(Id t, Id u);
    Id root(Id t);
    Id plus_minus(Id t, Id u);

    // x − v as a textbook writes a linear factor: x for v = 0, else x - |v|
    // or x + |v|. v is a number node.
    Id x_minus(Id v);
    // k·√m / d for r = k/d > 0 in lowest terms and m ≥ 1: √17/4, 3√5/2,
    // 2√2, √2, 3 (for m = 1); the parts that are 1 are left out.
    Id root_term(const Rational& r, const Rational& m);

    // Appends the textbook text of the tree at id.
    void append(std::string& out, Id id) const {
        TextOut writer(out);
        append(writer, id);
    }
    void append(TextOut& out, Id id) const;
    // Appends the text of |v| for a number node: 3 for -3.
    void append_magnitude(std::string& out, Id number) const;
    std::string text(Id id) const;

    // What the nodes hold, for evaluating trees (tests) and for the printer.
    Op op(Id id) const { return nodes_[id].op; }
    // The operands of a sum or product; of the others, see first() and second().
    std::vector<Id> operands(Id id) const;
    Id first(Id id) const { return nodes_[id].first; }
    Id second(Id id) const { return nodes_[id].second; }
    const Rational& value(Id id) const { return values_[nodes_[id].first]; }
    char name(Id id) const { return nodes_[id].name; }

    // The sign of a number node's value, or of the leading factor of a
    // product, or flipped by a negation: how the tree reads in a sum.
    int sign(Id id) const { return nodes_[id].sign; }

private:
    struct Node {
        Op op;
        char name = 0;
        // number: index into values_; sum, product: first index into
        // operands_; others: the first operand.
        Id first = kNone;
        // number: index into slots_; sum, product: the operand count;
        // others: the second operand.
        Id second = kNone;
        // How the tree reads in a sum (see sign()), and for a number whether
        // it is an integer: fixed when the node is made.
        std::int8_t sign = 1;
        bool integer = false;
    };

    Id add(Node node);
    Id add_list(Op op, std::initializer_list<Id> list);
    // Appends the text of the number node's value, or of its magnitude.
    void append_number(TextOut& out, Id id, bool magnitude) const;
    // Makes the text of a number node's value in pool_, on its first use.
    void make_text(const Node& node) const;
    // Appends id as it reads when what surrounds it needs the given strength
    // of binding; negated writes -t as t (the caller wrote the minus).
    // Writes the leaves x and an unbracketed number itself, and leaves the
    // rest to append_node.
    void append_in(TextOut& out, Id id, int context, bool negated) const;
    void append_node(TextOut& out, Id id, int context, bool negated) const;
    void append_sum(TextOut& out, Id id) const;
    void append_product(TextOut& out, Id id, bool negated) const;
    // True when the tree reads as a number, so that a factor before it needs
    // a middle dot.
    bool numeric(Id id) const;

    std::vector<Node> nodes_;
    std::vector<Id> operands_;
    std::vector<Rational> values_;
    // Where the text of a number stands in pool_, made on first use
    // (size 0 until then: no number's text is empty). Several leaves (v and
    // -v) may share one and read its magnitude.
    struct TextSlot {
        std::size_t at = 0;
        std::size_t size = 0;
    };
    mutable std::vector<TextSlot> slots_;
    // The texts of every number, one after another: one buffer kept from
    // tree to tree instead of a string per number.
    mutable std::string pool_;
};
