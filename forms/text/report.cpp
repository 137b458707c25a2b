// The fixed German layout of the report.

#include "forms/text/report.hpp"

#include <string_view>

using namespace std::string_view_literals;

// Writes one pass's block straight into out: vertex, zeros, then the two monotone halves split at
// the vertex's x. Numbers are copied from the pass's ready texts; e only picks the wording.
void append_report(std::string& out, const Pass& pass, bool leading_empty_line) {
    const Eigenschaften& e = pass.e();
    const std::string_view sx = pass.sx_text();
    // Neighbouring fixed texts are written as one: the report is most of what
    // an everyday pass writes.
    out += leading_empty_line ? "\nEigenschaften:\nScheitelpunkt: S( "sv
                              : "Eigenschaften:\nScheitelpunkt: S( "sv;
    out += sx;
    out += " | "sv;
    out += pass.sy_text();
    // Each branch also closes the vertex's bracket and opens the monotony line, so a new case must
    // do both.
    switch (e.xn.size()) {
        case 0:
            out += " )\nNullstellen: keine\nMonotonie:\n          -∞ < x < "sv;
            break;
        default:
            out += e.xn.size() == 1 ? " )\nNullstelle: xn = "sv : " )\nNusllstellen: xn1 = "sv;
            out += pass.zero_text(0);
            if (e.xn.size() == 2) {
                out += " xn2 = "sv;
                out += pass.zero_text(1);
            }
            out += "\nMonotonie:\n          -∞ < x < "sv;
            break;
    }
    // One flag words both halves, as the direction flips at the vertex: f gives fallend before sx
    // and wachsend after it, any other value the reverse.
    const bool falling_first = e.m1 == Monotonie::f;
    out += sx;
    out += falling_first ? " streng monoton fallend\n           "sv
                         : " streng monoton wachsend\n           "sv;
    out += sx;
    out += falling_first ? " < x < +∞ streng monoton wachsend\n\n"sv
                         : " < x < +∞ streng monoton fallend\n\n"sv;
}
