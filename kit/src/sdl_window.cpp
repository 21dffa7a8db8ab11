// The SDL2 window backend and its thread.
//
// The thread sleeps in poll() on the display's connection and on a wake
// descriptor of its own. A drawing call that turns the picture from clean to
// changed writes to that descriptor, never to the display: SDL's own
// cross-thread wake-up sends an X event on a second connection, which can
// reach the server after the window it names is destroyed, and Xlib's
// default handler then ends the process with status 1. The thread copies
// the changed rectangle out, a band of rows per hold of the canvas lock,
// converts it outside the lock and presents it, at most once a frame.
// Nothing polls.
#include "backend.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <thread>

#include "keys.h"
#include "palette.h"
#include "shown.h"
#include "still_image.h"
#include "window_thread.h"

namespace bgi {

namespace {

constexpr Uint64 frame_ms = 16;

// Settings that must be in place before SDL_Init; an SDL_* variable set in
// the environment still wins over each of them.
void set_hints()
{
    // Ctrl+C in the console must end the program as it would any other.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A plain software surface: no OpenGL stack for a 16-colour picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The click that gives the window the focus is a click too, as on Windows.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

// Which display to use, said in the user's terms when there is none.
// Desktop windows only: never take over a text console through KMS.
std::string choose_display()
{
#if defined(_WIN32) || defined(__APPLE__)
    return "the desktop";
#else
    if (SDL_getenv("SDL_VIDEODRIVER"))
        return std::string("SDL_VIDEODRIVER=") + SDL_getenv("SDL_VIDEODRIVER");
    const char* x = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (x && *x) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        return std::string("DISPLAY=") + x;
    }
    if (wayland && *wayland) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
        return std::string("WAYLAND_DISPLAY=") + wayland;
    }
    throw std::runtime_error("there is no display (DISPLAY is not set)");
#endif
}

// SDL's key codes for the keys that are not characters.
constexpr std::pair<SDL_Keycode, Key> special_keys[] = {
    {SDLK_RETURN, Key::enter}, {SDLK_KP_ENTER, Key::enter}, {SDLK_ESCAPE, Key::escape},
    {SDLK_BACKSPACE, Key::backspace}, {SDLK_TAB, Key::tab}, {SDLK_UP, Key::up},
    {SDLK_DOWN, Key::down}, {SDLK_LEFT, Key::left}, {SDLK_RIGHT, Key::right},
    {SDLK_HOME, Key::home}, {SDLK_END, Key::end}, {SDLK_PAGEUP, Key::page_up},
    {SDLK_PAGEDOWN, Key::page_down}, {SDLK_INSERT, Key::insert}, {SDLK_DELETE, Key::del},
    {SDLK_F1, Key::f1}, {SDLK_F2, Key::f2}, {SDLK_F3, Key::f3}, {SDLK_F4, Key::f4},
    {SDLK_F5, Key::f5}, {SDLK_F6, Key::f6}, {SDLK_F7, Key::f7}, {SDLK_F8, Key::f8},
    {SDLK_F9, Key::f9}, {SDLK_F10, Key::f10}, {SDLK_F11, Key::f11}, {SDLK_F12, Key::f12},
};

// The mouse event kinds (graphics.h's WM_ numbers) of SDL's buttons:
// pressed, released, pressed a second time in the double-click time.
struct ButtonKinds {
    Uint8 button;
    int down, up, double_click;
};
constexpr ButtonKinds button_kinds[] = {
    {SDL_BUTTON_LEFT, 0x0201, 0x0202, 0x0203},
    {SDL_BUTTON_RIGHT, 0x0204, 0x0205, 0x0206},
    {SDL_BUTTON_MIDDLE, 0x0207, 0x0208, 0x0209},
};
constexpr int mouse_move_kind = 0x0200;

class SdlWindow;

// Xlib reports a lost display through one process-wide handler, and ends the
// process if it returns; it reaches the window through this pointer.
std::atomic<SdlWindow*> live_window{nullptr};

class SdlWindow final : public Backend {
public:
    SdlWindow(Canvas& canvas, KeyQueue& keys, Mouse& mouse, WindowOptions options,
              CloseHandler on_close, LostHandler on_lost)
        : canvas_(canvas), keys_(keys), mouse_(mouse), options_(std::move(options)),
          on_close_(std::move(on_close)), on_lost_(std::move(on_lost)),
          staging_(canvas.width(), canvas.height()),
          wake_fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
        if (wake_fd_ < 0)
            throw std::runtime_error(std::string("cannot make the window's wake-up: ") +
                                     std::strerror(errno));
        try {
            thread_ = start_window_thread(
                [this] {
                    try {
                        open();
                    } catch (...) {
                        close();
                        throw;
                    }
                },
                [this] {
                    serve();
                    close();
                });
        } catch (...) {
            ::close(wake_fd_);
            throw;
        }
    }

    ~SdlWindow() override
    {
        stop_.store(true);
        changed();
        thread_.join();
        ::close(wake_fd_);
    }

    void changed() override
    {
        if (wake_event_) {
            SDL_Event e{};
            e.type = wake_event_;
            SDL_PushEvent(&e);
            return;
        }
        const std::uint64_t one = 1;
        // Fails only when the counter is already non-zero: a wake is due anyway.
        [[maybe_unused]] const auto n = ::write(wake_fd_, &one, sizeof one);
    }

    void wait_shown() override { shown_.wait_for(canvas_.version()); }

private:
    [[noreturn]] static void fail(const char* what)
    {
        throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
    }

    void open()
    {
        set_hints();
        display_ = choose_display();
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            fail(("cannot start the video system on " + display_).c_str());
        sdl_started_ = true;
        live_window.store(this);
#if defined(SDL_VIDEO_DRIVER_X11)
        if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11")
            XSetIOErrorHandler(&SdlWindow::x_connection_lost);
#endif
        const int w = canvas_.width();
        const int h = canvas_.height();
        window_ = SDL_CreateWindow(options_.title.c_str(), options_.left, options_.top, w, h,
                                   SDL_WINDOW_HIDDEN);
        if (!window_)
            fail("cannot create the window");
        SDL_ShowWindow(window_);
        // SDL places the client area; a window manager's frame goes around
        // it, so move by the frame's size to put the outer corner in place.
        int bt = 0, bl = 0, bb = 0, br = 0;
        if (SDL_GetWindowBordersSize(window_, &bt, &bl, &bb, &br) == 0 && (bt || bl))
            SDL_SetWindowPosition(window_, options_.left + bl, options_.top + bt);
        if (!refresh_surface())
            fail("cannot get the window's surface");
        display_fd_ = display_connection();
        present(true);
    }

    // The descriptor that the display's events arrive on; -1 for a driver
    // that has none (SDL's dummy driver, in tests).
    int display_connection()
    {
        const std::string_view driver = SDL_GetCurrentVideoDriver();
#if defined(SDL_VIDEO_DRIVER_X11)
        if (driver == "x11") {
            SDL_SysWMinfo info;
            SDL_VERSION(&info.version);
            if (!SDL_GetWindowWMInfo(window_, &info))
                fail("cannot reach the window's X connection");
            x_display_ = info.info.x11.display;
            return ConnectionNumber(x_display_);
        }
#endif
        if (driver == "dummy" || driver == "offscreen")
            return -1;
        // Elsewhere (Wayland) SDL's own wait and wake-up, which use the one
        // connection, so a wake-up cannot overtake the window's end.
        wake_event_ = SDL_RegisterEvents(1);
        if (wake_event_ == static_cast<Uint32>(-1))
            fail("cannot register the kit's event");
        return -1;
    }

#if defined(SDL_VIDEO_DRIVER_X11)
    static int x_connection_lost(Display*)
    {
        SdlWindow* w = live_window.load();
        const std::string why = "the connection to the display " +
                                (w ? w->display_ : std::string("(X11)")) + " was lost";
        if (w)
            w->on_lost_(why);
        std::fprintf(stderr, "Error: %s\n", why.c_str());
        _exit(1);
    }
#endif

    void close()
    {
        SdlWindow* self = this;
        live_window.compare_exchange_strong(self, nullptr);
        if (window_)
            SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (sdl_started_)
            SDL_Quit();
        sdl_started_ = false;
    }

    bool refresh_surface()
    {
        surface_ = SDL_GetWindowSurface(window_);
        if (!surface_)
            return false;
        for (std::size_t i = 0; i < palette.size(); ++i)
            mapped_[i] = SDL_MapRGB(surface_->format, palette[i].r, palette[i].g, palette[i].b);
        return true;
    }

    void serve()
    {
        bool pending = false;
        Uint64 next_present = 0;
        for (;;) {
            SDL_Event e;
            while (SDL_PollEvent(&e))
                handle(e, pending);
            if (stop_.load())
                return;
            const Uint64 now = SDL_GetTicks64();
            if (pending && now >= next_present) {
                // A frame counts from the start of one present to the next,
                // so that a change that comes as one ends is shown within the frame.
                next_present = now + frame_ms;
                present(full_repaint_);
                full_repaint_ = false;
                pending = false;
                continue; // presenting may have queued events: take them first
            }
            if (sleep(pending ? static_cast<int>(next_present - now) : -1))
                pending = true;
        }
    }

    // Sleeps until the display has events, a wake comes, or timeout_ms
    // passes (-1: no limit). True when woken for a change.
    bool sleep(int timeout_ms)
    {
        if (wake_event_) {
            SDL_WaitEventTimeout(nullptr, timeout_ms);
            return false; // the wake event itself comes through handle()
        }
#if defined(SDL_VIDEO_DRIVER_X11)
        if (x_display_)
            XFlush(x_display_);
#endif
        pollfd fds[2] = {{wake_fd_, POLLIN, 0}, {display_fd_, POLLIN, 0}};
        if (::poll(fds, display_fd_ >= 0 ? 2 : 1, timeout_ms) <= 0)
            return false;
        std::uint64_t count;
        return (fds[0].revents & POLLIN) && ::read(wake_fd_, &count, sizeof count) > 0;
    }

    void handle(const SDL_Event& e, bool& pending)
    {
        if (wake_event_ && e.type == wake_event_) {
            pending = true;
            return;
        }
        switch (e.type) {
        case SDL_QUIT:
            closed();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                closed();
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                full_repaint_ = true;
                pending = true;
            }
            break;
        case SDL_TEXTINPUT:
            for (const char* c = e.text.text; *c; ++c)
                keys_.push(static_cast<unsigned char>(*c));
            break;
        case SDL_MOUSEMOTION:
            mouse_.event(mouse_move_kind, e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            for (const ButtonKinds& b : button_kinds)
                if (b.button == e.button.button)
                    mouse_.event(e.type == SDL_MOUSEBUTTONUP ? b.up
                                 : e.button.clicks == 2      ? b.double_click
                                                             : b.down,
                                 e.button.x, e.button.y);
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_s && (e.key.keysym.mod & KMOD_CTRL)) {
                save_picture(canvas_.snapshot(), Still::png);
                break;
            }
            for (const auto& [sym, key] : special_keys)
                if (sym == e.key.keysym.sym)
                    push_key(keys_, key);
            break;
        default:
            break;
        }
    }

    void closed()
    {
        if (options_.close_ends_process)
            on_close_();
    }

    // Takes what changed (or all of it) out of the canvas, then draws it
    // into the window's surface outside the lock.
    void present(bool full)
    {
        const auto [r, version] = canvas_.take_copy(View::screen, staging_, full);
        if (full && !refresh_surface())
            return;
        if (!r.empty() && surface_) {
            convert(r);
            const SDL_Rect sr{r.left, r.top, r.width(), r.height()};
            SDL_UpdateWindowSurfaceRects(window_, &sr, 1);
        }
        shown_.shown(version);
    }

    void convert(const Rect& r)
    {
        const bool lock = SDL_MUSTLOCK(surface_);
        if (lock)
            SDL_LockSurface(surface_);
        const int bpp = surface_->format->BytesPerPixel;
        const Rect clip = r.intersect({0, 0, surface_->w, surface_->h});
        for (int y = clip.top; y < clip.bottom; ++y) {
            const std::uint8_t* src = staging_.row(y);
            auto* dst = static_cast<std::uint8_t*>(surface_->pixels) +
                        static_cast<std::ptrdiff_t>(y) * surface_->pitch;
            if (bpp == 4) {
                auto* out = reinterpret_cast<Uint32*>(dst);
                for (int x = clip.left; x < clip.right; ++x)
                    out[x] = mapped_[src[x] & 15];
            } else {
                for (int x = clip.left; x < clip.right; ++x)
                    std::memcpy(dst + x * bpp, &mapped_[src[x] & 15], static_cast<std::size_t>(bpp));
            }
        }
        if (lock)
            SDL_UnlockSurface(surface_);
    }

    Canvas& canvas_;
    KeyQueue& keys_;
    Mouse& mouse_;
    const WindowOptions options_;
    const CloseHandler on_close_;
    const LostHandler on_lost_;
    std::string display_; // set before the constructor returns, constant after

    // The window's thread only.
    Image staging_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::array<Uint32, 16> mapped_{};
    bool sdl_started_ = false;
    bool full_repaint_ = false;

    // Set before the constructor returns, constant after.
    int display_fd_ = -1;
    Uint32 wake_event_ = 0; // SDL's wake-up instead of wake_fd_, where not 0
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* x_display_ = nullptr;
#endif
    const int wake_fd_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    ShownVersion shown_;
};

} // namespace

std::unique_ptr<Backend> open_window(Canvas& canvas, KeyQueue& keys, Mouse& mouse,
                                     const WindowOptions& options, CloseHandler on_close,
                                     LostHandler on_lost)
{
    return std::make_unique<SdlWindow>(canvas, keys, mouse, options, std::move(on_close),
                                       std::move(on_lost));
}

} // namespace bgi
