// The report's texts of one pass, made once.

#include "forms/text/report_texts.hpp"

ReportTexts report_texts(const Eigenschaften& e, std::string& buffer) {
    ReportTexts texts;
    buffer.clear();
    append_text(buffer, e.sx);
    const std::size_t sx_size = buffer.size();
    append_text(buffer, e.sy);
    texts.sx = std::string_view(buffer.data(), sx_size);
    texts.sy = std::string_view(buffer.data() + sx_size, buffer.size() - sx_size);
    for (std::size_t i = 0; i < e.xn.size(); ++i) {
        char* digits = texts.zero_digits[i];
        texts.zero_sizes[i] = static_cast<std::size_t>(write_double(digits, e.xn[i]) - digits);
    }
    return texts;
}
