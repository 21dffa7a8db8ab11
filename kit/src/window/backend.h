// What a platform must do for the window core: make and show one window,
// size it, title it, put it in full screen, show a rectangle of the core's
// window pixels, tell the display's density, save a picture where that
// means something, and run the window's loop, turning its platform's events
// into calls on the core (window_core.h). Everything else (zoom, pacing,
// keys, the mouse, the teacher's gate, the title's note) is the core's.
//
// One file or folder per backend defines make_backend; CMake's table of
// backends picks which.
#pragma once

#include <memory>
#include <string>

#include "draw/image.h"
#include "draw/palette.h"
#include "draw/rect.h"
#include "window/icon.h"

namespace bgi {

class WindowCore;
struct WindowPixels;

struct ClientSize {
    int width = 0, height = 0;
    bool operator==(const ClientSize&) const = default;
};

class WindowBackend {
public:
    virtual ~WindowBackend() = default;

    // The window's thread, from here on, in this order: make_window,
    // show_window, then run until stop(); destroy_window last, also after a
    // make_window that threw.

    // Makes the window, not yet shown, with a client area of `size` and its
    // outer top-left corner at (left, top); its events go to `core`. False,
    // with the system's words in `why`, when the system refuses a window
    // that large; throws std::runtime_error for any other failure.
    virtual bool make_window(WindowCore& core, const std::string& title, int left, int top, ClientSize size,
                             std::string& why) = 0;
    virtual void show_window() = 0;
    virtual void destroy_window() = 0;

    // The window's loop: sleeps until the platform has events, wake() is
    // called or the core's timeout passes, and calls core.tick() after
    // each, until stop().
    virtual void run() = 0;

    // The client area's new size; the backend tells the core
    // (WindowCore::resized) once the window has it.
    virtual void set_client_size(ClientSize size) = 0;
    virtual void set_title(const std::string& utf8) = 0;
    virtual void set_icon(const Icon& icon) = 0;
    // Covers the screen, or goes back to a window of `windowed`.
    virtual void set_full_screen(bool on, ClientSize windowed) = 0;
    // Puts rectangle r of the window pixels (client coordinates) on screen.
    virtual void show(const WindowPixels& pixels, const Rect& r) = 0;

    // The display's density in dots per inch, 0 when not known, and the
    // largest client area a window has room for there.
    virtual float dpi() = 0;
    virtual ClientSize screen() = 0;

    // Ctrl+S: the picture, kept where the platform keeps such things.
    virtual void save(const Image& picture, const Colours& colours) = 0;

    // Any thread: the loop calls core.tick() soon; the loop ends.
    virtual void wake() = 0;
    virtual void stop() = 0;
};

// The build's backend; nullptr from a build that shows nothing.
std::unique_ptr<WindowBackend> make_backend();

} // namespace bgi
