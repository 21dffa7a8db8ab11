// The lesson's window drawn from a State: the form line, the plot of f,
// the table, the width plot, the panel and the status line, and the help
// over them when asked for. Draws onto the active page, the whole picture
// each time, so that the same State always gives the same pixels.
#pragma once

#include "okno/state.h"

namespace lekcja::okno {

void draw(const State& s);

} // namespace lekcja::okno
