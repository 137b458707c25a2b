// One pass's values.

#include "forms/pass.hpp"

#include "forms/text/number_text.hpp"

// Analyses the function once and lays the vertex and zero texts end to end in the caller's buffer;
// the discriminant and exact zeros wait for their first request and are then kept.
Pass::Pass(const Function& f, std::string& texts)
    : f_(f), e_(analyse(f.a, f.b, f.c)), texts_(texts) {
    texts.clear();
    append_text(texts, e_.sx);
    ends_[1] = texts.size();
    append_text(texts, e_.sy);
    ends_[2] = texts.size();
    // Runs twice even with fewer zeros: the leftover ends repeat the previous one, so those texts
    // are empty.
    for (std::size_t i = 0; i < 2; ++i) {
        if (i < e_.xn.size()) append_double(texts, e_.xn[i]);
        ends_[3 + i] = texts.size();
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
