// What the drawing calls share: one call as the teacher's gate sees it,
// drawing on the active page with the views woken, and the drawing state
// as the rasterisers take it (positions, clip, pen, fill, colours, font).
#pragma once

#include <cstdint>
#include <new>
#include <utility>

#include "api/session_state.h"
#include "draw/fill.h"
#include "draw/pen.h"

namespace bgi {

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
