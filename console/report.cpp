// The fixed German layout of the report, and the number forms it uses.

#include "console/report.hpp"

#include <string_view>

#include "console/output.hpp"
#include "number/double_text.hpp"

std::string format_rational(const Rational& q) {
    std::string text;
    append_text(text, q);
    return text;
}

std::string format_double(double x) {
    std::string text;
    append_double(text, x);
    return text;
}

void print_report(const Eigenschaften& e, bool leading_empty_line) {
    // The block is assembled in one buffer, kept from pass to pass, and
    // written in one piece. The vertex x appears three times but is
    // converted once.
    static std::string block;
    block.assign(leading_empty_line ? "\nEigenschaften:\nScheitelpunkt: S( "
                                    : "Eigenschaften:\nScheitelpunkt: S( ");
    const std::size_t sx_at = block.size();
    append_text(block, e.sx);
    const std::size_t sx_length = block.size() - sx_at;
    block += " | ";
    append_text(block, e.sy);
    block += " )\n";
    if (e.xn.empty()) {
        block += "Nullstellen: keine\n";
    } else {
        block += e.xn.size() == 1 ? "Nullstelle: xn = " : "Nusllstellen: xn1 = ";
        append_double(block, e.xn[0]);
        if (e.xn.size() == 2) {
            block += " xn2 = ";
            append_double(block, e.xn[1]);
        }
        block += '\n';
    }
    const bool falling_first = e.m1 == 'f';
    block.reserve(block.size() + 2 * sx_length + 160);  // the copies below never reallocate
    block += "Monotonie:\n          -∞ < x < ";
    block.append(block, sx_at, sx_length);
    block += falling_first ? " streng monoton fallend\n           "
                           : " streng monoton wachsend\n           ";
    block.append(block, sx_at, sx_length);
    block += falling_first ? " < x < +∞ streng monoton wachsend\n\n"
                           : " < x < +∞ streng monoton fallend\n\n";
    write_out(block);
    // A vertex of millions of digits leaves no buffer of that size behind.
    if (block.capacity() > (std::size_t{1} << 20)) std::string().swap(block);
}
