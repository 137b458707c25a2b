// The fixed German layout of the report, and the number forms it uses.

#include "console/report.hpp"

#include <string_view>

#include "console/output.hpp"
#include "forms/double_text.hpp"

std::string format_rational(const Rational& q) {
    std::string text;
    append_text(text, q);
    return text;
}

std::string format_double(double x) {
    char text[kDoubleText];
    return std::string(text, write_double(text, x));
}

void print_report(const Eigenschaften& e, bool leading_empty_line) {
    // The vertex's texts are kept in a buffer that stays from pass to pass,
    // which spares an allocation in most passes.
    static std::string vertex;
    print_report(e, report_texts(e, vertex), leading_empty_line);
    release_if_huge(vertex);
}

void print_report(const Eigenschaften& e, const ReportTexts& texts, bool leading_empty_line) {
    // Written piece by piece into the output buffer; the vertex x appears
    // three times, from one text.
    const std::string_view sx = texts.sx;
    write_out(leading_empty_line ? "\nEigenschaften:\nScheitelpunkt: S( "
                                 : "Eigenschaften:\nScheitelpunkt: S( ");
    write_out(sx);
    write_out(" | ");
    write_out(texts.sy);
    write_out(" )\n");
    if (e.xn.empty()) {
        write_out("Nullstellen: keine\n");
    } else {
        write_out(e.xn.size() == 1 ? "Nullstelle: xn = " : "Nusllstellen: xn1 = ");
        write_out(texts.zero(0));
        if (e.xn.size() == 2) {
            write_out(" xn2 = ");
            write_out(texts.zero(1));
        }
        write_out("\n");
    }
    const bool falling_first = e.m1 == 'f';
    write_out("Monotonie:\n          -∞ < x < ");
    write_out(sx);
    write_out(falling_first ? " streng monoton fallend\n           "
                            : " streng monoton wachsend\n           ");
    write_out(sx);
    write_out(falling_first ? " < x < +∞ streng monoton wachsend\n\n"
                            : " < x < +∞ streng monoton fallend\n\n");
}
