// The lesson's window: opened at 960 x 640 with two pages, each picture
// drawn whole on the hidden one and then shown, the keys, clicks and the
// player's clock turned into the State's changes, and the exports done.
#pragma once

#include "okno/state.h"

namespace lekcja::okno {

// Returns the process's exit status: 0 when the lesson is ended (Esc, or
// the end of standard input when recorded without a display), 1 when no
// window could be opened (the kit has said why).
int run_window(State state);

} // namespace lekcja::okno
