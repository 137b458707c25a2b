// The expression trees and their textbook printer. A node's text is made
// with the node, from its operands' texts; each operand stands in brackets
// or not by where it stands, decided on values and node kinds, never on
// text already written.

#include "forms/expr/expr.hpp"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <numeric>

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

// The contexts as bits of a set.
constexpr unsigned in(int context) {
    return 1U << context;
}
// Where a product (and more so a negation, a quotient or a number that is
// negative or a fraction) is bracketed.
constexpr unsigned kTight = in(kFactor) | in(kBase) | in(kDenominator) | in(kRadicand);
constexpr unsigned kAnywhere = in(kNegated + 1) - 1;

// The contexts in which a number, read with the given sign, stands in
// brackets.
constexpr std::uint16_t number_brackets(int sign, bool integer) {
    return static_cast<std::uint16_t>((sign < 0 || !integer ? kTight | in(kNumerator) : 0U) |
                                      (sign < 0 ? in(kNegated) : 0U));
}

// The same for the other kinds of tree, whose sign does not matter: by Op.
constexpr std::uint16_t kBrackets[] = {
    0,                        // number: see number_brackets
    0,                        // symbol
    0,                        // x
    kAnywhere & ~in(kTop),    // sum
    kTight | in(kNegated),    // negate
    kTight,                   // product
    in(kBase),                // square
    kTight | in(kNumerator),  // quotient
    in(kBase),                // root
    kAnywhere & ~in(kTop),    // plus_minus
};
static_assert(std::size(kBrackets) == static_cast<std::size_t>(Op::plus_minus) + 1);

}  // namespace

Expr::Expr() {
    nodes_.reserve(128);
    operands_.reserve(128);
    values_.reserve(32);
    reserve_text(1024);
}

void Expr::clear() {
    nodes_.clear();
    operands_.clear();
    values_.clear();
    used_ = 0;
    has_references_ = false;
    if (capacity_ > kKeptBytes) {
        pool_.reset();
        capacity_ = 0;
        reserve_text(1024);
    }
}

inline void Expr::reserve_text(std::size_t n) {
    // kSlack bytes more, for put_in's short copies.
    if (capacity_ - used_ >= n + kSlack) return;
    const std::size_t capacity = std::max(2 * capacity_, used_ + n + kSlack);
    // Zeroed, so that a short copy never reads a byte that was not written.
    auto pool = std::make_unique<char[]>(capacity);
    if (used_ != 0) std::memcpy(pool.get(), pool_.get(), used_);
    pool_ = std::move(pool);
    capacity_ = capacity;
}

inline Expr::Id Expr::add(Node node, unsigned extra_brackets) {
    if (node.op == Op::number) {
        node.brackets = number_brackets(node.sign, node.integer);
        node.brackets_negated = number_brackets(-node.sign, node.integer);
    } else {
        node.brackets =
            static_cast<std::uint16_t>(kBrackets[static_cast<int>(node.op)] | extra_brackets);
        node.brackets_negated = kBrackets[static_cast<int>(node.op)];
    }
    nodes_.push_back(node);
    return static_cast<Id>(nodes_.size() - 1);
}

inline char* Expr::copy_text(char* out, std::size_t at, std::size_t size) {
    const char* from = pool_.get() + at;
    if (size <= kSlack) {
        // Most texts are short: kSlack bytes are moved as words, all read
        // before any is written, instead of a call of memcpy. The source
        // lies before used_, so its kSlack bytes lie within the pool, and
        // reserve_text left kSlack bytes of room behind what is written.
        std::uint64_t words[kSlack / 8];
        std::memcpy(words, from, kSlack);
        std::memcpy(out, words, kSlack);
    } else {
        std::memcpy(out, from, size);
    }
    return out + size;
}

inline void Expr::put_in(Id id, int context, bool negated) {
    // Only a text that starts with its minus is written negated.
    const Node& node = nodes_[id];
    assert(!negated || node.sign < 0);
    const bool brackets = ((negated ? node.brackets_negated : node.brackets) & in(context)) != 0;
    const std::size_t skip = negated ? 1 : 0;
    char* out = pool_.get() + used_;
    if (brackets) *out++ = '(';
    out = copy_text(out, node.at + skip, node.size - skip);
    if (brackets) *out++ = ')';
    used_ = static_cast<std::size_t>(out - pool_.get());
}

Expr::Id Expr::number(const Rational& value) {
    reserve_text(text_size_bound(value) + 1);
    std::size_t at = number_text_start(value);
    used_ = static_cast<std::size_t>(write_text(pool_.get() + at, value) - pool_.get());
    if (used_ - at > kReferencedBytes) [[unlikely]]
        refer_to_digits(at);
    return add_number(value, at);
}

Expr::Id Expr::number(const Rational& value, std::string_view text) {
    reserve_text(text.size() + 1);
    std::size_t at = number_text_start(value);
    put_text(text.data(), text.size());
    if (used_ - at > kReferencedBytes) [[unlikely]]
        refer_to_digits(at);
    return add_number(value, at);
}

void Expr::refer_to_digits(std::size_t& at) {
    // The digits stay where they are written; the number's text becomes
    // its sign and a reference to them, behind a minus of its own as any
    // number's text (see number_text_start).
    const bool negative = pool_[at] == '-';
    const std::size_t place[2] = {at + (negative ? 1 : 0), used_ - at - (negative ? 1 : 0)};
    reserve_text(1 + kReferenceBytes);
    put_text("-");
    at = negative ? used_ - 1 : used_;
    put_text(&kReference, 1);
    put_text(reinterpret_cast<const char*>(place), sizeof place);
    has_references_ = true;
}

inline std::size_t Expr::number_text_start(const Rational& value) {
    // A positive number's text follows a minus of its own, so that the leaf
    // of -v reads the same bytes.
    if (sgn(value) > 0) put_text("-");
    return used_;
}

Expr::Id Expr::add_number(const Rational& value, std::size_t at) {
    Node node{Op::number};
    node.at = at;
    node.size = used_ - at;
    node.first = static_cast<Id>(values_.size());
    values_.push_back(value);
    const int value_sign = sgn(value);
    node.sign = static_cast<std::int8_t>(value_sign);
    node.integer = is_integer(value);
    node.unit = node.integer && node.size == (value_sign < 0 ? 2U : 1U) && pool_[used_ - 1] == '1';
    node.numeric = true;
    return add(node);
}

Expr::Id Expr::opposite(Id number) {
    Node node = nodes_[number];
    node.first = static_cast<Id>(values_.size());
    values_.push_back(-value(number));
    // "-3/4" and "3/4" are the same bytes, the first one longer.
    if (node.sign != 0) {
        const std::size_t shift = node.sign > 0 ? 1 : 0;
        node.at = node.at + 1 - 2 * shift;
        node.size = node.size - 1 + 2 * shift;
    }
    node.sign = static_cast<std::int8_t>(-node.sign);
    return add(node);
}

Expr::Id Expr::magnitude(Id number) {
    return nodes_[number].sign < 0 ? opposite(number) : number;
}

Expr::Id Expr::symbol(char name) {
    reserve_text(1);
    Node node{Op::symbol};
    node.name = name;
    node.at = used_;
    node.size = 1;
    put_text(&name, 1);
    return add(node);
}

Expr::Id Expr::x() {
    reserve_text(1);
    Node node{Op::x};
    node.at = used_;
    node.size = 1;
    put_text("x");
    return add(node);
}

Expr::Id Expr::sum(std::initializer_list<Id> terms) {
    // The terms that are there, gathered first.
    Id present[kMaxTerms];
    Id count = 0;
    assert(terms.size() <= kMaxTerms);
    std::size_t bound = 0;
    for (const Id term : terms) {
        if (term == kNone) continue;
        present[count++] = term;
        bound += room(term) + 3;
    }
    if (count == 0) return number(Rational(0));
    if (count == 1) return present[0];
    reserve_text(bound);
    Node node{Op::sum};
    node.at = used_;
    put_in(present[0], kSumTerm, false);
    for (Id i = 1; i < count; ++i) {
        const bool minus = nodes_[present[i]].sign < 0;
        put_text(minus ? " - " : " + ", 3);
        put_in(present[i], kSumTerm, minus);
    }
    node.size = used_ - node.at;
    node.first = static_cast<Id>(operands_.size());
    node.second = count;
    for (Id i = 0; i < count; ++i) operands_.push_back(present[i]);
    return add(node);
}

Expr::Id Expr::product(std::initializer_list<Id> factors) {
    const Id* factor = factors.begin();
    const auto count = static_cast<Id>(factors.size());
    assert(count >= 1 && count <= kMaxTerms);
    // Each factor's text, and a middle dot.
    const std::size_t bound =
        std::accumulate(factors.begin(), factors.end(), std::size_t{0},
                        [this](std::size_t total, Id f) { return total + room(f) + 2; });
    reserve_text(bound);
    Node node{Op::product};
    node.at = used_;
    const Node& lead = nodes_[factor[0]];
    Id from = 1;
    bool dot = false;  // a middle dot before the next factor whatever it is
    if (lead.op == Op::number && count > 1) {
        // The leading number: 1 is left out, −1 is a bare minus, a fraction
        // is followed by a middle dot.
        node.sign = lead.sign;
        if (!lead.unit) {
            used_ = static_cast<std::size_t>(copy_text(pool_.get() + used_, lead.at, lead.size) -
                                             pool_.get());
            dot = !lead.integer;
        } else {
            if (lead.sign < 0) put_text("-");
            // The next factor stands first: it is written as a lead would be.
            put_in(factor[1], kFactor, false);
            from = 2;
        }
    } else {
        // A lead in brackets leaves the product's text without a leading
        // minus, so that the product reads as positive in a sum.
        const bool alone = count == 1;
        node.sign = alone || (lead.brackets & in(kFactor)) == 0 ? lead.sign : std::int8_t{1};
        put_in(factor[0], alone ? kTop : kFactor, false);
    }
    for (Id i = from; i < count; ++i) {
        if (dot || nodes_[factor[i]].numeric) put_text("·");
        dot = false;
        put_in(factor[i], kFactor, false);
    }
    node.size = used_ - node.at;
    node.first = static_cast<Id>(operands_.size());
    node.second = count;
    std::copy(factors.begin(), factors.end(), std::back_inserter(operands_));
    return add(node);
}

Expr::Id Expr::negate(Id t) {
    reserve_text(room(t) + 1);
    const Node& operand = nodes_[t];
    Node node{Op::negate, 0, 1, false, false, true};
    node.first = t;
    node.at = used_;
    unsigned extra_brackets = 0;
    if (operand.sign < 0) {
        // -t for a negative t reads as |t|, and stands in brackets wherever
        // either a negation or |t| would.
        used_ = static_cast<std::size_t>(
            copy_text(pool_.get() + used_, operand.at + 1, operand.size - 1) - pool_.get());
        extra_brackets = operand.brackets_negated;
    } else {
        node.sign = static_cast<std::int8_t>(-operand.sign);
        put_text("-");
        put_in(t, kNegated, false);
    }
    node.size = used_ - node.at;
    return add(node, extra_brackets);
}

Expr::Id Expr::square(Id t) {
    reserve_text(room(t) + 2);
    Node node{Op::square};
    node.first = t;
    node.numeric = nodes_[t].numeric;
    node.at = used_;
    put_in(t, kBase, false);
    put_text("²");
    node.size = used_ - node.at;
    return add(node);
}

Expr::Id Expr::quotient(Id t, Id u) {
    reserve_text(room(t) + room(u) + 3);
    Node node{Op::quotient};
    node.first = t;
    node.second = u;
    node.at = used_;
    const bool spaced =
        (nodes_[t].brackets & in(kNumerator)) != 0 && (nodes_[u].brackets & in(kDenominator)) != 0;
    put_in(t, kNumerator, false);
    if (spaced) {
        put_text(" / ");
    } else {
        put_text("/");
    }
    put_in(u, kDenominator, false);
    node.size = used_ - node.at;
    return add(node);
}

Expr::Id Expr::root(Id t) {
    reserve_text(room(t) + 3);
    Node node{Op::root};
    node.first = t;
    node.at = used_;
    put_text("√");
    put_in(t, kRadicand, false);
    node.size = used_ - node.at;
    return add(node);
}

Expr::Id Expr::plus_minus(Id t, Id u) {
    reserve_text((t == kNone ? 0 : room(t)) + room(u) + 4);
    Node node{Op::plus_minus};
    node.first = t;
    node.second = u;
    node.at = used_;
    if (t != kNone) {
        put_in(t, kSumTerm, false);
        put_text(" ± ");
    } else {
        put_text("±");
    }
    put_in(u, kRightOfPm, false);
    node.size = used_ - node.at;
    return add(node);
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
