// What the drawing calls set and read between calls: colours, styles, the
// text settings, the viewport and the current position.
#pragma once

#include <graphics.h>

#include <cstdint>

#include "draw/fill.h"
#include "draw/rect.h"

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

} // namespace bgi
