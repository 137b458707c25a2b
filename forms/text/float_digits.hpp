// The decimal text of a double, the one place where a double becomes digits.
// The program writes it with std::to_chars; a build whose C++ library has no
// floating-point to_chars (the web page's) supplies this function itself,
// with the same digits.
#pragma once

#include <charconv>

// The forms of std::to_chars that the program uses.
enum class FloatForm {
    shortest,    // to_chars(first, last, x): the shortest digits that read back to x,
                 // plain or with an exponent, whichever is shorter (plain on a tie)
    scientific,  // to_chars(..., chars_format::scientific): "d.ddde±XX", shortest digits
    fixed,       // to_chars(..., chars_format::fixed, decimals): rounded, ties to even
};

// Writes the finite x in [first, last) as std::to_chars writes it in form;
// decimals counts the digits after the point of the fixed form. The result
// is to_chars's: the end of the text, or last and value_too_large when the
// text does not fit.
std::to_chars_result float_to_chars(char* first, char* last, double x, FloatForm form,
                                    int decimals = 0);
