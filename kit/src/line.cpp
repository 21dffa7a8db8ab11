// The solid one-pixel line of the picture; styled lines are pen.cpp's.
#include <algorithm>
#include <cstring>

#include "image.h"
#include "line_walk.h"

namespace bgi {

Rect Image::draw_line(int x1, int y1, int x2, int y2, std::uint8_t colour)
{
    return draw_line(x1, y1, x2, y2, colour, bounds());
}

Rect Image::draw_line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                      std::uint8_t colour, Rect clip)
{
    clip = clip.intersect(bounds());
    if (y1 == y2 && y1 >= clip.top && y1 < clip.bottom) {
        // Along a row: one clipped run.
        const std::int64_t lo = std::max<std::int64_t>(std::min(x1, x2), clip.left);
        const std::int64_t hi = std::min<std::int64_t>(std::max(x1, x2), clip.right - 1);
        if (lo > hi)
            return {};
        const int y = static_cast<int>(y1);
        return fill({static_cast<int>(lo), y, static_cast<int>(hi) + 1, y + 1}, colour);
    }
    // Both coordinates move monotonically, so the first and the last pixel
    // drawn span the changed rectangle.
    Rect changed;
    walk_line(x1, y1, x2, y2, clip, [&](int x, int y, std::int64_t) {
        pixels_[index(x, y)] = colour;
        changed.unite({x, y, x + 1, y + 1});
    });
    return changed;
}

} // namespace bgi
