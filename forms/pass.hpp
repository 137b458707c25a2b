// One pass: the function and everything the blocks know of it. Each value
// is made at most once per pass, and the exact ones beyond the report only
// when a block that is on asks for them, so that the plain pass pays for
// nothing it does not print.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/analyse.hpp"
#include "analysis/eigenschaften.hpp"
#include "analysis/exact_zeros.hpp"
#include "analysis/function.hpp"
#include "forms/text/double_text.hpp"

class Pass {
public:
    // Analyses f (a ≠ 0), which must outlive the pass, and makes the
    // report's texts. Throws BeyondDouble as analyse does.
    explicit Pass(const Function& f);
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    const Function& f() const { return f_; }
    const Eigenschaften& e() const { return e_; }

    // D = b² − 4ac, made on first use.
    const Rational& discriminant() const;
    // The zeros exactly, made on first use.
    const ExactZeros& exact_zeros() const;

    // The texts the report writes: the vertex exactly (append_text), the
    // zeros as their shortest doubles (write_double). Blocks that show these
    // values again copy them: for a vertex of a million digits a second
    // conversion to decimal would cost as much as the rest of the pass.
    std::string_view sx_text() const { return sx_text_; }
    std::string_view sy_text() const { return sy_text_; }
    // i < e().xn.size()
    std::string_view zero_text(std::size_t i) const { return {zero_digits_[i], zero_sizes_[i]}; }

private:
    const Function& f_;
    Eigenschaften e_;
    std::string sx_text_, sy_text_;
    char zero_digits_[2][kDoubleText];
    std::array<std::size_t, 2> zero_sizes_{};
    mutable std::optional<Rational> discriminant_;
    mutable std::optional<ExactZeros> exact_zeros_;
};
