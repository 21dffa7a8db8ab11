/*
 * Ties a backend and a core to one thread and passes the drawing thread's calls on to the core.
 * The window's thread opens the core, then stays in the backend's loop until stop ends it. The
 * gate's callback holds this object, so it is set after the start and removed before the end.
 */
#include "window/window.h"

#include "window/backend.h"
#include "window/window_core.h"
#include "window/window_thread.h"

namespace bgi {

std::unique_ptr<Window> Window::open(Canvas& canvas, KeyQueue& keys, Mouse& mouse, Gate& gate,
                                     const WindowOptions& options, CloseHandler on_close, LostHandler on_lost)
{
    std::unique_ptr<WindowBackend> backend = make_backend();
    if (!backend)
        return nullptr;
    return std::unique_ptr<Window>(new Window(std::move(backend), canvas, keys, mouse, gate, options,
                                              std::move(on_close), std::move(on_lost)));
}

Window::Window(std::unique_ptr<WindowBackend> backend, Canvas& canvas, KeyQueue& keys, Mouse& mouse, Gate& gate,
               const WindowOptions& options, CloseHandler on_close, LostHandler on_lost)
    : gate_(gate), backend_(std::move(backend)),
      core_(std::make_unique<WindowCore>(*backend_, canvas, keys, mouse, gate, options, std::move(on_close),
                                         std::move(on_lost)))
{
    // Only the window's thread touches the window system: it makes the
    // window, runs the loop and destroys it.
    thread_ = start_window_thread(
        [this] {
            try {
                core_->open();
            } catch (...) {
                backend_->destroy_window();
                throw;
            }
        },
        [this] {
            backend_->run();
            backend_->destroy_window();
        });
    // Set last: if the start throws, the destructor does not run and could not take the callback
    // back.
    gate_.on_change([this] { core_->gate_changed(); });
}

Window::~Window()
{
    // The order matters: no new gate callbacks, then the loop ends, then the join, so that the
    // thread is done with core_ and backend_ before they are destroyed.
    gate_.on_change(nullptr);
    backend_->stop();
    thread_.join();
}

void Window::changed()
{
    core_->changed();
}

void Window::wait_shown()
{
    // Not for the window's thread, which does the presenting this waits for.
    core_->wait_shown();
}

void Window::paused(int pause)
{
    core_->paused(pause);
}

} // namespace bgi
