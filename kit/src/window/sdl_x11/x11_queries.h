// What the SDL backend asks the X server itself, on the window's own
// connection, where SDL has no answer or a wrong one. Each gives the
// "not known" answer when the window is not on X11.
#pragma once

#include <SDL.h>

namespace bgi::x11 {

// The display's density in dots per inch, from the first source that knows
// it: the Xft.dpi resource (what the desktop's settings say), then the
// screen's size in millimetres from the core protocol. 0 when neither does
// (RandR, SDL's own query, is the caller's last resort: many projectors and
// virtual screens report its outputs as 0 x 0 mm).
float density_dpi(SDL_Window* window);

// The bits a pixel of the window has, 0 if not known.
int window_depth(SDL_Window* window);

// Whether a window manager runs (one that says so, as every EWMH one does).
// True off X11, where SDL asks the compositor.
bool window_manager(SDL_Window* window);

} // namespace bgi::x11
