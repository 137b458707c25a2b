// The JSON line of one pass, written straight into the caller's buffer.

#include "forms/text/json.hpp"

#include <charconv>
#include <string_view>

#include "analysis/exact_zeros.hpp"
#include "forms/text/number_text.hpp"

namespace {

using namespace std::string_view_literals;

// lead, a value's text and a closing quote; lead holds what comes before the
// value, key and opening quote included (",\"b\":\"").
void append_quoted(std::string& out, std::string_view lead, std::string_view text) {
    out += lead;
    out += text;
    out += '"';
}

// The same for the exact text of q.
void append_exact(std::string& out, std::string_view lead, const Rational& q) {
    out += lead;
    append_text(out, q);
    out += '"';
}

// The exact zeros as the exact forms give them; sx is the vertex's x, the
// center of an irrational pair.
void append_exact_zeros(std::string& out, const ExactZeros& zeros, std::string_view sx) {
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
            append_quoted(out, R"(,"exact_zeros":{"kind":"irrational","center":")"sv, sx);
            append_exact(out, R"(,"coefficient":")"sv, zeros.r);
            append_exact(out, R"(,"radicand":")"sv, zeros.m);
            break;
    }
    out += '}';
}

}  // namespace

void append_json(std::string& out, const Pass& pass, bool exakt) {
    const Function& f = pass.f();
    const Eigenschaften& e = pass.e();
    append_exact(out, R"({"a":")"sv, f.a);
    append_exact(out, R"(,"b":")"sv, f.b);
    append_exact(out, R"(,"c":")"sv, f.c);
    const std::string_view sx = pass.sx_text();
    append_quoted(out, R"(,"vertex":{"x":")"sv, sx);
    append_quoted(out, R"(,"y":")"sv, pass.sy_text());
    if (e.xn.empty()) {
        out += R"(},"zeros":{})"sv;
    } else if (e.xn.size() == 1) {
        out += R"(},"zeros":{"xn":)"sv;
        out += pass.zero_text(0);
        out += '}';
    } else {
        out += R"(},"zeros":{"xn1":)"sv;
        out += pass.zero_text(0);
        out += R"(,"xn2":)"sv;
        out += pass.zero_text(1);
        out += '}';
    }
    out += R"(,"monotony":[{"from":"-inf","to":")"sv;
    out += sx;
    const bool falling_first = e.m1 == Monotonie::f;
    out += falling_first ? R"(","trend":"decreasing"},{"from":")"sv
                         : R"(","trend":"increasing"},{"from":")"sv;
    out += sx;
    out += falling_first ? R"(","to":"+inf","trend":"increasing"}])"sv
                         : R"(","to":"+inf","trend":"decreasing"}])"sv;
    // The report reads the monotony off a's double; for a positive a below
    // the smallest double that is 0, and the trends above are the reverse of
    // the exact ones (and of "range").
    if (falling_first != (sgn(f.a) > 0)) out += R"(,"monotony_from_rounded_a":true)"sv;
    if (exakt) {
        append_exact(out, R"(,"discriminant":")"sv, pass.discriminant());
        append_exact_zeros(out, pass.exact_zeros(), sx);
        append_exact(out, R"(,"y_intercept":")"sv, f.c);
        if (sgn(f.a) > 0) {
            append_quoted(out, R"(,"range":{"from":")"sv, pass.sy_text());
            out += R"(,"to":"+inf"})"sv;
        } else {
            append_quoted(out, R"(,"range":{"from":"-inf","to":")"sv, pass.sy_text());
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

void append_json_out_of_range(std::string& out, const Function& f) {
    append_exact(out, R"({"error":"out_of_range","a":")"sv, f.a);
    append_exact(out, R"(,"b":")"sv, f.b);
    append_exact(out, R"(,"c":")"sv, f.c);
    out += "}\n"sv;
}
