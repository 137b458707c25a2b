// One pass's values.

#include "forms/pass.hpp"

Pass::Pass(const Function& f) : f_(f), e_(analyse(f.a, f.b, f.c)) {
    append_text(sx_text_, e_.sx);
    append_text(sy_text_, e_.sy);
    for (std::size_t i = 0; i < e_.xn.size(); ++i) {
        char* digits = zero_digits_[i];
        zero_sizes_[i] = static_cast<std::size_t>(write_double(digits, e_.xn[i]) - digits);
    }
}

const Rational& Pass::discriminant() const {
    if (!discriminant_) discriminant_ = ::discriminant(f_.a, e_.sy);
    return *discriminant_;
}

const ExactZeros& Pass::exact_zeros() const {
    if (!exact_zeros_) exact_zeros_ = ::exact_zeros(f_.a, e_.sx, discriminant());
    return *exact_zeros_;
}
