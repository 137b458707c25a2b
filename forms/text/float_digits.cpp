// A double's digits from std::to_chars.

#include "forms/text/float_digits.hpp"

// Maps each form to one std::to_chars overload and hands its result back unchanged; decimals is
// read only for fixed.
std::to_chars_result float_to_chars(char* first, char* last, double x, FloatForm form,
                                    int decimals) {
    switch (form) {
        case FloatForm::scientific:
            return std::to_chars(first, last, x, std::chars_format::scientific);
        case FloatForm::fixed:
            return std::to_chars(first, last, x, std::chars_format::fixed, decimals);
        case FloatForm::shortest:
            break;
    }
    // Reached by breaking out for shortest: 100000.0 gives "1e+05", five characters against six.
    return std::to_chars(first, last, x);
}
