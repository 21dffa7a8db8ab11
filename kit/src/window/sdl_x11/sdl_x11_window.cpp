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
#include "window/backend.h"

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
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <thread>

#include "window/keys.h"
#include "platform/sdl_library.h"
#include "draw/palette.h"
#include "window/shown.h"
#include "window/window_thread.h"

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
    SdlWindow(Canvas& canvas, KeyQueue& keys, Mouse& mouse, Gate& gate, WindowOptions options,
              CloseHandler on_close, LostHandler on_lost)
        : canvas_(canvas), keys_(keys), mouse_(mouse), gate_(gate), options_(std::move(options)),
          on_close_(std::move(on_close)), on_lost_(std::move(on_lost)),
          staging_(canvas.width(), canvas.height())
    {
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
            if (wake_fd_ >= 0)
                ::close(wake_fd_);
            throw;
        }
    }

    ~SdlWindow() override
    {
        gate_.on_change(nullptr);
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
        wake_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (wake_fd_ < 0) // a resource missing, not the display
            throw std::system_error(errno, std::generic_category(), "cannot make the window's wake-up");
        // In place before SDL's first request: a server gone during SDL_Init
        // is as lost as one gone later.
        live_window.store(this);
#if defined(SDL_VIDEO_DRIVER_X11)
        XSetIOErrorHandler(&SdlWindow::x_connection_lost);
#endif
        // The display refuses a connection now and then just after another
        // one closed (a window opened again after closegraph): a few tries,
        // a little apart, before that is reported.
        for (int tries = 1; sdl::start(SDL_INIT_VIDEO) != 0; ++tries) {
            if (tries == 5)
                fail(("cannot start the video system on " + display_).c_str());
            sdl::stop(SDL_INIT_VIDEO);
            std::this_thread::sleep_for(std::chrono::milliseconds(20 * tries));
        }
        sdl_started_ = true;
        // A zoom that makes the window larger than the system takes falls
        // back to the largest that works. Without one asked for, the window
        // starts at 1 and is enlarged, before it is shown, where the
        // display's density asks for 2: the density is read from the
        // window's own connection.
        const int asked = options_.zoom > 0 ? options_.zoom : 1;
        std::string refused;
        for (view_.zoom = asked;; --view_.zoom) {
            window_ = SDL_CreateWindow(options_.title.c_str(), options_.left, options_.top,
                                       canvas_.width() * view_.zoom, canvas_.height() * view_.zoom,
                                       SDL_WINDOW_HIDDEN);
            if (window_ || view_.zoom == 1)
                break;
            if (refused.empty())
                refused = SDL_GetError();
        }
        if (!window_)
            fail("cannot create the window");
        if (view_.zoom != asked)
            std::fprintf(stderr, "Warning: zoom %d makes a window too large for this system (%s); zoom %d instead\n",
                         asked, refused.c_str(), view_.zoom);
        if (options_.zoom <= 0 && default_zoom() == 2) {
            SDL_SetWindowSize(window_, canvas_.width() * 2, canvas_.height() * 2);
            view_.zoom = 2;
        }
        SDL_ShowWindow(window_);
        // SDL places the client area; a window manager's frame goes around
        // it, so move by the frame's size to put the outer corner in place.
        int bt = 0, bl = 0, bb = 0, br = 0;
        if (SDL_GetWindowBordersSize(window_, &bt, &bl, &bb, &br) == 0 && (bt || bl))
            SDL_SetWindowPosition(window_, options_.left + bl, options_.top + bt);
        if (!refresh_surface()) {
            if (const int bits = window_depth(); bits > 0 && bits < 15)
                fail(("the display's colour depth, " + std::to_string(bits) +
                      " bits, is not supported: the kit needs 15 bits or more")
                             .c_str());
            fail("cannot get the window's surface");
        }
        display_fd_ = display_connection();
        present(true);
        gate_.on_change([this] {
            title_due_.store(true);
            changed();
        });
    }

    // The bits a pixel of the window has, 0 if not known: SDL knows no
    // format for the few that it cannot draw to, which X still tells.
    int window_depth() const
    {
        if (const Uint32 format = SDL_GetWindowPixelFormat(window_); format != SDL_PIXELFORMAT_UNKNOWN)
            return int(SDL_BITSPERPIXEL(format));
#if defined(SDL_VIDEO_DRIVER_X11)
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a))
                return a.depth;
        }
#endif
        return 0;
    }

    // 2 on a display of about 144 dpi or more where the doubled window
    // fits; otherwise 1.
    // 2 on a display of about 144 dpi or more where a window of twice the
    // size fits, else 1.
    int default_zoom() const
    {
        SDL_Rect usable{};
        if (density_dpi() < 144 || SDL_GetDisplayUsableBounds(0, &usable) != 0)
            return 1;
        return 2 * canvas_.width() <= usable.w && 2 * canvas_.height() <= usable.h ? 2 : 1;
    }

    // The display's density in dots per inch, from the first source that
    // knows it: the Xft.dpi resource (what the desktop's settings say), the
    // screen's size in millimetres from the X core protocol, then SDL's
    // query (RandR's outputs, which many projectors and virtual screens
    // report as 0 x 0 mm). 0 when none does.
    float density_dpi() const
    {
#if defined(SDL_VIDEO_DRIVER_X11)
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
            Display* d = info.info.x11.display;
            if (const char* resources = XResourceManagerString(d)) {
                const std::string_view all = resources;
                for (std::size_t at = 0; at < all.size();) {
                    const std::size_t end = std::min(all.find('\n', at), all.size());
                    if (const std::string line(all.substr(at, end - at)); line.rfind("Xft.dpi:", 0) == 0) {
                        const float dpi = std::strtof(line.c_str() + 8, nullptr);
                        if (dpi > 0)
                            return dpi;
                    }
                    at = end + 1;
                }
            }
            const int screen = DefaultScreen(d);
            if (DisplayWidthMM(d, screen) > 0)
                return static_cast<float>(DisplayWidth(d, screen) * 25.4 / DisplayWidthMM(d, screen));
        }
#endif
        float dpi = 0;
        return SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 ? dpi : 0;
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
            sdl::stop(SDL_INIT_VIDEO);
        sdl_started_ = false;
    }

    bool refresh_surface()
    {
        surface_ = SDL_GetWindowSurface(window_);
        if (!surface_)
            return false;
        view_.lay_out(surface_->w, surface_->h, canvas_.width(), canvas_.height());
        map_colours();
        return true;
    }

    // The surface's pixel values for the colour numbers.
    void map_colours()
    {
        for (std::size_t i = 0; i < mapped_.size(); ++i)
            mapped_[i] = SDL_MapRGB(surface_->format, colours_.rgb[i].r, colours_.rgb[i].g, colours_.rgb[i].b);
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
            if (title_due_.exchange(false))
                SDL_SetWindowTitle(window_, (options_.title + gate_.note()).c_str());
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
        // Xlib may already hold events it read while waiting for a reply
        // (SDL makes round trips after its own event loop); the connection
        // would not wake the poll for those, so take them first.
        if (x_display_ && XEventsQueued(x_display_, QueuedAfterFlush) > 0)
            return false;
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
            // A key the kit took may make text too, which comes next.
            if (std::exchange(swallow_text_, false))
                break;
            for (const char* c = e.text.text; *c; ++c)
                keys_.push(static_cast<unsigned char>(*c));
            break;
        case SDL_MOUSEMOTION:
            mouse_.event(mouse_move_kind, view_.picture_x(e.motion.x), view_.picture_y(e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (gate_.step_mode() && e.button.button == SDL_BUTTON_LEFT) {
                gate_.step();
                break;
            }
            [[fallthrough]];
        case SDL_MOUSEBUTTONUP:
            if (gate_.step_mode() && e.button.button == SDL_BUTTON_LEFT)
                break;
            for (const ButtonKinds& b : button_kinds)
                if (b.button == e.button.button)
                    mouse_.event(e.type == SDL_MOUSEBUTTONUP ? b.up
                                 : e.button.clicks == 2      ? b.double_click
                                                             : b.down,
                                 view_.picture_x(e.button.x), view_.picture_y(e.button.y));
            break;
        case SDL_KEYDOWN: {
            swallow_text_ = teachers_key(e.key.keysym);
            if (swallow_text_)
                break;
            // Ctrl or the left Alt with a letter (the right one is AltGr on
            // many layouts, which types letters of its own): classic codes,
            // and no text after.
            const SDL_Keycode sym = e.key.keysym.sym;
            const Uint16 mod = e.key.keysym.mod;
            if (sym >= SDLK_a && sym <= SDLK_z && !(mod & (KMOD_RALT | KMOD_MODE)) &&
                push_letter_with(keys_, static_cast<char>(sym), mod & KMOD_CTRL, mod & KMOD_LALT)) {
                swallow_text_ = true;
                break;
            }
            for (const auto& [special, key] : special_keys)
                if (special == sym)
                    push_key(keys_, key);
            break;
        }
        default:
            break;
        }
    }

    void closed()
    {
        if (options_.close_ends_process)
            on_close_();
    }

    // SDL's names for the keys that may be the kit's.
    static std::optional<KitKey> kit_key(SDL_Keycode sym)
    {
        switch (sym) {
        case SDLK_s: return KitKey::s;
        case SDLK_p: return KitKey::p;
        case SDLK_PAUSE: return KitKey::pause;
        case SDLK_F11: return KitKey::f11;
        case SDLK_ESCAPE: return KitKey::escape;
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS: return KitKey::plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS: return KitKey::minus;
        case SDLK_0:
        case SDLK_KP_0: return KitKey::zero;
        case SDLK_SPACE: return KitKey::space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KitKey::enter;
        case SDLK_RIGHT: return KitKey::right;
        default: return std::nullopt;
        }
    }

    // Does what the key means to the kit; true when it was the kit's.
    bool teachers_key(const SDL_Keysym& key)
    {
        const std::optional<KitKey> k = kit_key(key.sym);
        const KitAction action = k ? kit_action(*k, key.mod & KMOD_CTRL, view_, gate_) : KitAction::none;
        return carry_out(
            action, view_, gate_, canvas_, [this](int zoom) { set_zoom(zoom); },
            [this](bool on) { set_full_screen(on); });
    }

    void set_zoom(int zoom)
    {
        if (zoom > view_.zoom && !fits_screen(zoom))
            return; // the screen takes no larger window
        view_.zoom = zoom;
        if (!view_.full_screen)
            SDL_SetWindowSize(window_, canvas_.width() * zoom, canvas_.height() * zoom);
        full_repaint_ = true;
    }

    void set_full_screen(bool on)
    {
        view_.full_screen = on;
        full_repaint_ = true;
        if (window_manager()) {
            SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            if (!on)
                SDL_SetWindowSize(window_, canvas_.width() * view_.zoom, canvas_.height() * view_.zoom);
            return;
        }
        // A bare X server has nobody to ask: the window itself covers the screen.
        SDL_Rect screen{};
        if (on && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0) {
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
        } else {
            SDL_SetWindowSize(window_, canvas_.width() * view_.zoom, canvas_.height() * view_.zoom);
            SDL_SetWindowPosition(window_, options_.left, options_.top);
        }
    }

    bool fits_screen(int zoom) const
    {
        SDL_Rect screen{};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) != 0)
            return true;
        return canvas_.width() * zoom <= screen.w && canvas_.height() * zoom <= screen.h;
    }

    // Whether a window manager runs, which full screen is asked of.
    bool window_manager() const
    {
#if defined(SDL_VIDEO_DRIVER_X11)
        if (x_display_) {
            const Atom check = XInternAtom(x_display_, "_NET_SUPPORTING_WM_CHECK", True);
            if (check == None)
                return false;
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            XGetWindowProperty(x_display_, DefaultRootWindow(x_display_), check, 0, 1, False, AnyPropertyType,
                               &type, &format, &count, &after, &data);
            if (data)
                XFree(data);
            return count > 0;
        }
#endif
        return true;
    }



    // Takes what changed (or all of it) out of the canvas, then draws it
    // into the window's surface outside the lock.
    void present(bool full)
    {
        const auto [r, version, colours] = canvas_.take_copy(View::screen, staging_, full);
        if (full && !refresh_surface())
            return;
        if (!(colours == colours_)) {
            colours_ = colours;
            if (surface_)
                map_colours();
        }
        if (full && surface_ && (view_.offset_x || view_.offset_y))
            SDL_FillRect(surface_, nullptr, mapped_[0]); // the margins around the picture
        if (!r.empty() && surface_) {
            convert(r);
            const int z = view_.shown_zoom;
            const SDL_Rect sr = full ? SDL_Rect{0, 0, surface_->w, surface_->h}
                                     : SDL_Rect{view_.offset_x + r.left * z, view_.offset_y + r.top * z, r.width() * z,
                                                r.height() * z};
            SDL_UpdateWindowSurfaceRects(window_, &sr, 1);
        }
        shown_.shown(version);
    }

    // Writes r of the staging picture into the surface, each pixel as a
    // zoom x zoom block at the picture's offset.
    void convert(const Rect& r)
    {
        const bool lock = SDL_MUSTLOCK(surface_);
        if (lock)
            SDL_LockSurface(surface_);
        const int bpp = surface_->format->BytesPerPixel;
        const int z = view_.shown_zoom;
        const Rect clip = r.intersect({0, 0, (surface_->w - view_.offset_x) / z, (surface_->h - view_.offset_y) / z});
        for (int y = clip.top; y < clip.bottom; ++y) {
            const std::uint8_t* src = staging_.row(y);
            for (int dy = 0; dy < z; ++dy) {
                auto* dst = static_cast<std::uint8_t*>(surface_->pixels) +
                            static_cast<std::ptrdiff_t>(view_.offset_y + y * z + dy) * surface_->pitch +
                            static_cast<std::ptrdiff_t>(view_.offset_x) * bpp;
                if (bpp == 4) {
                    auto* out = reinterpret_cast<Uint32*>(dst);
                    if (z == 1) {
                        for (int x = clip.left; x < clip.right; ++x)
                            out[x] = mapped_[src[x]];
                    } else {
                        for (int x = clip.left; x < clip.right; ++x)
                            std::fill_n(out + x * z, z, mapped_[src[x]]);
                    }
                } else {
                    for (int x = clip.left; x < clip.right; ++x)
                        for (int k = 0; k < z; ++k)
                            std::memcpy(dst + (x * z + k) * bpp, &mapped_[src[x]],
                                        static_cast<std::size_t>(bpp));
                }
            }
        }
        if (lock)
            SDL_UnlockSurface(surface_);
    }

    Canvas& canvas_;
    KeyQueue& keys_;
    Mouse& mouse_;
    Gate& gate_;
    const WindowOptions options_;
    const CloseHandler on_close_;
    const LostHandler on_lost_;
    std::string display_; // set before the constructor returns, constant after

    // The window's thread only.
    Image staging_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    Colours colours_ = Colours::classic(); // the window thread's; what mapped_ holds
    std::array<Uint32, 256> mapped_{};
    bool sdl_started_ = false;
    bool full_repaint_ = false;
    Presentation view_;
    std::atomic<bool> title_due_{false};
    bool swallow_text_ = false; // the next text input comes from a key the kit took

    // Set before the constructor returns, constant after.
    int display_fd_ = -1;
    Uint32 wake_event_ = 0; // SDL's wake-up instead of wake_fd_, where not 0
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* x_display_ = nullptr;
#endif
    int wake_fd_ = -1; // made by open(), on the window's thread
    std::atomic<bool> stop_{false};
    std::thread thread_;
    ShownVersion shown_;
};

} // namespace

std::unique_ptr<Backend> open_window(Canvas& canvas, KeyQueue& keys, Mouse& mouse, Gate& gate,
                                     const WindowOptions& options, CloseHandler on_close,
                                     LostHandler on_lost)
{
    return std::make_unique<SdlWindow>(canvas, keys, mouse, gate, options, std::move(on_close),
                                       std::move(on_lost));
}

} // namespace bgi
