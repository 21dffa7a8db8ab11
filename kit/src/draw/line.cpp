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
    if (y1 == y2) {
        // Along a row: one clipped run.
        if (y1 < clip.top || y1 >= clip.bottom)
            return {};
        const std::int64_t lo = std::max<std::int64_t>(std::min(x1, x2), clip.left);
        const std::int64_t hi = std::min<std::int64_t>(std::max(x1, x2), clip.right - 1);
        if (lo > hi)
            return {};
        const int y = static_cast<int>(y1);
        store_run(row(y) + lo, static_cast<std::size_t>(hi - lo + 1), colour);
        return {static_cast<int>(lo), y, static_cast<int>(hi) + 1, y + 1};
    }
    if (x1 == x2) {
        // Down a column: one clipped run, a row's width apart.
        if (x1 < clip.left || x1 >= clip.right)
            return {};
        const std::int64_t lo = std::max<std::int64_t>(std::min(y1, y2), clip.top);
        const std::int64_t hi = std::min<std::int64_t>(std::max(y1, y2), clip.bottom - 1);
        if (lo > hi)
            return {};
        const int x = static_cast<int>(x1);
        store_column(row(static_cast<int>(lo)) + x, width_, static_cast<std::size_t>(hi - lo + 1), colour);
        return {x, static_cast<int>(lo), x + 1, static_cast<int>(hi) + 1};
    }
    const LineWalk w = clip_line(x1, y1, x2, y2, clip);
    if (w.empty())
        return {};
    // From the first visible pixel, a step along the major axis each time
    // and one along the minor axis where the remainder wraps; chosen without
    // a branch, as a slope's wraps come in no order a predictor can learn.
    const std::ptrdiff_t width = width_;
    const std::int64_t u = w.u0 + w.t_first, v = w.v0 + w.sv * w.q;
    const std::int64_t x = w.steep ? v : u, y = w.steep ? u : v;
    std::uint8_t* p = pixels_.data() + y * width + x;
    const std::ptrdiff_t major = w.steep ? width : 1, minor = w.steep ? w.sv : w.sv * width;
    const std::int64_t two_dv = 2 * w.dv, two_du = w.two_du;
    std::int64_t r = w.r, wraps = 0;
    *p = colour;
    for (std::int64_t n = w.t_last - w.t_first; n > 0; --n) {
        p += major;
        r += two_dv;
        const bool wrap = r >= two_du;
        r -= wrap ? two_du : 0;
        p += wrap ? minor : 0;
        wraps += wrap;
        *p = colour;
    }
    const std::int64_t last_u = w.u0 + w.t_last, last_v = w.v0 + w.sv * (w.q + wraps);
    const std::int64_t lx = w.steep ? last_v : last_u, ly = w.steep ? last_u : last_v;
    return {static_cast<int>(std::min(x, lx)), static_cast<int>(std::min(y, ly)), static_cast<int>(std::max(x, lx)) + 1,
            static_cast<int>(std::max(y, ly)) + 1};
}

} // namespace bgi
