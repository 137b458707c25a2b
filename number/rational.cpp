// Rational: inline machine words for the everyday values, GMP for the rest.

#include "number/rational.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>

#include "number/gcd.hpp"
#include "number/int128.hpp"
#include "number/quotient.hpp"

namespace {

// Powers of ten up to 10^19 fit in 64 bits (10^19 < 2^64).
constexpr long kWordDigits = std::numeric_limits<std::uint64_t>::digits10;  // 19

constexpr auto kPowersOfTen = [] {
    std::array<std::uint64_t, kWordDigits + 1> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// Euclid's gcd, with gcd(0, v) = v: for the small operands of everyday values
// a few divisions.
std::uint64_t gcd(std::uint64_t u, std::uint64_t v) {
    while (u != 0) {
        const std::uint64_t r = v % u;
        v = u;
        u = r;
    }
    return v;
}

// x / g for a divisor g of x.
mpz_class quotient(mpz_srcptr x, const mpz_class& g) {
    mpz_class q;
    mpz_divexact(q.get_mpz_t(), x, g.get_mpz_t());
    return q;
}

}  // namespace

struct Rational::Impl {
    // num / den in lowest terms with den > 0, and |num|, den < 2^127.
    static Rational from_reduced(Int128 num, Int128 den) {
        Rational q;
        if (fits(num, den)) {
            q.num_ = static_cast<std::int64_t>(num);
            q.den_ = static_cast<std::int64_t>(den);
        } else {
            q.big_ = std::make_unique<mpq_class>();
            set_mpz(mpq_numref(q.big_->get_mpq_t()), num);
            set_mpz(mpq_denref(q.big_->get_mpq_t()), den);
        }
        return q;
    }

    // num / den, which is in lowest terms with den > 0.
    static Rational from_parts(mpz_class&& num, mpz_class&& den) {
        if (mpz_size(num.get_mpz_t()) <= 1 && mpz_size(den.get_mpz_t()) <= 1)
            return from_reduced(to_int128(num.get_mpz_t()), to_int128(den.get_mpz_t()));
        Rational q;
        q.big_ = std::make_unique<mpq_class>();
        mpz_swap(mpq_numref(q.big_->get_mpq_t()), num.get_mpz_t());
        mpz_swap(mpq_denref(q.big_->get_mpq_t()), den.get_mpz_t());
        return q;
    }

    // A value as a GMP rational for reading; an inline value is seen through
    // limbs of its own, without an allocation.
    class View {
    public:
        explicit View(const Rational& q) {
            if (q.big_) {
                value_ = q.big_->get_mpq_t();
                return;
            }
            limbs_[0] = static_cast<mp_limb_t>(magnitude(q.num_));
            limbs_[1] = static_cast<mp_limb_t>(q.den_);
            mpz_roinit_n(mpq_numref(&view_), &limbs_[0], (q.num_ > 0) - (q.num_ < 0));
            mpz_roinit_n(mpq_denref(&view_), &limbs_[1], 1);
            value_ = &view_;
        }
        View(const View&) = delete;
        View& operator=(const View&) = delete;
        ~View() = default;

        mpq_srcptr get() const { return value_; }
        mpz_srcptr num() const { return mpq_numref(value_); }
        mpz_srcptr den() const { return mpq_denref(value_); }

    private:
        mp_limb_t limbs_[2] = {};
        __mpq_struct view_{};
        mpq_srcptr value_;
    };

    // op(a, b, c, d) on the parts of x = a/b and y = c/d: the machine words
    // when both are inline, GMP views of them otherwise.
    template <typename Op>
    static Rational on_parts(const Rational& x, const Rational& y, Op op) {
        if (!x.big_ && !y.big_) return op(x.num_, x.den_, y.num_, y.den_);
        const View vx(x), vy(y);
        return op(vx.num(), vx.den(), vy.num(), vy.den());
    }

    // a/b + c/d for GMP integers, reduced as the inline sum() below reduces.
    static Rational sum(mpz_srcptr a, mpz_srcptr b, mpz_srcptr c, mpz_srcptr d) {
        const mpz_class g = gcd(b, d), b_g = quotient(b, g);
        mpz_class num;
        mpz_mul(num.get_mpz_t(), a, quotient(d, g).get_mpz_t());
        mpz_addmul(num.get_mpz_t(), c, b_g.get_mpz_t());
        const mpz_class h = gcd(num.get_mpz_t(), g.get_mpz_t());
        return from_parts(quotient(num.get_mpz_t(), h), b_g * quotient(d, h));
    }

    // (a/b)·(c/d) for GMP integers, reduced as the inline product() below
    // reduces.
    static Rational product(mpz_srcptr a, mpz_srcptr b, mpz_srcptr c, mpz_srcptr d) {
        const mpz_class g1 = gcd(a, d), g2 = gcd(c, b);
        return from_parts(quotient(a, g1) * quotient(c, g2), quotient(b, g2) * quotient(d, g1));
    }

    // a/b + c/d, reduced the way mpq_add reduces: with g = gcd(b, d) the sum
    // is (a·(d/g) + c·(b/g)) / (b·(d/g)), and only factors of g can be common
    // to its numerator and denominator. With all parts below 2^63 each
    // product stays below 2^126 and the sum below 2^127: nothing overflows.
    // A zero sum means b = d = g, and its denominator comes out as 1.
    static Rational sum(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
        const std::uint64_t g = gcd(b, d);
        // Coprime denominators, integers among them, leave nothing to cancel.
        if (g == 1) return from_reduced(Int128(a) * d + Int128(c) * b, Int128(b) * d);
        const std::int64_t b_g = b / static_cast<std::int64_t>(g);
        const Int128 num = Int128(a) * (d / static_cast<std::int64_t>(g)) + Int128(c) * b_g;
        // gcd(num, g), with num first brought below 2^64 where it isn't.
        const UInt128 m = magnitude(num);
        const auto low = static_cast<std::uint64_t>((m >> 64) == 0 ? m : m % g);
        const std::uint64_t h = gcd(low, g);
        if (h == 1) return from_reduced(num, Int128(b_g) * d);
        return from_reduced(num / static_cast<Int128>(h),
                            Int128(b_g) * (d / static_cast<std::int64_t>(h)));
    }

    // (a/b)·(c/d) with the cross gcds taken first, as mpq_mul takes them: the
    // product is then in lowest terms, and below 2^126 on both sides. A zero
    // factor is 0/1 and cancels the other denominator, which gives 0/1.
    static Rational product(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
        cancel(a, d);
        cancel(c, b);
        return from_reduced(Int128(a) * c, Int128(b) * d);
    }

    // Divides x and y > 0 by their gcd.
    static void cancel(std::int64_t& x, std::int64_t& y) {
        const auto g = static_cast<std::int64_t>(gcd(static_cast<std::uint64_t>(magnitude(x)), y));
        if (g != 1) {
            x /= g;
            y /= g;
        }
    }
};

Rational Rational::from_integers(const mpz_class& num, const mpz_class& den) {
    const mpz_class g = gcd(num.get_mpz_t(), den.get_mpz_t());
    mpz_class n = quotient(num.get_mpz_t(), g), d = quotient(den.get_mpz_t(), g);
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return Impl::from_parts(std::move(n), std::move(d));
}

Rational Rational::from_decimal(std::uint64_t n, long scale) {
    if (n == 0) return {};
    if (std::abs(scale) > kWordDigits) return from_decimal(std::to_string(n), scale);
    const std::uint64_t power = kPowersOfTen[std::abs(scale)];
    // Both at most 10^19: the product is below 10^38 < 2^127.
    if (scale >= 0) return Impl::from_reduced(Int128(n) * power, 1);
    const std::uint64_t g = gcd(n, power);
    return Impl::from_reduced(n / g, power / g);
}

Rational Rational::from_decimal(std::string_view digits, long scale) {
    const mpz_class n(std::string(digits), 10);
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(scale)));
    return scale < 0 ? from_integers(n, power) : from_integers(n * power, 1);
}

Rational Rational::big_form(const Rational& q) {
    Rational r;
    r.big_ = std::make_unique<mpq_class>(Impl::View(q).get());
    return r;
}

Rational operator+(const Rational& x, const Rational& y) {
    return Rational::Impl::on_parts(x, y,
                                    [](auto... parts) { return Rational::Impl::sum(parts...); });
}

Rational operator-(const Rational& x, const Rational& y) {
    if (x.big_ || y.big_) return x + -y;
    return Rational::Impl::sum(x.num_, x.den_, -y.num_, y.den_);
}

Rational operator*(const Rational& x, const Rational& y) {
    return Rational::Impl::on_parts(
        x, y, [](auto... parts) { return Rational::Impl::product(parts...); });
}

Rational operator/(const Rational& x, const Rational& y) {
    // (a/b) / (c/d) = (a/b)·(d/c), with the sign of c moved to d.
    if (x.big_ || y.big_) {
        const Rational::Impl::View vx(x), vy(y);
        mpz_class c(vy.num()), d(vy.den());
        if (c < 0) {
            c = -c;
            d = -d;
        }
        return Rational::Impl::product(vx.num(), vx.den(), d.get_mpz_t(), c.get_mpz_t());
    }
    return Rational::Impl::product(x.num_, x.den_, y.num_ < 0 ? -y.den_ : y.den_,
                                   y.num_ < 0 ? -y.num_ : y.num_);
}

Rational Rational::negated_big(const Rational& x) {
    const Impl::View v(x);
    return Impl::from_parts(-mpz_class(v.num()), mpz_class(v.den()));
}

bool operator==(const Rational& x, const Rational& y) {
    if (!x.big_ && !y.big_) return x.num_ == y.num_ && x.den_ == y.den_;
    return mpq_equal(Rational::Impl::View(x).get(), Rational::Impl::View(y).get()) != 0;
}

std::strong_ordering operator<=>(const Rational& x, const Rational& y) {
    if (!x.big_ && !y.big_) return Int128(x.num_) * y.den_ <=> Int128(y.num_) * x.den_;
    return mpq_cmp(Rational::Impl::View(x).get(), Rational::Impl::View(y).get()) <=> 0;
}

mpz_class numerator(const Rational& q) {
    return mpz_class(Rational::Impl::View(q).num());
}

mpz_class denominator(const Rational& q) {
    return mpz_class(Rational::Impl::View(q).den());
}

Rational square(const Rational& q) {
    if (!q.big_) return q * q;
    mpq_srcptr x = q.big_->get_mpq_t();
    // A value that fits in the words (one held in GMP form for tests) takes
    // the general path; a part beyond them squares to one beyond them.
    if (mpz_sizeinbase(mpq_numref(x), 2) < 64 && mpz_sizeinbase(mpq_denref(x), 2) < 64)
        return q * q;
    Rational result;
    result.big_ = std::make_unique<mpq_class>();
    mpq_ptr r = result.big_->get_mpq_t();
    mpz_mul(mpq_numref(r), mpq_numref(x), mpq_numref(x));
    mpz_mul(mpq_denref(r), mpq_denref(x), mpq_denref(x));
    return result;
}

Rational floor_of(const Rational& q) {
    if (!q.big_) {
        // Division truncates towards zero: one less for a negative non-integer.
        const std::int64_t truncated = q.num_ / q.den_;
        return {q.num_ % q.den_ < 0 ? truncated - 1 : truncated};
    }
    mpz_class floor;
    mpz_fdiv_q(floor.get_mpz_t(), mpq_numref(q.big_->get_mpq_t()), mpq_denref(q.big_->get_mpq_t()));
    return Rational::from_integers(floor, 1);
}

Rational Rational::big_numerator(const Rational& q) {
    return from_integers(numerator(q), 1);
}

Rational Rational::big_denominator(const Rational& q) {
    return from_integers(denominator(q), 1);
}

std::optional<double> Rational::wide_to_double(const Rational& q) {
    if (!q.big_) return quotient_to_double(q.num_, q.den_);
    return quotient_to_double(mpq_numref(q.big_->get_mpq_t()), mpq_denref(q.big_->get_mpq_t()));
}

std::optional<double> to_double(const Rational& x, const Rational& y) {
    if (!x.big_ && !y.big_) {
        // (a/b) / (c/d) = (a·d) / (b·c); both products lie below 2^126.
        const Int128 num = Int128(x.num_) * y.den_, den = Int128(x.den_) * y.num_;
        return den < 0 ? quotient_to_double(-num, -den) : quotient_to_double(num, den);
    }
    const Rational::Impl::View vx(x), vy(y);
    mpz_class num, den;
    mpz_mul(num.get_mpz_t(), vx.num(), vy.den());
    mpz_mul(den.get_mpz_t(), vx.den(), vy.num());
    if (sgn(den) < 0) {
        mpz_neg(num.get_mpz_t(), num.get_mpz_t());
        mpz_neg(den.get_mpz_t(), den.get_mpz_t());
    }
    return quotient_to_double(num.get_mpz_t(), den.get_mpz_t());
}

void append_text(std::string& out, const Rational& q) {
    if (!q.big_) {
        // "-", 19 digits, "/", 19 digits: the longest text of an inline value.
        char text[41];
        char* end = std::to_chars(text, text + 20, q.num_).ptr;
        if (q.den_ != 1) {
            *end = '/';
            end = std::to_chars(end + 1, end + 20, q.den_).ptr;
        }
        out.append(text, end);
        return;
    }
    // mpz_get_str writes the digits, a sign and a NUL into room of
    // mpz_sizeinbase + 2 bytes; the string is cut back to the text after.
    const auto append_integer = [&out](mpz_srcptr z) {
        const std::size_t start = out.size();
        out.resize(start + mpz_sizeinbase(z, 10) + 2);
        mpz_get_str(out.data() + start, 10, z);
        out.resize(start + std::strlen(out.data() + start));
    };
    append_integer(mpq_numref(q.big_->get_mpq_t()));
    if (mpz_cmp_ui(mpq_denref(q.big_->get_mpq_t()), 1) != 0) {
        out += '/';
        append_integer(mpq_denref(q.big_->get_mpq_t()));
    }
}
