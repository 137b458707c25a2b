// Whether the report's double of a zero is the exact zero rounded: decided
// in long double where the margin makes that certain, and exactly, over
// rationals, where it does not. A double that is off gets a note in the
// worked solution.

#include "forms/worked/report_check.hpp"

#include <cmath>
#include <compare>
#include <cstdint>

#include "analysis/exact_zeros.hpp"

namespace {

// The exact value of a finite double.
Rational exact_value(double x) {
    int exponent = 0;
    const double fraction = std::frexp(x, &exponent);  // x = fraction·2^exponent
    // 53 bits of significand as an integer, exact for every double.
    const Rational significand(static_cast<std::int64_t>(std::ldexp(fraction, 53)));
    exponent -= 53;
    Rational power(1), base(2);
    for (unsigned n = static_cast<unsigned>(exponent < 0 ? -exponent : exponent); n != 0;) {
        if ((n & 1U) != 0) power = power * base;
        n >>= 1U;
        if (n != 0) base = base * base;
    }
    return exponent < 0 ? significand / power : significand * power;
}

// The sign of α + β√m for m > 0 not the square of a rational.
int sign_of(const Rational& alpha, const Rational& beta, const Rational& m) {
    const int sa = sgn(alpha), sb = sgn(beta);
    if (sb == 0 || sa == sb) return sa;
    if (sa == 0) return sb;
    const auto order = alpha * alpha <=> beta * beta * m;
    if (order == std::strong_ordering::equal) return 0;
    return order == std::strong_ordering::greater ? sa : sb;
}

// True when the double x differs from z = u + v·√m by more than 2^-50·|z|,
// far more than the rounding of a few double operations: then the report's
// value is not the exact one rounded. m = 1 when z is rational. Exact.
bool differs_exactly(double x, const Rational& u, const Rational& v, const Rational& m) {
    const Rational k = std::int64_t{1} << 50;  // |x − z| > |z|/k
    const Rational du = exact_value(x) - u;
    if (m == 1) {
        const Rational z = u + v;
        const Rational gap = du - v;
        return (sgn(gap) < 0 ? -gap : gap) * k > (sgn(z) < 0 ? -z : z);
    }
    // The sign of k²·(x − z)² − z² = (k·(x − z) − z)·(k·(x − z) + z), with
    // x − z = du − v√m and z = u + v√m: each factor is α + β√m.
    const Rational k_du = k * du;
    const int minus = sign_of(k_du - u, -(k + 1) * v, m);
    const int plus = sign_of(k_du + u, -(k - 1) * v, m);
    return minus * plus > 0;
}

// differs_exactly(), decided in long double where the decision is certain.
// The zero z = u + v·√m is formed in long double from u and from the
// radicand v²·m (-sy/a, of everyday size even when m is huge), each rounded
// to a double (relative error 2^-53), without cancellation: as u + v·√m when
// both terms have one sign, else as product / (u − v·√m), with product =
// z·z' = c/a rounded to a double. Either way the computed value lies within
// err = 2^-51·|z| of z, and |x − z| within err of |x − computed|. Only when
// the tolerance falls inside that margin is the exact test needed.
bool differs(double x, const Rational& u, const Rational& v, const Rational& m, double radicand,
             double product) {
    // A double that underflowed (subnormal, or 0 for a value that is not)
    // has lost the relative precision the bound needs.
    const auto precise = [](double d, bool zero) { return zero ? d == 0 : std::isnormal(d); };
    const std::optional<double> du = to_double(u);
    if (du && precise(*du, sgn(u) == 0) && precise(radicand, sgn(v) == 0)) {
        const long double root = std::sqrt(static_cast<long double>(radicand));
        const long double term = sgn(v) < 0 ? -root : sgn(v) > 0 ? root : 0.0L;
        const bool cancel = (*du < 0 && term > 0) || (*du > 0 && term < 0);
        if (cancel && !std::isnormal(product)) return differs_exactly(x, u, v, m);
        const long double z = cancel ? product / (*du - term) : *du + term;
        const long double err = 0x1p-51L * std::fabs(z);
        const long double gap = std::fabs(x - z);
        if (gap + err < 0x1p-50L * (std::fabs(z) - err)) return false;
        if (gap - err > 0x1p-50L * (std::fabs(z) + err)) return true;
    }
    return differs_exactly(x, u, v, m);
}

}  // namespace

void add_report_check(WorkedSolution& solution, const Pass& pass) {
    const ExactZeros& zeros = pass.exact_zeros();
    const Eigenschaften& e = pass.e();
    if (zeros.kind == ZeroKind::none) return;
    // Each zero as u + w·√m.
    Rational u[2], w[2], m(1);
    if (zeros.kind == ZeroKind::irrational_pair) {
        u[0] = u[1] = e.sx;
        w[0] = zeros.r;
        w[1] = -zeros.r;
        m = zeros.m;
    } else {
        u[0] = zeros.x1;
        u[1] = zeros.kind == ZeroKind::double_zero ? zeros.x1 : zeros.x2;
    }
    // The product of the zeros c/a, for the one that cancels, and the square
    // of the root term, -sy/a, as doubles.
    const Function& f = pass.f();
    const double product = to_double(f.c, f.a).value_or(NAN);
    const double radicand =
        zeros.kind == ZeroKind::irrational_pair ? to_double(-e.sy, f.a).value_or(NAN) : 0.0;
    for (std::size_t i = 0; i < e.xn.size(); ++i) {
        if (!differs(e.xn[i], u[i], w[i], m, radicand, product)) continue;
        const char* name = e.xn.size() == 1 ? "xn" : i == 0 ? "xn1" : "xn2";
        const std::size_t at = solution.texts.size();
        solution.texts += "Der Bericht rundet beim Rechnen und nennt ";
        solution.texts += name;
        solution.texts += " = ";
        solution.texts += pass.zero_text(i);
        solution.texts += ';';
        solution.lines.emplace_back().remark = {at, solution.texts.size() - at};
        solution.lines.emplace_back().fixed =
            "das weicht um mehr als die Rundung vom exakten Wert ab.";
    }
}
