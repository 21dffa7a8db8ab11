// The line rasteriser: Bresenham's midpoint rule in closed form, so a line
// can start its walk at the first visible step however far away its end
// points lie, and 128-bit arithmetic where products of int spans meet.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "image.h"

namespace bgi {

namespace {

__extension__ using wide = __int128;

struct Walk {
    std::int64_t u0, v0; // start on the major and minor axis
    std::int64_t du;     // major span, >= 0
    std::int64_t dv;     // minor span, 0 <= dv <= du
    int sv;              // minor direction, -1 or +1
};

} // namespace

Rect Image::draw_line(int x1, int y1, int x2, int y2, std::uint8_t colour)
{
    std::int64_t ax = x1, ay = y1, bx = x2, by = y2;
    const bool steep = (by > ay ? by - ay : ay - by) > (bx > ax ? bx - ax : ax - bx);
    if (steep) {
        std::swap(ax, ay);
        std::swap(bx, by);
    }
    // Always walk from the smaller major coordinate: the midpoint rule
    // breaks ties one way, and this makes the choice independent of the
    // order the caller gave the ends in.
    if (ax > bx || (ax == bx && ay > by)) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    const Walk w{ax, ay, bx - ax, by >= ay ? by - ay : ay - by, by >= ay ? 1 : -1};
    if (w.dv == 0) {
        // Straight along the major axis: one clipped run.
        const std::int64_t lo = std::max<std::int64_t>(w.u0, 0);
        const std::int64_t hi = std::min<std::int64_t>(w.u0 + w.du, (steep ? height_ : width_) - 1);
        if (w.v0 < 0 || w.v0 >= (steep ? width_ : height_) || lo > hi)
            return {};
        const int a = static_cast<int>(lo), b = static_cast<int>(hi) + 1, v = static_cast<int>(w.v0);
        return fill(steep ? Rect{v, a, v + 1, b} : Rect{a, v, b, v + 1}, colour);
    }

    const std::int64_t umax = (steep ? height_ : width_) - 1;
    const std::int64_t vmax = (steep ? width_ : height_) - 1;
    const std::int64_t t_first = std::max<std::int64_t>(0, -w.u0);
    const std::int64_t t_last = std::min<std::int64_t>(w.du, umax - w.u0);
    if (t_first > t_last)
        return {};

    // Minor offset at step t is floor((2 t dv + du) / (2 du)); q and r are
    // that quotient and remainder, carried forward one step at a time.
    const std::int64_t two_du = 2 * std::max<std::int64_t>(w.du, 1);
    const wide num = wide{2} * t_first * w.dv + w.du;
    std::int64_t q = static_cast<std::int64_t>(num / two_du);
    std::int64_t r = static_cast<std::int64_t>(num % two_du);

    // Both coordinates move monotonically, so the first and the last pixel
    // drawn span the changed rectangle.
    Rect changed;
    bool drawn = false;
    for (std::int64_t t = t_first; t <= t_last; ++t) {
        const std::int64_t v = w.v0 + w.sv * q;
        if (v >= 0 && v <= vmax) {
            const int u = static_cast<int>(w.u0 + t);
            const int x = steep ? static_cast<int>(v) : u;
            const int y = steep ? u : static_cast<int>(v);
            pixels_[index(x, y)] = colour;
            const Rect p{x, y, x + 1, y + 1};
            if (!drawn)
                changed = p;
            else
                changed = {std::min(changed.left, x), std::min(changed.top, y),
                           std::max(changed.right, x + 1), std::max(changed.bottom, y + 1)};
            drawn = true;
        }
        r += 2 * w.dv;
        if (r >= two_du) {
            r -= two_du;
            ++q;
        }
    }
    return changed;
}

} // namespace bgi
