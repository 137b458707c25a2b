// The properties of one quadratic function f(x) = ax² + bx + c.
#pragma once

#include <array>
#include <cstddef>

#include "number/rational.hpp"

// The real zeros: none, one, or two with the larger first. Held inline: a
// pass makes one such list, and a heap block would cost more than the zeros
// themselves. A third zero does not compile.
class Nullstellen {
public:
    Nullstellen() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): e.xn = {x}
    // cppcheck-suppress noExplicitConstructor
    Nullstellen(double x) : values_{x, 0.0}, count_(1) {}
    Nullstellen(double x1, double x2) : values_{x1, x2}, count_(2) {}

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    double operator[](std::size_t i) const { return values_[i]; }
    const double* begin() const { return values_.data(); }
    const double* end() const { return values_.data() + count_; }

private:
    std::array<double, 2> values_{};
    std::size_t count_ = 0;
};

// The monotony pattern, by the letter it has always been known by.
enum class Monotonie : char {
    f = 'f',  // falls left of the vertex, rises right of it
    w = 'w',  // rises left of the vertex, falls right of it
};

struct Eigenschaften {
    Rational sx;     // vertex, x coordinate (exact)
    Rational sy;     // vertex, y coordinate (exact)
    Nullstellen xn;  // real zeros
    Monotonie m1 = Monotonie::f;
};
