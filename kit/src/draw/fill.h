// Fills in the fill style: rectangles, spans, flood fills and polygons,
// each pixel the fill colour where the style's 8 x 8 tile has a bit set and
// the background colour where it has none. Tiles are aligned to the
// picture, not to the shape, so neighbouring fills meet seamlessly.
// Not for: outlines (pen.h) or locking; the caller holds the canvas lock.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "draw/image.h"

namespace bgi {

using Tile = std::array<std::uint8_t, 8>; // a row a byte, bit 7 the leftmost pixel

// The classic tile of a fill pattern, EMPTY_FILL (0) to CLOSE_DOT_FILL (11).
Tile pattern_tile(int pattern);

struct FillStyle {
    Tile tile;
    std::uint8_t colour;
    std::uint8_t background;

    std::uint8_t at(int x, int y) const
    {
        return tile[static_cast<std::size_t>(y & 7)] & (0x80 >> (x & 7)) ? colour : background;
    }
};

// Columns [x0, x1) of row y; the caller keeps them inside the picture.
void fill_span(Image& image, int y, int x0, int x1, const FillStyle& style);

// The half-open rectangle r, clipped to clip and the picture.
Rect fill_rect(Image& image, Rect r, Rect clip, const FillStyle& style);

// Fills the 4-connected region of pixels that are not `border` around
// (x, y), within clip. Nothing when (x, y) is outside clip or on the border.
// Each pixel is looked at in the picture as it was: the fill's own pixels
// never stop it or spread it, whatever colours the style paints.
Rect flood_fill(Image& image, Rect clip, int x, int y, std::uint8_t border, const FillStyle& style);

using Point = std::pair<std::int64_t, std::int64_t>;

// The pixels whose centres lie inside the polygon (even-odd rule, a vertex
// list that closes by itself), within clip.
Rect fill_polygon(Image& image, Rect clip, const std::vector<Point>& points, const FillStyle& style);

} // namespace bgi
