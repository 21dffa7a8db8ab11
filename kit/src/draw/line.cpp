// The solid one-pixel line of the picture; styled lines are pen.cpp's.
#include <algorithm>
#include <cstring>

#include "draw/image.h"
#include "draw/line_walk.h"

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
    // drawn span the changed rectangle. The picture's place and width are
    // copies, which the bytes stored cannot alias.
    std::uint8_t* const pixels = pixels_.data();
    const std::ptrdiff_t width = width_;
    bool any = false;
    int first_x = 0, first_y = 0, last_x = 0, last_y = 0;
    walk_line(x1, y1, x2, y2, clip, [&, pixels, width](int x, int y, std::int64_t) {
        pixels[y * width + x] = colour;
        if (!any)
            any = true, first_x = x, first_y = y;
        last_x = x, last_y = y;
    });
    if (!any)
        return {};
    return {std::min(first_x, last_x), std::min(first_y, last_y), std::max(first_x, last_x) + 1,
            std::max(first_y, last_y) + 1};
}

} // namespace bgi
