// The textbook printer: where it writes a middle dot, where brackets, how it
// writes signs in sums, and how quotients and roots read. Each row names the
// slip it guards against.

#include "forms/expr/expr.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Id = Expr::Id;

struct Row {
    const char* expected;
    std::function<Id(Expr&)> build;
};

Rational q(std::int64_t n, std::int64_t d = 1) {
    return Rational(n) / Rational(d);
}

TEST(Printer, WritesTreesAsATextbookDoes) {
    const Row rows[] = {
        // Leading factor: 1 left out, −1 a bare minus, a fraction with a dot,
        // an integer juxtaposed before a bracket or x.
        {"2(x + 3/4)²",
         [](Expr& e) {
             return e.product({e.number(2), e.square(e.x_minus(e.number(q(-3, 4))))});
         }},
        {"1/2·(x - 3)²",
         [](Expr& e) {
             return e.product({e.number(q(1, 2)), e.square(e.x_minus(e.number(3)))});
         }},
        {"-x²",
         [](Expr& e) {
             return e.product({e.number(-1), e.square(e.x())});
         }},
        {"x²",
         [](Expr& e) {
             return e.product({e.number(1), e.square(e.x())});
         }},
        {"3/2·x",
         [](Expr& e) {
             return e.product({e.number(q(3, 2)), e.x()});
         }},
        {"-7/3·x²",
         [](Expr& e) {
             return e.product({e.number(q(-7, 3)), e.square(e.x())});
         }},
        // Two numbers meet: a dot; a negative or fractional factor after the
        // first one in brackets.
        {"2·(3/4)²",
         [](Expr& e) {
             return e.product({e.number(2), e.square(e.number(q(3, 4)))});
         }},
        {"4·2·(-1)",
         [](Expr& e) {
             return e.product({e.number(4), e.number(2), e.number(-1)});
         }},
        {"4·(1/2)·3",
         [](Expr& e) {
             return e.product({e.number(4), e.number(q(1, 2)), e.number(3)});
         }},
        {"(-5)²", [](Expr& e) { return e.square(e.number(-5)); }},
        {"3²", [](Expr& e) { return e.square(e.number(3)); }},
        // Symbols juxtaposed.
        {"b² - 4ac",
         [](Expr& e) {
             return e.sum({e.square(e.symbol('b')),
                           e.negate(e.product({e.number(4), e.symbol('a'), e.symbol('c')}))});
         }},
        {"x(2x + 3)",
         [](Expr& e) {
             return e.product({e.x(), e.sum({e.product({e.number(2), e.x()}), e.number(3)})});
         }},
        {"-1/2·x(x + 4)",
         [](Expr& e) {
             return e.product({e.number(q(-1, 2)), e.x(), e.x_minus(e.number(-4))});
         }},
        // Signs in sums: a negative term reads " - |t|", a negated negative
        // one " + |t|", a product with a negative lead " - " and its
        // magnitude, a product with lead −1 loses the 1.
        {"9/16 + 1/2",
         [](Expr& e) {
             return e.sum({e.number(q(9, 16)), e.negate(e.number(q(-1, 2)))});
         }},
        {"9/16 - 1/2",
         [](Expr& e) {
             return e.sum({e.number(q(9, 16)), e.negate(e.number(q(1, 2)))});
         }},
        {"-(x - 3/2)² + (3/2)² - 1",
         [](Expr& e) {
             const Id h = e.square(e.number(q(3, 2)));
             return e.sum({e.product({e.number(-1), e.square(e.x_minus(e.number(q(3, 2))))}),
                           e.product({e.number(1), h}), e.number(-1)});
         }},
        {"2(x + 3/4)² - 2·(3/4)² - 1",
         [](Expr& e) {
             return e.sum({e.product({e.number(2), e.square(e.x_minus(e.number(q(-3, 4))))}),
                           e.product({e.number(-2), e.square(e.number(q(3, 4)))}), e.number(-1)});
         }},
        // A negated negative number reads as its magnitude, in brackets
        // wherever the negation or the magnitude would be: once, not twice.
        {"2·(1/2)",
         [](Expr& e) {
             return e.product({e.number(2), e.negate(e.number(q(-1, 2)))});
         }},
        {"(1/2)/3", [](Expr& e) { return e.quotient(e.negate(e.number(q(-1, 2))), e.number(3)); }},
        // A bracketed negative lead leaves no minus for a sum to take over.
        {"1 + (-x)x",
         [](Expr& e) {
             return e.sum({e.number(1), e.product({e.negate(e.x()), e.x()})});
         }},
        {"x² + (3/2)² - (3/2)²",
         [](Expr& e) {
             const Id h = e.square(e.number(q(3, 2)));
             return e.sum({e.square(e.x()), h, e.negate(h)});
         }},
        {"x",
         [](Expr& e) {
             return e.sum({e.x(), Expr::kNone});
         }},
        {"2·0",
         [](Expr& e) {
             return e.product({e.number(2), e.sum({Expr::kNone, Expr::kNone})});
         }},
        // Quotients: bare for simple parts, spaced when both are bracketed.
        {"-p/2 ± √((p/2)² - q)",
         [](Expr& e) {
             const Id half = e.quotient(e.symbol('p'), e.number(2));
             return e.plus_minus(e.negate(half),
                                 e.root(e.sum({e.square(half), e.negate(e.symbol('q'))})));
         }},
        {"(-b ± √D) / (2a)",
         [](Expr& e) {
             return e.quotient(e.plus_minus(e.negate(e.symbol('b')), e.root(e.symbol('D'))),
                               e.product({e.number(2), e.symbol('a')}));
         }},
        {"(-3 ± √17)/4",
         [](Expr& e) {
             return e.quotient(e.plus_minus(e.number(-3), e.root(e.number(17))), e.number(4));
         }},
        {"(5 ± √49) / (-4)",
         [](Expr& e) {
             return e.quotient(e.plus_minus(e.number(5), e.root(e.number(49))), e.number(-4));
         }},
        // Roots: bare over a natural number or symbol, else bracketed.
        {"√(17/16)", [](Expr& e) { return e.root(e.number(q(17, 16))); }},
        {"√(-3/4)", [](Expr& e) { return e.root(e.number(q(-3, 4))); }},
        {"±√2", [](Expr& e) { return e.plus_minus(Expr::kNone, e.root(e.number(2))); }},
        // r·√m: parts that are 1 left out.
        {"-3/4 ± √17/4",
         [](Expr& e) { return e.plus_minus(e.number(q(-3, 4)), e.root_term(q(1, 4), 17)); }},
        {"3√5/2", [](Expr& e) { return e.root_term(q(3, 2), 5); }},
        {"2√2", [](Expr& e) { return e.root_term(2, 2); }},
        {"7/4", [](Expr& e) { return e.root_term(q(7, 4), 1); }},
        {"-3√5/2", [](Expr& e) { return e.negate(e.root_term(q(3, 2), 5)); }},
        {"-3/4 - √17/4",
         [](Expr& e) {
             return e.sum({e.number(q(-3, 4)), e.negate(e.root_term(q(1, 4), 17))});
         }},
    };
    for (const Row& row : rows) {
        Expr e;
        EXPECT_EQ(e.text(row.build(e)), row.expected);
    }
}

TEST(Printer, WritesANumberUsedTwiceTheSameWay) {
    // One leaf in two trees: its text is made once and read twice.
    Expr e;
    const Id sx = e.number(q(-3, 4));
    const Id vertex = e.product({e.number(2), e.square(e.x_minus(sx))});
    EXPECT_EQ(e.text(vertex), "2(x + 3/4)²");
    EXPECT_EQ(e.text(sx), "-3/4");
    EXPECT_EQ(e.text(e.sum({e.number(1), e.negate(sx)})), "1 + 3/4");
}

TEST(Printer, WritesLeavesThatShareATextWithTheirOwnSign) {
    // -v and |v| read the text of v: the slips are a doubled or a lost
    // minus, whichever leaf is written first.
    for (const bool opposite_first : {false, true}) {
        Expr e;
        const Id v = e.number(q(-3, 4));
        const Id minus_v = e.opposite(v);
        const Id size = e.magnitude(v);
        const Id w = e.number(5);
        const Id minus_w = e.opposite(w);
        EXPECT_EQ(e.value(minus_v), q(3, 4));
        EXPECT_EQ(e.value(size), q(3, 4));
        EXPECT_EQ(e.value(minus_w), -5);
        EXPECT_EQ(e.magnitude(w), w);
        if (opposite_first) {
            EXPECT_EQ(e.text(minus_w), "-5");
        }
        EXPECT_EQ(e.text(e.product({e.number(2), minus_v, v})), "2·(3/4)·(-3/4)");
        EXPECT_EQ(e.text(e.sum({size, minus_w, w})), "3/4 - 5 + 5");
        EXPECT_EQ(e.text(e.square(minus_w)), "(-5)²");
        const Id zero = e.number(0);
        EXPECT_EQ(e.text(e.sum({e.opposite(zero), w, e.magnitude(zero)})), "0 + 5 + 0");
    }
}

}  // namespace

TEST(Printer, WritesALongNumberWhereverItStands) {
    // A number of more than a thousand digits, converted once (or given as
    // a text already made) and copied into every tree that shows it. The
    // slips: a sign lost or doubled, brackets lost around it, the digits of
    // the given text not used.
    const Rational big = Rational::from_decimal("1" + std::string(1500, '7'), 0) / Rational(3);
    std::string b;
    append_text(b, big);
    for (const bool given_text : {false, true}) {
        Expr e;
        const Id v = given_text ? e.number(-big, "-" + b) : e.number(-big);
        const Id minus_v = e.opposite(v);
        EXPECT_EQ(e.text(v), "-" + b);
        EXPECT_EQ(e.text(minus_v), b);
        EXPECT_EQ(e.text(e.product({e.number(2), e.square(v)})), "2·(-" + b + ")²");
        EXPECT_EQ(e.text(e.sum({e.x(), v, e.negate(v), minus_v})),
                  "x - " + b + " + " + b + " + " + b);
        EXPECT_EQ(e.text(e.sum({minus_v, e.number(1)})), b + " + 1");
        EXPECT_EQ(e.text(e.root(minus_v)), "√(" + b + ")");
        std::string magnitude = "|";
        e.append_magnitude(magnitude, v);
        EXPECT_EQ(magnitude, "|" + b);
        // Appended behind text already there, as a worked solution is written.
        std::string line = "S( ";
        e.append(line, e.plus_minus(v, e.root(e.number(5))));
        line += " )";
        EXPECT_EQ(line, "S( -" + b + " ± √5 )");
    }
}
