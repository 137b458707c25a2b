// The whole text of one pass.

#include "forms/pass_text.hpp"

#include <cstddef>

#include "forms/pass.hpp"
#include "forms/picture/svg.hpp"
#include "forms/text/exact_forms.hpp"
#include "forms/text/json.hpp"
#include "forms/text/report.hpp"

// Analyses f once and lets the requested blocks append to one output from that shared pass, the
// JSON line taking the place of the report and its blocks. The picture file's text is made last,
// in either mode. A value beyond a double's range becomes a diagnostic in failure instead of
// reaching the caller.
void write_pass(PassText& text, const Function& f, const Blocks& blocks) {
    text.out.clear();
    text.svg.clear();
    text.failure.clear();
    try {
        // The pass refers to f and text.numbers rather than copying them, so no block may change
        // text.numbers while it lives.
        const Pass pass(f, text.numbers);
        if (blocks.json) {
            append_json(text.out, pass, blocks.exakt);
        } else {
            append_report(text.out, pass, blocks.leading_empty_line);
            if (blocks.rechenweg) {
                append_rechenweg(text.out, pass, *blocks.rechenweg, text.worked);
                // A solution of huge numbers leaves no huge buffers behind.
                constexpr std::size_t kHuge = std::size_t{1} << 20;
                // texts is measured by capacity, as a string emptied after a huge pass still holds
                // its memory; the limit is 1048576 bytes.
                if (text.worked.ex.text_bytes() > kHuge || text.worked.texts.capacity() > kHuge)
                    text.worked = WorkedSolution();
            }
            if (blocks.exakt) append_exact_forms(text.out, pass);
            if (blocks.graph)
                append_graph(text.out, pass, blocks.width, blocks.height, blocks.window,
                             text.graph);
        }
        if (blocks.svg) text.svg = svg_picture(pass, blocks.window);
    } catch (const BeyondDouble& failure) {
        // Only the analysis throws it, before any block has written.
        if (blocks.json) append_json_out_of_range(text.out, f);
        text.failure = beyond_double_text(failure.value);
    }
}

std::string beyond_double_text(DoubleOf which) {
    // Stands unless one of the three cases below replaces it.
    const char* what = "Der Koeffizient a";
    if (which == DoubleOf::radicand_c) what = "Der Radikand -c/a der Nullstellen";
    if (which == DoubleOf::vertex_x) what = "Die Scheitelstelle -b/(2a)";
    if (which == DoubleOf::radicand_d) what = "Der Radikand (b² - 4ac)/(4a²) der Nullstellen";
    return std::string(what) +
           " übersteigt die größte Zahl, mit der parabel rechnen kann (etwa 1,8·10^308)";
}
