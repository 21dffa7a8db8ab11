// The window as the BGI calls see it: opened with the picture in it, told
// when the picture changes, asked to wait until a change is on screen. The
// window core and the platform's backend behind it live on a thread of
// their own (window_core.h, backend.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "draw/canvas.h"
#include "window/gate.h"
#include "window/icon.h"
#include "window/key_queue.h"
#include "window/mouse.h"

namespace bgi {

struct WindowOptions {
    std::string title;
    int left = 0; // outer top-left corner, frame included
    int top = 0;
    bool close_ends_process = true;
    int zoom = 0; // 1 to 8; 0 picks 2 on a display of 144 dpi or more, else 1; or zoom_fit
    int save_zoom = 0; // Ctrl+S's pictures, 1 to 8; 0: the window's zoom at the time
    Icon icon;
};

// The largest scale the screen takes, whole or not.
constexpr int zoom_fit = -1;

// Called on the window's thread when the user closes the window, with
// close_ends_process set; it does not return.
using CloseHandler = std::function<void()>;

// Called on whichever thread finds the display gone, with what to tell the
// user; it does not return.
using LostHandler = std::function<void(const std::string& why)>;

class WindowBackend;
class WindowCore;

class Window {
public:
    // Returns once the window is shown with the canvas's picture in it;
    // returns nullptr from a build that shows nothing. Throws
    // std::runtime_error with the reason when no window can be made.
    static std::unique_ptr<Window> open(Canvas& canvas, KeyQueue& keys, Mouse& mouse, Gate& gate,
                                        const WindowOptions& options, CloseHandler on_close,
                                        LostHandler on_lost);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The picture went from clean to changed. Called on the drawing thread,
    // outside the canvas lock; does not block.
    void changed();

    // Blocks until every change marked before the call has been shown.
    void wait_shown();

    // The drawing thread, at each pause the gate finds.
    void paused(int pause);

private:
    Window(std::unique_ptr<WindowBackend> backend, Canvas& canvas, KeyQueue& keys, Mouse& mouse, Gate& gate,
           const WindowOptions& options, CloseHandler on_close, LostHandler on_lost);

    Gate& gate_;
    std::unique_ptr<WindowBackend> backend_;
    std::unique_ptr<WindowCore> core_;
    std::thread thread_;
};

} // namespace bgi
