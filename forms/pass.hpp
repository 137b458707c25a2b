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

class Pass {
public:
    // Analyses f (a ≠ 0) and writes the report's texts into texts (cleared
    // first), a buffer that whoever runs the passes keeps from pass to pass.
    // f and texts must outlive the pass. Throws BeyondDouble as analyse does.
    Pass(const Function& f, std::string& texts);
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
    std::string_view sx_text() const { return text(0); }
    std::string_view sy_text() const { return text(1); }
    // i < e().xn.size()
    std::string_view zero_text(std::size_t i) const { return text(2 + i); }

private:
    const Function& f_;
    Eigenschaften e_;
    // Text k of sx, sy and the zeros, one after another in texts_.
    std::string_view text(std::size_t k) const {
        return std::string_view(texts_).substr(ends_[k], ends_[k + 1] - ends_[k]);
    }

    const std::string& texts_;
    std::array<std::size_t, 5> ends_{};  // where each text starts, and the last one ends
    mutable std::optional<Rational> discriminant_;
    mutable std::optional<ExactZeros> exact_zeros_;
};
