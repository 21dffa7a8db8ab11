// The SDL2 backend, on X11 (and Wayland, through SDL).
//
// The window's thread sleeps in poll() on the display's connection and on
// a wake descriptor of its own. A wake-up writes to that descriptor, never
// to the display: SDL's own cross-thread wake-up sends an X event on a
// second connection, which can reach the server after the window it names
// is destroyed, and Xlib's default handler then ends the process with
// status 1. Nothing polls.
#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/sdl_library.h"
#include "record/still_image.h"
#include "window/backend.h"
#include "window/sdl_x11/sdl_video.h"
#include "window/sdl_x11/x11_queries.h"
#include "window/window_core.h"

namespace bgi {

namespace {

class SdlX11Backend;

// Xlib reports a lost display through one process-wide handler, and ends the
// process if it returns; it reaches the window through this pointer.
std::atomic<SdlX11Backend*> live_backend{nullptr};

class SdlX11Backend final : public WindowBackend {
public:
    ~SdlX11Backend() override
    {
        if (wake_fd_ >= 0)
            ::close(wake_fd_);
    }

    bool make_window(WindowCore& core, const std::string& title, int left, int top, ClientSize size,
                     std::string& why) override
    {
        core_ = &core;
        left_ = left;
        top_ = top;
        if (!sdl_started_)
            start();
        window_ = SDL_CreateWindow(title.c_str(), left, top, size.width, size.height, SDL_WINDOW_HIDDEN);
        if (!window_) {
            why = SDL_GetError();
            return false;
        }
        display_fd_ = display_connection();
        return true;
    }

    void show_window() override
    {
        SDL_ShowWindow(window_);
        // SDL places the client area; a window manager's frame goes around
        // it, so move by the frame's size to put the outer corner in place.
        int bt = 0, bl = 0, bb = 0, br = 0;
        if (SDL_GetWindowBordersSize(window_, &bt, &bl, &bb, &br) == 0 && (bt || bl))
            SDL_SetWindowPosition(window_, left_ + bl, top_ + bt);
        if (!SDL_GetWindowSurface(window_)) {
            const Uint32 format = SDL_GetWindowPixelFormat(window_);
            const int bits =
                format != SDL_PIXELFORMAT_UNKNOWN ? int(SDL_BITSPERPIXEL(format)) : x11::window_depth(window_);
            if (bits > 0 && bits < 15)
                fail(("the display's colour depth, " + std::to_string(bits) +
                      " bits, is not supported: the kit needs 15 bits or more")
                         .c_str());
            fail("cannot get the window's surface");
        }
    }

    void destroy_window() override
    {
        SdlX11Backend* self = this;
        live_backend.compare_exchange_strong(self, nullptr);
        if (window_)
            SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (sdl_started_)
            sdl::stop(SDL_INIT_VIDEO);
        sdl_started_ = false;
    }

    void run() override
    {
        for (;;) {
            SDL_Event e;
            while (SDL_PollEvent(&e))
                handle(e);
            if (stop_.load())
                return;
            sleep(core_->tick(SDL_GetTicks64()));
        }
    }

    void set_client_size(ClientSize size) override { SDL_SetWindowSize(window_, size.width, size.height); }

    void set_title(const std::string& utf8) override { SDL_SetWindowTitle(window_, utf8.c_str()); }

    // On X11 SDL sets _NET_WM_ICON, which window managers and task bars show.
    void set_icon(const Icon& icon) override
    {
        auto* pixels = const_cast<std::uint32_t*>(icon.argb.data());
        if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, icon.width, icon.height, 32, icon.width * 4,
                                                                SDL_PIXELFORMAT_ARGB8888)) {
            SDL_SetWindowIcon(window_, s);
            SDL_FreeSurface(s);
        }
    }

    void set_full_screen(bool on, ClientSize windowed) override
    {
        if (x11::window_manager(window_)) {
            SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            if (!on)
                set_client_size(windowed);
            return;
        }
        // A bare X server has nobody to ask: the window itself covers the screen.
        SDL_Rect screen{};
        if (on && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0) {
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
        } else {
            set_client_size(windowed);
            SDL_SetWindowPosition(window_, left_, top_);
        }
    }

    void show(const WindowPixels& pixels, const Rect& r) override
    {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface || r.empty())
            return;
        const bool drawn_there =
            pixels.lent && pixels.lent == surface->pixels && surface->w == pixels.width && surface->h == pixels.height;
        if (!drawn_there && (pixels.lent || lendable(surface))) {
            lend(surface); // a surface new since: drawn and shown all again
            return;
        }
        if (drawn_there) {
            const SDL_Rect target{r.left, r.top, r.width(), r.height()};
            SDL_UpdateWindowSurfaceRects(window_, &target, 1);
            return;
        }
        // The core's pixels as they are, converted by SDL where the window's
        // format differs.
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.pixels.data()),
                                                               pixels.width, pixels.height, 32, pixels.width * 4,
                                                               SDL_PIXELFORMAT_RGB888);
        if (!from)
            return;
        SDL_Rect source{r.left, r.top, r.width(), r.height()};
        SDL_Rect target = source;
        if (SDL_BlitSurface(from, &source, surface, &target) == 0)
            SDL_UpdateWindowSurfaceRects(window_, &target, 1);
        SDL_FreeSurface(from);
    }

    float dpi() override
    {
        if (const float dpi = x11::density_dpi(window_); dpi > 0)
            return dpi;
        float dpi = 0;
        return SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 ? dpi : 0;
    }

    ClientSize screen() override
    {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable) != 0)
            return {};
        return {usable.w, usable.h};
    }

    void save(const Image& picture, const Colours& colours) override { save_picture(picture, colours, Still::png); }

    void wake() override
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

    void stop() override
    {
        stop_.store(true);
        wake();
    }

private:
    // The window surface's pixels are the core's own format where it is
    // 32-bit 0x00RRGGBB, as on a 24-bit X display: the core then draws
    // straight into them, and nothing is copied again.
    static bool lendable(const SDL_Surface* s)
    {
        return s->format->format == SDL_PIXELFORMAT_RGB888 && s->pitch % 4 == 0 && s->pixels;
    }
    void lend(SDL_Surface* s)
    {
        if (lendable(s))
            core_->resized({s->w, s->h}, static_cast<std::uint32_t*>(s->pixels), s->pitch / 4);
        else
            core_->resized({s->w, s->h});
    }

    [[noreturn]] static void fail(const char* what)
    {
        throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
    }

    void start()
    {
        set_hints();
        display_ = choose_display();
        wake_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (wake_fd_ < 0) // a resource missing, not the display
            throw std::system_error(errno, std::generic_category(), "cannot make the window's wake-up");
        // In place before SDL's first request: a server gone during SDL_Init
        // is as lost as one gone later.
        live_backend.store(this);
#if defined(SDL_VIDEO_DRIVER_X11)
        XSetIOErrorHandler(&SdlX11Backend::x_connection_lost);
#endif
        start_video(display_);
        sdl_started_ = true;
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
        SdlX11Backend* b = live_backend.load();
        const std::string why = "the connection to the display " + (b ? b->display_ : std::string("(X11)")) +
                                " was lost";
        if (b && b->core_)
            b->core_->lost(why);
        std::fprintf(stderr, "Error: %s\n", why.c_str());
        _exit(1);
    }
#endif

    // Sleeps until the display has events, a wake comes, or timeout_ms
    // passes (-1: no limit).
    void sleep(int timeout_ms)
    {
        if (wake_event_) {
            SDL_WaitEventTimeout(nullptr, timeout_ms);
            return;
        }
        // Events may already wait, in SDL's queue or in Xlib's (read while
        // waiting for a reply): the connection would not wake the poll for those.
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
            return;
#if defined(SDL_VIDEO_DRIVER_X11)
        if (x_display_ && XEventsQueued(x_display_, QueuedAfterFlush) > 0)
            return;
#endif
        pollfd fds[2] = {{wake_fd_, POLLIN, 0}, {display_fd_, POLLIN, 0}};
        if (::poll(fds, display_fd_ >= 0 ? 2 : 1, timeout_ms) <= 0)
            return;
        std::uint64_t count;
        if (fds[0].revents & POLLIN)
            [[maybe_unused]] const auto n = ::read(wake_fd_, &count, sizeof count);
    }

    void handle(const SDL_Event& e)
    {
        switch (e.type) {
        case SDL_QUIT: core_->close_asked(); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                core_->close_asked();
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                if (SDL_Surface* s = SDL_GetWindowSurface(window_))
                    lend(s);
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                core_->exposed();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                core_->focus_gained(e.window.timestamp);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                core_->focus_lost();
            }
            break;
        case SDL_TEXTINPUT: core_->text(e.text.text); break;
        case SDL_MOUSEMOTION: core_->mouse_moved(e.motion.x, e.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const Uint8 b = e.button.button;
            if (b != SDL_BUTTON_LEFT && b != SDL_BUTTON_RIGHT && b != SDL_BUTTON_MIDDLE)
                break;
            const MouseButton button = b == SDL_BUTTON_LEFT    ? MouseButton::left
                                       : b == SDL_BUTTON_RIGHT ? MouseButton::right
                                                               : MouseButton::middle;
            const Press press = e.type == SDL_MOUSEBUTTONUP ? Press::up
                                : e.button.clicks == 2      ? Press::double_click
                                                            : Press::down;
            core_->button(button, press, e.button.x, e.button.y, e.button.timestamp);
            break;
        }
        case SDL_KEYDOWN: core_->key_down(key_stroke(e.key.keysym)); break;
        default: break;
        }
    }

    WindowCore* core_ = nullptr;
    std::string display_;
    int left_ = 0, top_ = 0;
    SDL_Window* window_ = nullptr;
    bool sdl_started_ = false;
    int display_fd_ = -1;
    Uint32 wake_event_ = 0; // SDL's wake-up instead of wake_fd_, where not 0
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* x_display_ = nullptr;
#endif
    int wake_fd_ = -1;
    std::atomic<bool> stop_{false};
};

} // namespace

std::unique_ptr<WindowBackend> make_backend()
{
    return std::make_unique<SdlX11Backend>();
}

} // namespace bgi
