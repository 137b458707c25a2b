// The 128-bit fast path against GMP: every operation and every conversion
// must give exactly what the Rational path gives. Fixed seeds, so a failure
// repeats; random bit lengths, so that the seams at 2^53, 2^63, 2^64 and
// 2^127 are crossed often, and the seams themselves as fixed cases.

#include "number/small.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

namespace {

mpz_class to_mpz(Int128 x) {
    const bool negative = x < 0;
    const UInt128 m = negative ? UInt128(0) - UInt128(x) : UInt128(x);
    mpz_class z(static_cast<unsigned long>(m >> 64));
    z <<= 64;
    z += static_cast<unsigned long>(m);
    return negative ? mpz_class(-z) : z;
}

Rational to_gmp(const Small& x) {
    return Rational(to_mpz(x.num), to_mpz(x.den));
}

std::string show(Int128 num, Int128 den) {
    return to_mpz(num).get_str() + "/" + to_mpz(den).get_str();
}

std::uint64_t bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

const Int128 kMax = (Int128(1) << 126) - 1 + (Int128(1) << 126);  // 2^127 - 1

class SmallProperty : public ::testing::Test {
protected:
    std::mt19937_64 random{20261215};

    // A random magnitude of 1 to max_bits bits, with the top bit set, or
    // right at a power of two (2^k - 1, 2^k, 2^k + 1) now and then.
    UInt128 magnitude(int max_bits) {
        const int length = 1 + static_cast<int>(random() % static_cast<unsigned>(max_bits));
        UInt128 m = (UInt128(random()) << 64) | random();
        m &= (length == 128 ? ~UInt128(0) : (UInt128(1) << length) - 1);
        m |= UInt128(1) << (length - 1);
        switch (random() % 8) {
            case 0:
                return UInt128(1) << (length - 1);
            case 1:
                return (UInt128(1) << (length - 1)) + 1;
            case 2:
                return length > 1 ? (UInt128(1) << (length - 1)) - 1 : 1;
            default:
                return m;
        }
    }

    Int128 signed_value(int max_bits) {
        const auto m = static_cast<Int128>(magnitude(max_bits));
        return random() % 2 ? -m : m;
    }

    // A Small in lowest terms with parts of up to max_bits bits.
    Small small(int max_bits) {
        Rational q(to_mpz(signed_value(max_bits)),
                   to_mpz(static_cast<Int128>(magnitude(max_bits))));
        q.canonicalize();
        return *to_small_parts(q);
    }

    // Like to_small, but for parts up to 127 bits.
    static std::optional<Small> to_small_parts(const Rational& q) {
        Small s{};
        for (auto [z, out] : {std::pair{&q.get_num(), &s.num}, std::pair{&q.get_den(), &s.den}}) {
            if (mpz_sizeinbase(z->get_mpz_t(), 2) > 127) return std::nullopt;
            mpz_class m = abs(*z);
            *out = static_cast<Int128>((UInt128(mpz_class(m >> 64).get_ui()) << 64) |
                                       mpz_class(m & mpz_class("18446744073709551615")).get_ui());
            if (sgn(*z) < 0) *out = -*out;
        }
        return s;
    }

    // The Small form of the GMP result, when it fits.
    static std::optional<Small> fitting(const Rational& q) { return to_small_parts(q); }
};

TEST_F(SmallProperty, ToDoubleMatchesGmpOnUnreducedQuotients) {
    for (int i = 0; i < 200'000; ++i) {
        const Int128 num = signed_value(127);
        const auto den = static_cast<Int128>(magnitude(127));
        const double fast = to_double(num, den);
        const auto exact = to_double(to_mpz(num), to_mpz(den));
        ASSERT_TRUE(exact.has_value());
        ASSERT_EQ(bits(fast), bits(*exact)) << show(num, den);
    }
}

TEST_F(SmallProperty, ToDoubleRoundsTiesToEven) {
    // T / 2^(s+1) for odd 54-bit T lies exactly halfway between two doubles;
    // written unreduced as (T·d) / (2^(s+1)·d).
    for (int i = 0; i < 20'000; ++i) {
        const Int128 t =
            static_cast<Int128>((UInt128(1) << 53) | (random() & ((1ull << 53) - 1)) | 1);
        const auto d = static_cast<Int128>(magnitude(70));
        const int s = static_cast<int>(random() % 50);
        const Int128 num = (random() % 2 ? -t : t) * d;
        const Int128 den = (Int128(2) << s) * d;
        const auto exact = to_double(to_mpz(num), to_mpz(den));
        ASSERT_EQ(bits(to_double(num, den)), bits(*exact)) << show(num, den);
    }
}

TEST(Small, ToDoubleAtTheSeams) {
    const Int128 two53 = Int128(1) << 53, two64 = Int128(1) << 64;
    const Int128 values[] = {1,         2,         3,         two53 - 1, two53,
                             two53 + 1, two53 + 2, two53 + 3, two64 - 1, two64,
                             two64 + 1, kMax,      kMax - 1,  kMax / 3,  (kMax >> 1)};
    for (Int128 num : values) {
        for (Int128 den : values) {
            for (Int128 sign : {1, -1}) {
                const auto exact = to_double(to_mpz(sign * num), to_mpz(den));
                EXPECT_EQ(bits(to_double(sign * num, den)), bits(*exact)) << show(sign * num, den);
            }
        }
    }
    EXPECT_EQ(bits(to_double(0, 7)), bits(0.0));
}

TEST_F(SmallProperty, SumsMatchGmpOrDecline) {
    int done = 0;
    for (int i = 0; i < 100'000; ++i) {
        const int bits_x = 1 + static_cast<int>(random() % 64);
        const int bits_y = 1 + static_cast<int>(random() % 64);
        const Small x = small(bits_x), y = small(bits_y);
        const Rational gx = to_gmp(x), gy = to_gmp(y);
        SCOPED_TRACE(gx.get_str() + " and " + gy.get_str());

        // A sum may decline on the way, but what it gives is exact.
        const auto s = sum(x, y);
        const Rational gs = gx + gy;
        if (!fitting(gs)) {
            ASSERT_FALSE(s.has_value());
        }
        if (s) {
            ++done;
            Rational check = to_gmp(*s);
            check.canonicalize();
            ASSERT_EQ(to_mpz(s->num), check.get_num());
            ASSERT_EQ(to_mpz(s->den), check.get_den());
            ASSERT_EQ(check, gs);
        }
    }
    // Most sums of operands up to 64 bits fit.
    EXPECT_GT(done, 50'000);
}

TEST(Small, ConversionsAtTheSeams) {
    const char* values[] = {"0",
                            "1",
                            "-1",
                            "9223372036854775807",   // 2^63 - 1
                            "-9223372036854775808",  // -2^63
                            "-9223372036854775807/9223372036854775806"};
    for (const char* text : values) {
        Rational q(text);
        q.canonicalize();
        const auto s = to_small(q);
        ASSERT_TRUE(s.has_value()) << text;
        Rational back(5, 7);
        set_rational(back, *s);
        EXPECT_EQ(back, q) << text;
    }
    for (const char* text :
         {"9223372036854775808", "-9223372036854775809", "1/9223372036854775808"}) {
        Rational q(text);
        q.canonicalize();
        EXPECT_FALSE(to_small(q).has_value()) << text;
    }
    // Values beyond 64 bits go back to GMP whole.
    for (Int128 x : {Int128(1) << 64, -(Int128(1) << 100), kMax, -kMax}) {
        Rational back;
        set_rational(back, Small{x, kMax});
        EXPECT_EQ(back.get_num(), to_mpz(x));
        EXPECT_EQ(back.get_den(), to_mpz(kMax));
    }
}

}  // namespace
