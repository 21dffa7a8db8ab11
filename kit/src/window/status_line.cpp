/*
 * Fills a band of window pixels with the background and centres one line of text on it. The text
 * is drawn once at its smallest into an image, whose pixels are then enlarged into square blocks.
 */
#include "window/status_line.h"

#include <algorithm>

#include "draw/image.h"
#include "text/bitmap_font.h"

namespace bgi {

void draw_status_line(WindowPixels& out, const Rect& band, const std::string& text, std::uint32_t background)
{
    const Rect r = band.intersect(out.bounds());
    // Too low a band is left untouched, without even the background.
    if (r.height() < bitmap_font::cell + 2)
        return;
    for (int y = r.top; y < r.bottom; ++y)
        std::fill(out.row(y) + r.left, out.row(y) + r.right, background);
    if (text.empty())
        return;
    // Letters take about a third of the band's height: six cells high gives 2.
    const int size = std::clamp(r.height() / (3 * bitmap_font::cell), 1, 4);
    Image glyphs(static_cast<int>(bitmap_font::width(text, 1)), bitmap_font::cell);
    bitmap_font::draw(glyphs, glyphs.bounds(), 0, 0, text, 1, 1);
    const int left = r.left + (r.width() - glyphs.width() * size) / 2;
    const int top = r.top + (r.height() - bitmap_font::cell * size) / 2;
    constexpr std::uint32_t ink = 0xC0C0C0;
    for (int y = 0; y < glyphs.height() * size; ++y) {
        std::uint32_t* row = out.row(top + y);
        // Text wider than the band starts left of it, so columns are checked; rows always fit.
        for (int x = 0; x < glyphs.width() * size; ++x)
            if (const int px = left + x; px >= r.left && px < r.right && glyphs.at(x / size, y / size))
                row[px] = ink;
    }
}

} // namespace bgi
