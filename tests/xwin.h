// Looking at the kit's windows from outside, over an X connection of the
// test's own, as a desktop would: find, measure, photograph, type into, close.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "draw/palette.h"

namespace xwin {

class Connection {
public:
    // The display named (DISPLAY when empty); throws when there is none.
    explicit Connection(const std::string& display = "");
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Display* get() const { return display_; }

private:
    Display* display_;
};

// The first mapped window, anywhere under the root, whose title is title; 0 when none.
Window find(Display* d, const std::string& title);

std::string title(Display* d, Window w);
// The class of WM_CLASS, which a desktop entry's StartupWMClass names.
std::string wm_class(Display* d, Window w);

struct Geometry {
    int x, y;          // client area's top-left on the screen
    int width, height; // client area
    bool viewable;
};
Geometry geometry(Display* d, Window w);

// The window's _NET_WM_ICON: its first picture's width, height and pixels
// (0xAARRGGBB); all 0 and none when it has no icon.
struct WmIcon {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
};
WmIcon wm_icon(Display* d, Window w);

struct SizeHints {
    bool min_set, max_set;
    int min_width, min_height, max_width, max_height;
};
SizeHints size_hints(Display* d, Window w);

// The client area's pixels, row by row.
std::vector<bgi::Rgb> screenshot(Display* d, Window w);

// The same as colour numbers, -1 for a colour outside the kit's palette.
std::vector<int> screenshot_colours(Display* d, Window w);

// What a window manager sends when the user clicks the close box.
void request_close(Display* d, Window w);

// Key presses and releases through the XTEST extension, with the focus on
// w: "a", "Return", or a chord such as "Control_L+s" (pressed in order,
// released in reverse).
void type_key(Display* d, Window w, const char* keys);

// Waits, on w's own events (size, property and children's changes), until done()
// holds or the deadline passes; returns done()'s last answer. done() is asked
// again at least every recheck too: what it reads may change with no event
// of w's (a window deeper in the tree, pixels), and a look that met a window
// going away must not be the last one.
bool wait_until(Display* d, Window w, const std::function<bool()>& done,
                std::chrono::milliseconds deadline = std::chrono::seconds(10));
inline constexpr std::chrono::milliseconds recheck{50};

// The pointer moved to (x, y) of w's client area, through XTEST.
void move_pointer(Display* d, Window w, int x, int y);

// A press and a release of button (1 left, 2 middle, 3 right) where the
// pointer is, through XTEST.
void click(Display* d, int button);

} // namespace xwin
