// The fixed German layout of the report, and the number forms it uses.

#include "forms/text/report.hpp"

#include <string_view>

#include "forms/text/double_text.hpp"

std::string format_rational(const Rational& q) {
    std::string text;
    append_text(text, q);
    return text;
}

std::string format_double(double x) {
    char text[kDoubleText];
    return std::string(text, write_double(text, x));
}

void append_report(std::string& out, const Pass& pass, bool leading_empty_line) {
    const Eigenschaften& e = pass.e();
    const std::string_view sx = pass.sx_text();
    out += leading_empty_line ? "\nEigenschaften:\nScheitelpunkt: S( "
                              : "Eigenschaften:\nScheitelpunkt: S( ";
    out += sx;
    out += " | ";
    out += pass.sy_text();
    out += " )\n";
    if (e.xn.empty()) {
        out += "Nullstellen: keine\n";
    } else {
        out += e.xn.size() == 1 ? "Nullstelle: xn = " : "Nusllstellen: xn1 = ";
        out += pass.zero_text(0);
        if (e.xn.size() == 2) {
            out += " xn2 = ";
            out += pass.zero_text(1);
        }
        out += '\n';
    }
    const bool falling_first = e.m1 == Monotonie::f;
    out += "Monotonie:\n          -∞ < x < ";
    out += sx;
    out += falling_first ? " streng monoton fallend\n           "
                         : " streng monoton wachsend\n           ";
    out += sx;
    out += falling_first ? " < x < +∞ streng monoton wachsend\n\n"
                         : " < x < +∞ streng monoton fallend\n\n";
}
