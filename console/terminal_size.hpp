// The size of the screen that standard output shows, for the picture.
#pragma once

struct ScreenSize {
    int width = 72;        // columns
    int height = 1 << 20;  // rows; a pipe has no bound
};

// The screen for a pass, read anew at each call: the terminal's columns and
// rows when standard output is a terminal that tells them; otherwise
// screen_of_pipe(getenv("COLUMNS"), getenv("LINES")).
ScreenSize screen_size();

// The screen of a pipe: 72 columns and no bound on the rows, unless columns
// or lines (either may be nullptr) hold a positive whole number below 10000,
// which then sets the width or the height.
ScreenSize screen_of_pipe(const char* columns, const char* lines);
