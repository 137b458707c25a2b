// The textbook printer: writes a tree of expr.hpp into a string, node by
// node, at the time it is appended. print() writes a node where it stands
// (its level), in brackets when the table kBracketed says that its shape
// needs them there, and its kind by a print method.
// Every decision is taken on values and node kinds, never on text written.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "forms/expr/expr.hpp"

namespace {

using Id = Expr::Id;

// Where a tree stands, which decides whether it needs brackets.
enum Level : std::uint8_t {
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

// How a tree reads, as far as brackets go.
enum Shape : std::uint8_t {
    kAtom,      // x, a symbol, an integer ≥ 0
    kPower,     // t², √t
    kProduct,   // 2a, 2·(3/4)
    kFraction,  // t/u, and a number that is a positive fraction: 3/4
    kNegation,  // -t
    kNegative,  // a negative number: -3, -3/4
    kSum,       // a sum, t ± u
};

// The levels as bits of a set.
constexpr unsigned in(Level level) {
    return 1U << level;
}
constexpr unsigned kTight = in(kFactor) | in(kBase) | in(kDenominator) | in(kRadicand);

// The levels at which each shape stands in brackets, the bracket table of
// the printer: all but atoms and powers as factors, bases, denominators and
// radicands; a fraction and a negative number above a fraction bar; a
// negation and a negative number as the operand of a minus; a sum anywhere
// but as a whole side.
constexpr unsigned kBracketed[] = {
    0,                                       // kAtom
    in(kBase),                               // kPower: (√2)²
    kTight,                                  // kProduct: (2a)², √(2·3)
    kTight | in(kNumerator),                 // kFraction: (1/2)/3, 2·(3/4)²
    kTight | in(kNegated),                   // kNegation: (-x)x
    kTight | in(kNumerator) | in(kNegated),  // kNegative: (-5)², (-1)/3
    ~in(kTop),                               // kSum: 2(x + 1), √(b² - 4ac)
};
static_assert(std::size(kBracketed) == kSum + 1);

class Printer {
public:
    Printer(const Expr& ex, std::string& out) : ex_(ex), out_(out) {}

    // The bytes written beyond one per column: all text but put_wide's is
    // ASCII.
    std::size_t wide() const { return wide_; }

    // Writes the tree at id by its kind, in brackets where the table says
    // so for level. With magnitude, a tree that reads with a leading minus
    // (sign() < 0) is written without it: the caller wrote the minus.
    void print(Id id, Level level, bool magnitude = false);

private:
    // How id reads, written as print(id, …, magnitude) writes it.
    Shape shape(Id id, bool magnitude) const;
    // The levels at which id, written so, stands in brackets.
    unsigned bracketed(Id id, bool magnitude) const;
    // -1 when the text of id starts with a minus, which a sum writes as its
    // " - ": a negative number, a negation of what does not read negative, a
    // product led by a negative number. 0 for the number 0 and a negation
    // of it, else 1.
    int sign(Id id) const;
    // True when id reads as a number, so that a factor before it needs a
    // middle dot: 2·3, 2·(-1), 2·(3/4)².
    bool numeric(Id id) const;

    void print_number(Id id, bool magnitude);
    void print_sum(Id id);
    void print_negate(Id id, bool magnitude);
    void print_product(Id id, bool magnitude);
    void print_quotient(Id id);
    void print_plus_minus(Id id);

    // Writes text, which has characters of more than one byte and takes
    // the given columns.
    void put_wide(std::string_view text, std::size_t columns) {
        out_ += text;
        wide_ += text.size() - columns;
    }

    const Expr& ex_;
    std::string& out_;
    std::size_t wide_ = 0;  // the continuation bytes written
};

void Printer::print(Id id, Level level, bool magnitude) {
    assert(!magnitude || sign(id) < 0 || ex_.op(id) == Op::number);
    const Op op = ex_.op(id);
    // A tree shown in several lines is written as its tree would be, from
    // the text made when it was made, or the tree itself without its
    // minus.
    if (op == Op::shown && magnitude) return print(ex_.first(id), level, true);
    const bool brackets = (bracketed(id, magnitude) & in(level)) != 0;
    if (brackets) out_ += '(';
    switch (op) {
        case Op::shown:
            out_ += ex_.shown_text(id);
            wide_ += ex_.shown_wide(id);
            break;
        case Op::sum:
            print_sum(id);
            break;
        case Op::negate:
            print_negate(id, magnitude);
            break;
        case Op::product:
            print_product(id, magnitude);
            break;
        case Op::square:
            print(ex_.first(id), kBase);
            put_wide("²", 1);
            break;
        case Op::quotient:
            print_quotient(id);
            break;
        case Op::root:
            put_wide("√", 1);
            print(ex_.first(id), kRadicand);
            break;
        case Op::plus_minus:
            print_plus_minus(id);
            break;
        case Op::number:
            print_number(id, magnitude);
            break;
        case Op::symbol:
            out_ += ex_.name(id);
            break;
        case Op::x:
            out_ += 'x';
            break;
    }
    if (brackets) out_ += ')';
}

Shape Printer::shape(Id id, bool magnitude) const {
    switch (ex_.op(id)) {
        case Op::number:
            if (!magnitude && ex_.value_sign(id) < 0) return kNegative;
            return ex_.integer(id) ? kAtom : kFraction;
        case Op::symbol:
        case Op::x:
            return kAtom;
        case Op::sum:
        case Op::plus_minus:
            return kSum;
        case Op::negate:
            return kNegation;
        case Op::product:
            return kProduct;
        case Op::square:
        case Op::root:
            return kPower;
        case Op::quotient:
            return kFraction;
        case Op::shown:
            return shape(ex_.first(id), magnitude);
    }
    return kSum;
}

unsigned Printer::bracketed(Id id, bool magnitude) const {
    if (ex_.op(id) == Op::shown) return bracketed(ex_.first(id), magnitude);
    unsigned levels = kBracketed[shape(id, magnitude)];
    // -t for a t that reads negative is written |t| (print_negate), and
    // stands in brackets wherever a negation or |t| would.
    if (ex_.op(id) == Op::negate && !magnitude && sign(ex_.first(id)) < 0)
        levels |= kBracketed[shape(ex_.first(id), true)];
    return levels;
}

int Printer::sign(Id id) const {
    switch (ex_.op(id)) {
        case Op::number:
            return ex_.value_sign(id);
        case Op::negate: {
            const int t = sign(ex_.first(id));
            return t < 0 ? 1 : -t;
        }
        case Op::product: {
            // A product reads as its first factor when that is a number or
            // the only factor. Any other first factor that reads negative
            // is a negation or a product, which stand in brackets as factors.
            const std::span<const Id> factors = ex_.operands(id);
            if (ex_.op(factors[0]) == Op::number || factors.size() == 1) return sign(factors[0]);
            return 1;
        }
        case Op::shown:
            return sign(ex_.first(id));
        default:
            return 1;
    }
}

bool Printer::numeric(Id id) const {
    switch (ex_.op(id)) {
        case Op::number:
        case Op::negate:
            return true;
        case Op::square:
        case Op::shown:
            return numeric(ex_.first(id));
        default:
            return false;
    }
}

void Printer::print_number(Id id, bool magnitude) {
    if (!magnitude && ex_.value_sign(id) < 0) out_ += '-';
    out_ += ex_.digits(id);
}

void Printer::print_sum(Id id) {
    const std::span<const Id> terms = ex_.operands(id);
    print(terms[0], kSumTerm);
    for (const Id term : terms.subspan(1)) {
        const bool minus = sign(term) < 0;
        out_ += minus ? " - " : " + ";
        print(term, kSumTerm, minus);
    }
}

void Printer::print_negate(Id id, bool magnitude) {
    const Id t = ex_.first(id);
    // -(-3/4) reads 3/4, as -(-2x) reads 2x.
    if (sign(t) < 0) return print(t, kTop, true);
    if (!magnitude) out_ += '-';
    print(t, kNegated);
}

void Printer::print_product(Id id, bool magnitude) {
    const std::span<const Id> factors = ex_.operands(id);
    std::size_t next = 1;  // the factor the loop below starts at
    bool dot = false;      // a middle dot before the next factor whatever it is
    if (ex_.op(factors[0]) == Op::number && factors.size() > 1) {
        // The leading number: 1 is left out, −1 is a bare minus, a fraction
        // (not a decimal with a comma) is followed by a middle dot. It stands in no brackets.
        const Id lead = factors[0];
        if (ex_.digits(lead) == "1") {
            if (ex_.value_sign(lead) < 0 && !magnitude) out_ += '-';
            // The next factor stands first: no dot before it.
            print(factors[1], kFactor);
            next = 2;
        } else {
            print_number(lead, magnitude);
            // 1/2·x, but 0,5x as a decimal reads (the worked solution's).
            dot = !ex_.integer(lead) && ex_.digits(lead).find(',') == std::string_view::npos;
        }
    } else {
        print(factors[0], factors.size() == 1 ? kTop : kFactor, magnitude);
    }
    for (const Id factor : factors.subspan(next)) {
        if (dot || numeric(factor)) put_wide("·", 1);
        dot = false;
        print(factor, kFactor);
    }
}

void Printer::print_quotient(Id id) {
    const Id top = ex_.first(id), bottom = ex_.second(id);
    const bool top_brackets = (bracketed(top, false) & in(kNumerator)) != 0;
    const bool bottom_brackets = (bracketed(bottom, false) & in(kDenominator)) != 0;
    // (-b ± √D) / (2a) is spaced; -p/2 and (-3 ± √17)/4 are not. The
    // brackets decided here are written here: each operand is then written
    // as a whole side would be.
    if (top_brackets) out_ += '(';
    print(top, kTop);
    if (top_brackets) out_ += ')';
    out_ += top_brackets && bottom_brackets ? " / " : "/";
    if (bottom_brackets) out_ += '(';
    print(bottom, kTop);
    if (bottom_brackets) out_ += ')';
}

void Printer::print_plus_minus(Id id) {
    if (ex_.first(id) != Expr::kNone) {
        print(ex_.first(id), kSumTerm);
        put_wide(" ± ", 3);
    } else {
        put_wide("±", 1);
    }
    print(ex_.second(id), kRightOfPm);
}

}  // namespace

std::size_t Expr::append(std::string& out, Id id) const {
    const std::size_t start = out.size();
    Printer printer(*this, out);
    printer.print(id, kTop);
    return out.size() - start - printer.wide();
}
