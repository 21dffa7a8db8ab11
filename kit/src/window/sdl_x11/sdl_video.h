// Starting SDL's video on the user's display, and SDL's keys as the core
// names them.
#pragma once

#include <SDL.h>

#include <string>

#include "window/window_core.h"

namespace bgi {

// Settings that must be in place before SDL_Init.
void set_hints();

// Which display to use, as the user would name it ("DISPLAY=:0"); throws
// std::runtime_error when there is none.
std::string choose_display();

// Starts SDL's video; throws std::runtime_error when the display refuses.
void start_video(const std::string& display);

KeyStroke key_stroke(const SDL_Keysym& key);

} // namespace bgi
