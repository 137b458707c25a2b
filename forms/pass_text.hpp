// The whole text of one pass, in the order the dialogue shows it: the one
// place that decides which blocks a pass writes. The dialogue and any other
// front end write through it, so that they agree byte for byte.
#pragma once

#include <optional>
#include <string>

#include "analysis/analyse.hpp"
#include "analysis/function.hpp"
#include "forms/picture/graph.hpp"
#include "forms/worked/rechenweg.hpp"

// What a pass writes, as the command line asks. Without any of it, the
// report alone.
struct Blocks {
    std::optional<ZeroMethod> rechenweg;  // the worked solution, by this method
    bool exakt = false;                   // the exact forms
    bool graph = false;                   // the picture in braille cells
    int width = 80, height = 24;          // the screen the picture is for
    const GraphWindow* window = nullptr;  // the pictures' window, or fitted to f
    bool svg = false;                     // the picture for a file
    bool json = false;                    // one JSON line in place of all of the above
    // The empty line before "Eigenschaften:" that parts the report from the
    // dialogue's prompts.
    bool leading_empty_line = true;
};

// The texts of one pass. Whoever runs the passes keeps one and hands it in
// again, so that its memory serves every pass.
struct PassText {
    std::string out;        // for standard output
    std::string svg;        // blocks.svg: the picture file's text, "" when it cannot be drawn
    std::string failure;    // the diagnostic when a value lies beyond a double's range, else ""
    std::string numbers;    // the texts of the report's numbers, which the blocks share
    GraphBuffers graph;     // what the picture works in
    WorkedSolution worked;  // blocks.rechenweg: the worked solution's lines
};

// Writes the whole text of the pass for f (a ≠ 0) into text, whose strings
// are cleared first: the report and the blocks in their fixed order, or
// the JSON line. When a value lies beyond the range of a double, out holds
// what goes before the failure (the JSON error line) and failure says why.
void write_pass(PassText& text, const Function& f, const Blocks& blocks);

// The diagnostic for a value that analyse could not take to a double, naming
// the value and the largest double as a pupil reads it.
std::string beyond_double_text(DoubleOf which);
