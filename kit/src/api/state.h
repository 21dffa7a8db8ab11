// The one window state behind the BGI calls: the session of the open window
// (its picture, inputs, drawing settings and threads) and the last error
// for graphresult, with the helpers every group of calls uses.
// Not for: drawing itself (the rasterisers) or any window system.
#pragma once

#include <graphics.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "window/window.h"
#include "draw/canvas.h"
#include "platform/console.h"
#include "draw/fill.h"
#include "text/font.h"
#include "window/gate.h"
#include "window/key_queue.h"
#include "window/mouse.h"
#include "draw/pen.h"
#include "record/recorder.h"
#include "platform/signals.h"
#include "platform/speaker.h"

namespace bgi {

struct Viewport {
    Rect area; // half-open, in the drawing area
    bool clip = true;
};

// What the drawing calls set and read: the drawing thread only.
struct DrawState {
    explicit DrawState(Rect whole) : viewport{whole, true} {}

    std::uint8_t colour = WHITE;
    std::uint8_t background = BLACK;
    int fill_pattern = SOLID_FILL;
    std::uint8_t fill_colour = WHITE;
    Tile user_tile{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    int line_style = SOLID_LINE;
    unsigned user_bits = 0xFFFF;
    int thickness = NORM_WIDTH;
    int write_mode = COPY_PUT;
    int font = DEFAULT_FONT;
    int direction = HORIZ_DIR;
    int text_size = 1; // USER_CHAR_SIZE (0): the stroked fonts at user_scale
    int user_scale[4] = {1, 1, 1, 1}; // setusercharsize's multx, divx, multy, divy
    int horiz = LEFT_TEXT;
    int vert = TOP_TEXT;
    Viewport viewport;
    std::int64_t x = 0, y = 0; // the current position, in the viewport
    arccoordstype arc{};
};

// Members are declared in the order they are made and destroyed in reverse:
// the signal watcher goes first, then the window, and the recording last of
// the threads, so that it takes the final picture.
struct Session {
    Session(int width, int height, int pages, bool step_mode)
        : canvas(width, height, pages), gate(step_mode), state(canvas_bounds())
    {
    }

    // Ends the process from any kit thread, the recording complete; a run
    // that fails before it has drawn anything leaves no recording, so an
    // older file of that name stays as it was.
    // A recording that cannot be finished makes a successful run fail.
    [[noreturn]] void end(int status)
    {
        if (recorder) {
            if (status != 0 && canvas.version() == 0)
                recorder->discard();
            else if (!recorder->finish() && status == 0)
                status = 1;
        }
        end_process(console, status);
    }

    Rect canvas_bounds() const { return {0, 0, canvas.width(), canvas.height()}; }

    Console console; // taken before the window exists, as the console was
    Canvas canvas;
    KeyQueue keys;
    Mouse mouse;
    InputKeys input;            // the keyboard without a window
    Gate gate;                  // the teacher's hold; outlives the window
    DrawState state;            // the drawing thread only
    std::unique_ptr<Font> font; // the drawing thread only; opened on first use
    // The other sizes used so far, each with its glyphs, so that a program
    // that switches text sizes opens each once (the drawing thread only).
    std::map<int, std::unique_ptr<Font>> other_sizes;
    int graph_mode = VGAHI;                  // getgraphmode's
    // getpalette's: the EGA colour each of the 16 numbers was last given.
    std::array<signed char, 16> ega_colours{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    int aspect_x = 10000, aspect_y = 10000; // setaspectratio's; pixels stay square
    std::unique_ptr<Recorder> recorder;
    std::unique_ptr<Window> window; // nullptr when nothing is shown
    std::unique_ptr<SignalWatcher> signals;
};

struct Kit {
    Kit() = default;
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;
    // At the program's exit: closes a window still open, and makes the
    // exit status 1 if a recording could not be finished.
    ~Kit();

    // Closes the session; a recording that fails to finish is remembered.
    void close();

    std::unique_ptr<Session> session;
    int result = grOk; // for graphresult
    bool recording_lost = false;
    int user_fonts = 0; // installed by installuserfont, for the process
    int text_colour = LIGHTGRAY, text_background = BLACK; // cprintf's, from textcolor
    std::unique_ptr<Speaker> speaker; // opened at the first sound()
};

// Made at its first use, so that it outlives whatever uses it at exit;
// inline, since every call asks for it.
inline Kit& kit()
{
    static Kit k;
    return k;
}

inline std::unique_ptr<Session>& current()
{
    return kit().session;
}

// The message on standard error, after what standard output holds.
void report(const std::string& message);

// Every failure that ends the program: the message, then status 1, with the
// recording finished if there is one.
[[noreturn]] void fail(const std::string& message);

[[noreturn]] void no_window();

inline Session& need_window()
{
    auto& s = current();
    if (!s)
        no_window();
    return *s;
}

inline void set_result(int code)
{
    kit().result = code;
}

// Wakes the views' threads that views (bits of 1 << View) names: those
// whose picture turned from clean to changed.
void wake_views(Session& s, unsigned views);
inline void wake(Session& s, unsigned views)
{
    if (views)
        wake_views(s, views);
}

// One drawing call as the teacher's gate sees it: held or stepped at its
// start, before any of the kit's work, and timed from its end.
class DrawingCall {
public:
    explicit DrawingCall(Session& s) : gate_(s.gate) { gate_.before_drawing(); }
    ~DrawingCall() { gate_.after_drawing(); }
    DrawingCall(const DrawingCall&) = delete;
    DrawingCall& operator=(const DrawingCall&) = delete;

private:
    Gate& gate_;
};

// Runs d on the active page under the canvas lock and wakes the views;
// draw does it as one drawing call. A call with work of the kit's before
// it draws opens its DrawingCall first and uses draw_now.
// Every failure to get memory in a call ends the program, as every other
// failure to get what it needs does: the message, then status 1.
[[noreturn]] void out_of_memory(const std::string& what);

template <class Draw>
void draw_now(Session& s, Draw&& d)
{
    try {
        wake(s, s.canvas.draw(std::forward<Draw>(d)));
    } catch (const std::bad_alloc&) {
        out_of_memory("drawing");
    }
}

template <class Draw>
void draw(Session& s, Draw&& d)
{
    const DrawingCall call(s);
    draw_now(s, std::forward<Draw>(d));
}

// Where the viewport puts a point, and what drawing is clipped to.
inline std::int64_t abs_x(const Session& s, std::int64_t x)
{
    return s.state.viewport.area.left + x;
}
inline std::int64_t abs_y(const Session& s, std::int64_t y)
{
    return s.state.viewport.area.top + y;
}
inline Rect clip_of(const Session& s)
{
    return s.state.viewport.clip ? s.state.viewport.area : s.canvas_bounds();
}

// Whether a call draws in setwritemode's mode: the straight-line calls
// (line, lineto, linerel, rectangle, drawpoly) do, as in the classic kit;
// curves and the outlines of filled shapes always copy.
enum class WriteMode { copy, as_set };
Pen pen_of(const Session& s, WriteMode mode = WriteMode::copy);

// A colour as the calls take it: a BGI number (its low four bits), or a
// COLOR(r, g, b) of the program's own, which gets a colour number of its own.
inline bool is_rgb_colour(int colour)
{
    return (static_cast<unsigned>(colour) & 0xFF000000u) == 0x03000000u;
}
inline std::uint8_t colour_of(Session& s, int colour)
{
    if (is_rgb_colour(colour)) [[unlikely]] {
        const auto v = static_cast<unsigned>(colour);
        return s.canvas.colour_for({static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                    static_cast<std::uint8_t>(v >> 16)});
    }
    return colour_index(colour);
}
// And back, for the calls that report a colour: a BGI number as it is, a
// colour of the program's own as its COLOR value.
inline int colour_value(const Session& s, std::uint8_t number)
{
    if (number < 16)
        return number;
    const Rgb c = s.canvas.colour(number);
    return static_cast<int>(0x03000000u | unsigned{c.b} << 16 | unsigned{c.g} << 8 | c.r);
}
FillStyle fill_of(const Session& s);
Font& font_for(Session& s);

} // namespace bgi
