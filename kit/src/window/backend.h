// The seam between the picture and whatever shows it. A window backend is
// one file that defines open_window for its platform (SDL2 on Linux, Win32
// on Windows, or nothing shown at all); CMake picks the file.
//
// What every window backend must do:
// - open the window on a thread of its own, which alone touches the window
//   system, and return once the window shows the canvas's picture;
// - after changed(), copy what changed out of the canvas and present it,
//   at most once a frame; otherwise sleep, without polling or timers;
// - report each version it has put on screen, so wait_shown() can return;
// - call on_close when the user closes the window (with the close flag on),
//   and on_lost when the display goes away;
// - put the keys typed into the window in the key queue: characters as
//   their bytes, the others through push_key (keys.h); Ctrl+S saves the
//   picture (save_picture, still_image.h) and is not queued;
// - tell the mouse (mouse.h) of its moves and buttons in the drawing area,
//   a second press in the system's double-click time as the DBLCLK kind;
// - show the picture zoomed (each pixel a zoom x zoom block), with Ctrl+plus,
//   Ctrl+minus and Ctrl+0 changing it, and F11 toggling full screen (the
//   largest whole zoom that fits, centred on black; Esc leaves it);
// - give the teacher's keys to the gate (gate.h): Pause and Ctrl+P hold and
//   release; in step mode Space, Enter, Right and a left click step. None
//   of the kit's own keys is queued; show the gate's note in the title.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "draw/canvas.h"
#include "window/gate.h"
#include "window/key_queue.h"
#include "window/mouse.h"
#include "window/presentation.h"

namespace bgi {

// Something that shows the picture: a window, or the recording.
class Backend {
public:
    virtual ~Backend() = default;

    // The picture went from clean to changed. Called on the drawing thread,
    // outside the canvas lock; must not block.
    virtual void changed() = 0;

    // Blocks until every change marked before the call has been shown.
    virtual void wait_shown() = 0;
};

struct WindowOptions {
    std::string title;
    int left = 0; // outer top-left corner, frame included
    int top = 0;
    bool close_ends_process = true;
    int zoom = 0; // 1 to 8; 0 picks 2 on a display of 144 dpi or more, else 1
};

// Called on the window's thread when the user closes the window, with
// close_ends_process set; it does not return.
using CloseHandler = std::function<void()>;

// Called on whichever thread finds the display gone, with what to tell the
// user; it does not return.
using LostHandler = std::function<void(const std::string& why)>;

// Returns once the window is shown with the canvas's picture in it; returns
// nullptr from a backend that shows nothing. Throws std::runtime_error with
// the reason when no window can be made.
std::unique_ptr<Backend> open_window(Canvas& canvas, KeyQueue& keys, Mouse& mouse, Gate& gate,
                                     const WindowOptions& options, CloseHandler on_close,
                                     LostHandler on_lost);

} // namespace bgi
