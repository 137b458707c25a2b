// The report's texts of one pass, made once.

#include "forms/text/report_texts.hpp"

#include "forms/text/number_text.hpp"

// Puts both vertex texts back to back in buffer and copies the zeros' digits into the result
// itself.
ReportTexts report_texts(const Eigenschaften& e, std::string& buffer) {
    ReportTexts texts;
    buffer.clear();
    append_text(buffer, e.sx);
    const std::size_t sx_size = buffer.size();
    append_text(buffer, e.sy);
    // Views are taken only after both appends, as the second may reallocate buffer and leave an
    // earlier pointer dangling.
    texts.sx = std::string_view(buffer.data(), sx_size);
    texts.sy = std::string_view(buffer.data() + sx_size, buffer.size() - sx_size);
    for (std::size_t i = 0; i < e.xn.size(); ++i) {
        const std::string digits = format_double(e.xn[i]);
        digits.copy(texts.zero_digits[i], digits.size());
        texts.zero_sizes[i] = digits.size();
    }
    return texts;
}
