#include "window/sdl_x11/sdl_video.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/sdl_library.h"

namespace bgi {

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
    // The click that gives the window the focus is a click too, as on
    // Windows (the window core keeps it from stepping).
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

void start_video(const std::string& display)
{
    // The display refuses a connection now and then just after another
    // one closed (a window opened again after closegraph): a few tries,
    // a little apart, before that is reported.
    for (int tries = 1; sdl::start(SDL_INIT_VIDEO) != 0; ++tries) {
        if (tries == 5)
            throw std::runtime_error("cannot start the video system on " + display + ": " + SDL_GetError());
        sdl::stop(SDL_INIT_VIDEO);
        std::this_thread::sleep_for(std::chrono::milliseconds(20 * tries));
    }
}

namespace {

constexpr std::pair<SDL_Keycode, Key> named_keys[] = {
    {SDLK_RETURN, Key::enter}, {SDLK_KP_ENTER, Key::enter}, {SDLK_ESCAPE, Key::escape},
    {SDLK_BACKSPACE, Key::backspace}, {SDLK_TAB, Key::tab}, {SDLK_UP, Key::up},
    {SDLK_DOWN, Key::down}, {SDLK_LEFT, Key::left}, {SDLK_RIGHT, Key::right},
    {SDLK_HOME, Key::home}, {SDLK_END, Key::end}, {SDLK_PAGEUP, Key::page_up},
    {SDLK_PAGEDOWN, Key::page_down}, {SDLK_INSERT, Key::insert}, {SDLK_DELETE, Key::del},
    {SDLK_F1, Key::f1}, {SDLK_F2, Key::f2}, {SDLK_F3, Key::f3}, {SDLK_F4, Key::f4},
    {SDLK_F5, Key::f5}, {SDLK_F6, Key::f6}, {SDLK_F7, Key::f7}, {SDLK_F8, Key::f8},
    {SDLK_F9, Key::f9}, {SDLK_F10, Key::f10}, {SDLK_F11, Key::f11}, {SDLK_F12, Key::f12},
    {SDLK_PAUSE, Key::pause}, {SDLK_SPACE, Key::space}, {SDLK_PLUS, Key::plus},
    {SDLK_EQUALS, Key::plus}, {SDLK_KP_PLUS, Key::plus}, {SDLK_MINUS, Key::minus},
    {SDLK_KP_MINUS, Key::minus}, {SDLK_0, Key::zero}, {SDLK_KP_0, Key::zero},
};

} // namespace

KeyStroke key_stroke(const SDL_Keysym& k)
{
    KeyStroke press;
    for (const auto& [sym, key] : named_keys)
        if (sym == k.sym)
            press.key = key;
    if (k.sym >= SDLK_a && k.sym <= SDLK_z)
        press.letter = static_cast<char>(k.sym);
    // The digit row by its place, as a PC numbers it on any layout.
    if (k.scancode >= SDL_SCANCODE_1 && k.scancode <= SDL_SCANCODE_9)
        press.letter = static_cast<char>('1' + (k.scancode - SDL_SCANCODE_1));
    else if (k.scancode == SDL_SCANCODE_0)
        press.letter = '0';
    press.shift = k.mod & KMOD_SHIFT;
    const bool altgr = k.mod & (KMOD_RALT | KMOD_MODE);
    press.ctrl = (k.mod & KMOD_CTRL) && !altgr;
    press.alt = (k.mod & KMOD_LALT) && !altgr;
    return press;
}


} // namespace bgi
