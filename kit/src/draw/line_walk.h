// The line rasteriser: Bresenham's midpoint rule in closed form, so a line
// can start its walk at the first visible step however far away its end
// points lie, and 128-bit arithmetic where products of int spans meet.
// Not for: colours, styles or locking; the caller's plot does the writing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "draw/rect.h"

namespace bgi {

__extension__ using wide_int = __int128;

// Calls plot(x, y, step) for each pixel of the line from (x1, y1) to
// (x2, y2), both ends included, that lies inside clip. step counts pixels
// along the major axis from (x1, y1), for line styles. The pixels depend only
// on the pair of end points, not on which comes first: the walk always goes
// from the smaller major coordinate, because the midpoint rule breaks ties
// one way. Along the major axis only the visible part is walked.
template <class Plot>
void walk_line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, const Rect& clip,
               Plot&& plot)
{
    if (clip.empty())
        return;
    std::int64_t ax = x1, ay = y1, bx = x2, by = y2;
    const bool steep = (by > ay ? by - ay : ay - by) > (bx > ax ? bx - ax : ax - bx);
    if (steep) {
        std::swap(ax, ay);
        std::swap(bx, by);
    }
    const std::int64_t first_u = ax; // the caller's first end, for step
    if (ax > bx || (ax == bx && ay > by)) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    const std::int64_t u0 = ax, v0 = ay, du = bx - ax;
    const std::int64_t dv = by >= ay ? by - ay : ay - by;
    const int sv = by >= ay ? 1 : -1;
    const std::int64_t umin = steep ? clip.top : clip.left;
    const std::int64_t umax = (steep ? clip.bottom : clip.right) - 1;
    const std::int64_t vmin = steep ? clip.left : clip.top;
    const std::int64_t vmax = (steep ? clip.right : clip.bottom) - 1;
    const std::int64_t t_first = std::max<std::int64_t>(0, umin - u0);
    const std::int64_t t_last = std::min<std::int64_t>(du, umax - u0);
    if (t_first > t_last)
        return;
    const auto step_of = [&](std::int64_t u) { return u >= first_u ? u - first_u : first_u - u; };

    if (dv == 0) {
        if (v0 < vmin || v0 > vmax)
            return;
        for (std::int64_t t = t_first; t <= t_last; ++t) {
            const std::int64_t u = u0 + t;
            if (steep)
                plot(static_cast<int>(v0), static_cast<int>(u), step_of(u));
            else
                plot(static_cast<int>(u), static_cast<int>(v0), step_of(u));
        }
        return;
    }

    // Minor offset at step t is floor((2 t dv + du) / (2 du)); q and r are
    // that quotient and remainder, carried forward one step at a time.
    const std::int64_t two_du = 2 * std::max<std::int64_t>(du, 1);
    const wide_int num = wide_int{2} * t_first * dv + du;
    std::int64_t q = static_cast<std::int64_t>(num / two_du);
    std::int64_t r = static_cast<std::int64_t>(num % two_du);
    for (std::int64_t t = t_first; t <= t_last; ++t) {
        const std::int64_t v = v0 + sv * q;
        if (v >= vmin && v <= vmax) {
            const std::int64_t u = u0 + t;
            if (steep)
                plot(static_cast<int>(v), static_cast<int>(u), step_of(u));
            else
                plot(static_cast<int>(u), static_cast<int>(v), step_of(u));
        }
        r += 2 * dv;
        if (r >= two_du) {
            r -= two_du;
            ++q;
        }
    }
}

} // namespace bgi
