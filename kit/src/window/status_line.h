// A line of text in window pixels, outside the picture: the teacher's
// status in the margin that full screen leaves under it.
#pragma once

#include <cstdint>
#include <string>

#include "draw/rect.h"
#include "window/window_pixels.h"

namespace bgi {

// Clears `band` of out to `background` and centres text in it, in the
// default font, as large as the band takes (up to 4 times); nothing where
// the band is too low for the font.
void draw_status_line(WindowPixels& out, const Rect& band, const std::string& text, std::uint32_t background);

} // namespace bgi
