// Small expression trees over exact rationals, and the one printer that
// writes them as a German textbook does: 2(x + 3/4)² - 17/8, -3/4 ± √17/4,
// (-b ± √(b² - 4ac)) / (2a), 4·2·(-1).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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
    // n bytes from p, where kShort bytes from p may be read even when n is
    // less: a short text is then moved as two words, not by a call.
    static constexpr std::size_t kShort = 16;
    void put_readable(const char* p, std::size_t n) {
        if (room_ - size_ < n + kShort) grow(n + kShort);
        if (n <= kShort) {
            std::uint64_t words[kShort / 8];
            std::memcpy(words, p, kShort);
            std::memcpy(data_ + size_, words, kShort);
        } else {
            std::memcpy(data_ + size_, p, n);
        }
        size_ += n;
    }
    void put_spaces(std::size_t n) {
        if (room_ - size_ < n + kShort) grow(n + kShort);
        if (n <= kShort) {
            std::memcpy(data_ + size_, "                ", kShort);
        } else {
            std::memset(data_ + size_, ' ', n);
        }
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
// an id is valid for the Expr that made it. Each node's text is made when
// the node is made, from the texts of its operands: writing a tree is then a
// copy, and a subtree shown in several lines is laid out once.
class Expr {
public:
    using Id = std::uint32_t;
    static constexpr Id kNone = 0xffffffff;  // the absent left operand of ±u

    // Text buffers up to this size are kept for the next trees; larger ones,
    // left by huge numbers, are released.
    static constexpr std::size_t kKeptBytes = std::size_t{1} << 20;

    Expr();
    // Drops every node, keeping the memory for the next trees (of the
    // texts, up to kKeptBytes).
    void clear();

    Id number(const Rational& value);
    // The same with its text made already: text is append_text of value.
    Id number(const Rational& value, std::string_view text);
    // The leaf of -v and of |v| for a number node of v, sharing its text:
    // a number is converted to text once however many signs it shows.
    Id opposite(Id number);
    Id magnitude(Id number);
    Id symbol(char name);
    Id x();
    // Operands that are kNone are left out; a sum of one operand is that
    // operand, and of none the number 0. At most kMaxTerms operands.
    static constexpr std::size_t kMaxTerms = 8;
    Id sum(std::initializer_list<Id> terms);
    Id negate(Id t);
    // At least one factor, at most kMaxTerms.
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
        const Node& node = nodes_[id];
        if (has_references_) [[unlikely]]
            return put_expanded(out, node.at, node.size);
        out.append(pool_.get() + node.at, node.size);
    }
    void append(TextOut& out, Id id) const {
        const Node& node = nodes_[id];
        if (has_references_) [[unlikely]]
            return put_expanded(out, node.at, node.size);
        // The pool keeps kSlack readable bytes behind every text.
        static_assert(kSlack >= TextOut::kShort);
        out.put_readable(pool_.get() + node.at, node.size);
    }
    // Appends the text of |v| for a number node: 3 for -3.
    void append_magnitude(std::string& out, Id number) const {
        const Node& node = nodes_[number];
        const std::size_t skip = node.sign < 0 ? 1 : 0;
        if (has_references_) [[unlikely]]
            return put_expanded(out, node.at + skip, node.size - skip);
        out.append(pool_.get() + node.at + skip, node.size - skip);
    }
    std::string text(Id id) const {
        std::string out;
        append(out, id);
        return out;
    }

    // What the nodes hold, for evaluating trees (tests).
    Op op(Id id) const { return nodes_[id].op; }
    // The operands of a sum or product; of the others, see first() and second().
    std::vector<Id> operands(Id id) const;
    Id first(Id id) const { return nodes_[id].first; }
    Id second(Id id) const { return nodes_[id].second; }
    const Rational& value(Id id) const { return values_[nodes_[id].first]; }
    char name(Id id) const { return nodes_[id].name; }

    // -1 when the tree's text starts with a minus that a sum writes as its
    // " - " (a negative number, a product led by one, a negation of a tree
    // that is not negative), else 0 for the number 0 and 1.
    int sign(Id id) const { return nodes_[id].sign; }

private:
    struct Node {
        Op op;
        char name = 0;
        // See sign().
        std::int8_t sign = 1;
        // number: an integer, and 1 or -1.
        bool integer = false;
        bool unit = false;
        // Reads as a number, so that a factor before it needs a middle dot.
        bool numeric = false;
        // The places (bits of the contexts in expr.cpp) where the text
        // stands in brackets; where its magnitude does, for sign < 0.
        std::uint16_t brackets = 0;
        std::uint16_t brackets_negated = 0;
        // number: index into values_; sum, product: first index into
        // operands_; others: the first operand.
        Id first = kNone;
        // sum, product: the operand count; others: the second operand.
        Id second = kNone;
        // The text in pool_.
        std::size_t at = 0;
        std::size_t size = 0;
    };

    // Adds a node whose text is written: fixes where it stands in brackets,
    // there and where extra_brackets say.
    Id add(Node node, unsigned extra_brackets = 0);
    // Writes the minus that a positive number's text follows; returns where
    // its text starts.
    std::size_t number_text_start(const Rational& value);
    // Adds the number node of value whose text stands from at to the end.
    Id add_number(const Rational& value, std::size_t at);
    // A number's text longer than this is written to the pool once and
    // stands in the texts of the trees as a reference: huge entries cost one
    // text per number, not one per tree level. A reference is kReference
    // and the place and length of the digits, two words.
    static constexpr std::size_t kReferencedBytes = 1024;
    static constexpr char kReference = '\x01';
    static constexpr std::size_t kReferenceBytes = 1 + 2 * sizeof(std::size_t);
    // Appends the bytes of pool_ from at on with each reference replaced by
    // the text it stands for.
    template <class Out>
    void put_expanded(Out& out, std::size_t at, std::size_t size) const;
    // Leaves the number text written from at to the end of the pool where
    // it is, and writes the text that stands for it: its sign and a
    // reference to it; at is then where that text starts.
    void refer_to_digits(std::size_t& at);
    // Room for n more bytes of text, and kSlack more.
    static constexpr std::size_t kSlack = 16;
    void reserve_text(std::size_t n);
    void put_text(const char* p, std::size_t n) {
        std::memcpy(pool_.get() + used_, p, n);
        used_ += n;
    }
    template <std::size_t N>
    void put_text(const char (&literal)[N]) {
        put_text(static_cast<const char*>(literal), N - 1);
    }
    // Copies the size bytes of text at at to out, a place with room for
    // them and kSlack more; returns the end of the copy.
    char* copy_text(char* out, std::size_t at, std::size_t size);
    // Writes the text of id as it reads where it stands (a context of
    // expr.cpp), its magnitude when negated (the caller wrote the minus).
    void put_in(Id id, int context, bool negated);
    // The bytes that put_in may write for id: its text and brackets.
    std::size_t room(Id id) const { return nodes_[id].size + 2; }

    std::vector<Node> nodes_;
    std::vector<Id> operands_;
    std::vector<Rational> values_;
    // The texts of every node, one after another; one buffer kept from tree
    // to tree.
    std::unique_ptr<char[]> pool_;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
    // Some text holds a reference.
    bool has_references_ = false;
};

template <class Out>
void Expr::put_expanded(Out& out, std::size_t at, std::size_t size) const {
    const char* from = pool_.get() + at;
    const char* const end = from + size;
    while (from != end) {
        const void* found = std::memchr(from, kReference, static_cast<std::size_t>(end - from));
        const char* stop = found != nullptr ? static_cast<const char*>(found) : end;
        if constexpr (std::is_same_v<Out, std::string>) {
            out.append(from, stop);
        } else {
            out.put(from, static_cast<std::size_t>(stop - from));
        }
        if (stop == end) break;
        std::size_t place[2];
        std::memcpy(place, stop + 1, sizeof place);
        if constexpr (std::is_same_v<Out, std::string>) {
            out.append(pool_.get() + place[0], place[1]);
        } else {
            out.put(pool_.get() + place[0], place[1]);
        }
        from = stop + kReferenceBytes;
    }
}
