// The size of the terminal that standard output shows, for the picture.
#pragma once

// The width for the picture: the terminal's when standard output is one,
// otherwise 72; never less than 40 nor more than 200.
int graph_width();
