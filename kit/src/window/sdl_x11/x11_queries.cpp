/*
 * Answers questions about a window's display through Xlib: its density, its colour depth and
 * whether a window manager runs. Each query goes through display_of, which borrows the connection
 * SDL already holds, so nothing here closes it. Without X11 the answers fall back to 0, 0 and
 * true.
 */
#include "window/sdl_x11/x11_queries.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace bgi::x11 {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
Display* display_of(SDL_Window* window, ::Window* x_window = nullptr)
{
    SDL_SysWMinfo info;
    // SDL reads this version to know which layout of info the caller has, so it must be set before
    // the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    if (x_window)
        *x_window = info.info.x11.window;
    return info.info.x11.display;
}
#endif

} // namespace

float density_dpi(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* d = display_of(window);
    if (!d)
        return 0;
    if (const char* resources = XResourceManagerString(d)) {
        const std::string_view all = resources;
        for (std::size_t at = 0; at < all.size();) {
            // The last line may lack a newline: find then gives npos, which min turns into the end
            // of the text.
            const std::size_t end = std::min(all.find('\n', at), all.size());
            // The copy ends in a null, which strtof needs and a slice of the view lacks. The 8
            // skips "Xft.dpi:", and strtof itself skips the blanks after it.
            if (const std::string line(all.substr(at, end - at)); line.rfind("Xft.dpi:", 0) == 0) {
                const float dpi = std::strtof(line.c_str() + 8, nullptr);
                if (dpi > 0)
                    return dpi;
            }
            at = end + 1;
        }
    }
    const int screen = DefaultScreen(d);
    // At 25.4 mm to the inch, 1920 pixels across 508 mm give 96.
    if (DisplayWidthMM(d, screen) > 0)
        return static_cast<float>(DisplayWidth(d, screen) * 25.4 / DisplayWidthMM(d, screen));
#else
    (void)window;
#endif
    return 0;
}

int window_depth(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    ::Window w = 0;
    if (Display* d = display_of(window, &w)) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(d, w, &a))
            return a.depth;
    }
#else
    (void)window;
#endif
    return 0;
}

bool window_manager(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* d = display_of(window);
    if (!d)
        return true;
    // True means look up without creating: None says that no client has ever named this atom, so
    // the property cannot be set.
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A missing property is no error here: it leaves count at 0.
    XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                       &data);
    if (data)
        XFree(data);
    return count > 0;
#else
    (void)window;
    return true;
#endif
}

} // namespace bgi::x11
