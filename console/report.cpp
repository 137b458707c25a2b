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
    print_report(e, zero_texts(e.xn), leading_empty_line);
}

void print_report(const Eigenschaften& e, const ZeroTexts& zeros, bool leading_empty_line) {
    // Written piece by piece into the output buffer. The vertex x appears
    // three times but is converted once. The vertex's text is kept in a
    // buffer that stays from pass to pass, which spares an allocation in most
    // passes (some 180 instructions of about 4,400).
    static std::string vertex;
    vertex.clear();
    append_text(vertex, e.sx);
    const std::size_t sx_length = vertex.size();
    append_text(vertex, e.sy);
    const std::string_view sx = std::string_view(vertex).substr(0, sx_length);
    write_out(leading_empty_line ? "\nEigenschaften:\nScheitelpunkt: S( "
                                 : "Eigenschaften:\nScheitelpunkt: S( ");
    write_out(sx);
    write_out(" | ");
    write_out(std::string_view(vertex).substr(sx_length));
    write_out(" )\n");
    if (e.xn.empty()) {
        write_out("Nullstellen: keine\n");
    } else {
        write_out(e.xn.size() == 1 ? "Nullstelle: xn = " : "Nusllstellen: xn1 = ");
        write_out(zeros[0]);
        if (e.xn.size() == 2) {
            write_out(" xn2 = ");
            write_out(zeros[1]);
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
    // A vertex of millions of digits leaves no buffer of that size behind.
    if (vertex.capacity() > (std::size_t{1} << 20)) std::string().swap(vertex);
}
