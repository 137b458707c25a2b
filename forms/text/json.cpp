// The JSON line of one pass, written straight into the caller's buffer.

#include "forms/text/json.hpp"

#include <charconv>
#include <string_view>

#include "analysis/exact_zeros.hpp"
#include "forms/text/double_text.hpp"

namespace {

using namespace std::string_view_literals;

// lead, the text of q and a closing quote; lead holds what comes before the
// value, key and opening quote included (",\"b\":\""). Each piece is appended
// whole: the line is a few dozen such pieces, and a pass costs little more
// than the report.
void append_exact(std::string& out, std::string_view lead, const Rational& q) {
    out += lead;
    append_text(out, q);
    out += '"';
}

// The exact zeros as the exact forms give them; sx is the vertex's x, the
// center of an irrational pair.
void append_exact_zeros(std::string& out, const ExactZeros& zeros, const Rational& sx) {
    switch (zeros.kind) {
        case ZeroKind::none:
            out += R"(,"exact_zeros":{"kind":"none"})"sv;
            return;
        case ZeroKind::double_zero:
            append_exact(out, R"(,"exact_zeros":{"kind":"double","xn":")"sv, zeros.x1);
            break;
        case ZeroKind::rational_pair:
            append_exact(out, R"(,"exact_zeros":{"kind":"rational","xn1":")"sv, zeros.x1);
            append_exact(out, R"(,"xn2":")"sv, zeros.x2);
            break;
        case ZeroKind::irrational_pair:
            append_exact(out, R"(,"exact_zeros":{"kind":"irrational","center":")"sv, sx);
            append_exact(out, R"(,"coefficient":")"sv, zeros.r);
            append_exact(out, R"(,"radicand":")"sv, zeros.m);
            break;
    }
    out += '}';
}

}  // namespace

void append_json(std::string& out, const Rational& a, const Rational& b, const Rational& c,
                 const Eigenschaften& e, bool exakt) {
    append_exact(out, R"({"a":")"sv, a);
    append_exact(out, R"(,"b":")"sv, b);
    append_exact(out, R"(,"c":")"sv, c);
    // The vertex's x, written once and copied to both intervals below.
    out += R"(,"vertex":{"x":")"sv;
    const std::size_t sx_at = out.size();
    append_text(out, e.sx);
    const std::size_t sx_length = out.size() - sx_at;
    out += '"';
    append_exact(out, R"(,"y":")"sv, e.sy);
    if (e.xn.empty()) {
        out += R"(},"zeros":{})"sv;
    } else if (e.xn.size() == 1) {
        out += R"(},"zeros":{"xn":)"sv;
        append_double(out, e.xn[0]);
        out += '}';
    } else {
        out += R"(},"zeros":{"xn1":)"sv;
        append_double(out, e.xn[0]);
        out += R"(,"xn2":)"sv;
        append_double(out, e.xn[1]);
        out += '}';
    }
    out += R"(,"monotony":[{"from":"-inf","to":")"sv;
    out.append(out, sx_at, sx_length);
    const bool falling_first = e.m1 == Monotonie::f;
    out += falling_first ? R"(","trend":"decreasing"},{"from":")"sv
                         : R"(","trend":"increasing"},{"from":")"sv;
    out.append(out, sx_at, sx_length);
    out += falling_first ? R"(","to":"+inf","trend":"increasing"}])"sv
                         : R"(","to":"+inf","trend":"decreasing"}])"sv;
    if (exakt) {
        const Rational d = discriminant(a, e.sy);
        append_exact(out, R"(,"discriminant":")"sv, d);
        append_exact_zeros(out, exact_zeros(a, e.sx, d), e.sx);
        append_exact(out, R"(,"y_intercept":")"sv, c);
        if (sgn(a) > 0) {
            append_exact(out, R"(,"range":{"from":")"sv, e.sy);
            out += R"(,"to":"+inf"})"sv;
        } else {
            append_exact(out, R"(,"range":{"from":"-inf","to":")"sv, e.sy);
            out += '}';
        }
    }
    out += "}\n"sv;
}

void append_json_failed_entry(std::string& out, char coefficient, std::size_t line, bool zero_a) {
    out += zero_a ? R"({"error":"a_is_zero","coefficient":")"sv
                  : R"({"error":"invalid_entry","coefficient":")"sv;
    out += coefficient;
    out += R"(","line":)"sv;
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, line).ptr);
    out += "}\n"sv;
}

void append_json_out_of_range(std::string& out, const Rational& a, const Rational& b,
                              const Rational& c) {
    append_exact(out, R"({"error":"out_of_range","a":")"sv, a);
    append_exact(out, R"(,"b":")"sv, b);
    append_exact(out, R"(,"c":")"sv, c);
    out += "}\n"sv;
}

void append_json(std::string& out, const Pass& pass, bool exakt) {
    append_json(out, pass.f().a, pass.f().b, pass.f().c, pass.e(), exakt);
}

void append_json_out_of_range(std::string& out, const Function& f) {
    append_json_out_of_range(out, f.a, f.b, f.c);
}
