// The picture files that --svg asks for: their names, and writing them
// whole or not at all.
#pragma once

#include <string>
#include <string_view>

// The file of pass k ≥ 1: path itself for pass 1; for a later pass "-k"
// before the extension of the last path component ("bild.svg" →
// "bild-2.svg"), or at the end when it has none ("bild" → "bild-2",
// ".bild" → ".bild-2").
std::string file_for_pass(const std::string& path, int pass);

// Writes text to path through a temporary file in the same folder, renamed
// over path once it is written and synced: an existing file is replaced, and
// path never holds part of the text. Throws std::runtime_error with a German
// diagnostic naming path when that fails, and leaves no temporary file.
void write_file_whole(const std::string& path, std::string_view text);

// Writes the picture text of pass `pass` to the file of path for that pass;
// when text is empty (the graph cannot be drawn), writes no file and one
// German line saying so to standard output (with json to standard error, so
// that the output stays JSON lines). When standard error is a terminal, a
// line there names the file written. Throws as write_file_whole does.
void write_picture_file(const std::string& path, int pass, std::string_view text, bool json);
