// The window on screen, on SDL2. Everything SDL (video start-up, the
// window, its events and every present) happens on the window's own thread.
// Not for: drawing; the picture comes from the Canvas.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backend.h"
#include "canvas.h"
#include "key_queue.h"

namespace bgi {

struct WindowOptions {
    std::string title;
    int left = 0; // outer top-left corner, frame included
    int top = 0;
    bool close_ends_process = true;
};

// Called on the window's thread when the user closes the window, with
// close_ends_process set; it does not return.
using CloseHandler = std::function<void()>;

// Called on whichever thread finds the display gone (the X server ended or
// the connection broke), with what to tell the user; it does not return.
using LostHandler = std::function<void(const std::string& why)>;

// Returns once the window is shown with the canvas's picture in it.
// Throws std::runtime_error carrying SDL's reason when no window can be made.
std::unique_ptr<Backend> open_sdl_window(Canvas& canvas, KeyQueue& keys,
                                         const WindowOptions& options, CloseHandler on_close,
                                         LostHandler on_lost);

} // namespace bgi
