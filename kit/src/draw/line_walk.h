// The line rasteriser: Bresenham's midpoint rule in closed form, so a line
// is clipped on both axes before it is walked and starts its walk at the
// first visible step however far away its end points lie. Coordinates
// within 2^30 take 64-bit arithmetic; beyond, 128-bit, where products of
// int spans meet.
// Also the stores of a level or upright run, which need no walk.
// Not for: colours, styles or locking; the caller's plot does the writing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "draw/rect.h"

namespace bgi {

__extension__ using wide_int = __int128;

// The visible part of a line, ready to walk: steps t_first to t_last
// along the major axis u from u0, the minor axis v at v0 + sv * q, where
// q and r are the quotient and remainder of (2 t dv + du) / two_du.
struct LineWalk {
    bool steep = false;
    std::int64_t u0 = 0, v0 = 0, first_u = 0; // first_u: the caller's first end, for steps
    std::int64_t t_first = 1, t_last = 0;     // empty unless t_first <= t_last
    std::int64_t dv = 0, two_du = 2, q = 0, r = 0;
    int sv = 1;

    bool empty() const { return t_first > t_last; }
    // Pixels along the major axis from the caller's first end.
    std::int64_t step_of(std::int64_t u) const { return u >= first_u ? u - first_u : first_u - u; }
};

// n pixels of colour from p on: short runs as a few overlapping word
// stores, which cost less than a call of memset.
inline void store_run(std::uint8_t* p, std::size_t n, std::uint8_t colour)
{
    if (n >= 64) {
        std::memset(p, colour, n);
        return;
    }
    const std::uint64_t eight = 0x0101010101010101u * colour;
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8)
            std::memcpy(p + i, &eight, 8);
        std::memcpy(p + n - 8, &eight, 8);
    } else if (n >= 4) {
        const auto four = static_cast<std::uint32_t>(eight);
        std::memcpy(p, &four, 4);
        std::memcpy(p + n - 4, &four, 4);
    } else if (n > 0) {
        p[0] = colour;
        p[n / 2] = colour;
        p[n - 1] = colour;
    }
}

// n pixels of colour from p down, stride bytes apart.
inline void store_column(std::uint8_t* p, std::ptrdiff_t stride, std::size_t n, std::uint8_t colour)
{
    for (std::size_t i = 0; i < n; ++i, p += stride)
        *p = colour;
}

namespace line_detail {

// The steps whose minor offset q lies in [q_lo, q_hi] (0 <= q_lo <= q_hi
// <= dv, dv > 0), narrowed into [t_first, t_last]: q(t) >= q_lo from
// 2 t dv + du >= 2 du q_lo, and q(t) <= q_hi from 2 t dv + du < 2 du (q_hi + 1).
template <class Int>
void narrow(std::int64_t du, std::int64_t dv, std::int64_t q_lo, std::int64_t q_hi, std::int64_t& t_first,
            std::int64_t& t_last)
{
    const Int two_dv = Int{2} * dv;
    if (q_lo > 0) {
        const Int num = Int{2} * du * q_lo - du; // > 0
        t_first = std::max(t_first, static_cast<std::int64_t>((num + two_dv - 1) / two_dv));
    }
    if (q_hi < dv) {
        const Int num = Int{2} * du * (q_hi + 1) - du - 1; // >= 0
        t_last = std::min(t_last, static_cast<std::int64_t>(num / two_dv));
    }
}

} // namespace line_detail

// The line from (x1, y1) to (x2, y2), both ends included, clipped to clip.
// The pixels depend only on the pair of end points, not on which comes
// first: the walk always goes from the smaller major coordinate, because
// the midpoint rule breaks ties one way.
inline LineWalk clip_line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, const Rect& clip)
{
    LineWalk w;
    if (clip.empty())
        return w;
    std::int64_t ax = x1, ay = y1, bx = x2, by = y2;
    w.steep = (by > ay ? by - ay : ay - by) > (bx > ax ? bx - ax : ax - bx);
    if (w.steep) {
        std::swap(ax, ay);
        std::swap(bx, by);
    }
    w.first_u = ax;
    if (ax > bx || (ax == bx && ay > by)) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    w.u0 = ax, w.v0 = ay;
    const std::int64_t du = bx - ax;
    w.dv = by >= ay ? by - ay : ay - by;
    w.sv = by >= ay ? 1 : -1;
    const std::int64_t umin = w.steep ? clip.top : clip.left;
    const std::int64_t umax = (w.steep ? clip.bottom : clip.right) - 1;
    const std::int64_t vmin = w.steep ? clip.left : clip.top;
    const std::int64_t vmax = (w.steep ? clip.right : clip.bottom) - 1;
    // The minor axis first: a line wholly beside the clip ends here.
    const std::int64_t v_lo = std::min(ay, by), v_hi = std::max(ay, by);
    if (v_hi < vmin || v_lo > vmax || bx < umin || ax > umax)
        return w;
    w.t_first = std::max<std::int64_t>(0, umin - ax);
    w.t_last = std::min<std::int64_t>(du, umax - ax);
    if (w.dv == 0)
        return w;
    // The offsets q = |v - v0| that land inside the clip's rows (or columns).
    const std::int64_t q_lo = std::max<std::int64_t>(0, w.sv > 0 ? vmin - ay : ay - vmax);
    const std::int64_t q_hi = std::min<std::int64_t>(w.dv, w.sv > 0 ? vmax - ay : ay - vmin);
    constexpr std::int64_t fits = std::int64_t{1} << 30;
    const bool small = du < fits && ax > -fits && ax < fits && ay > -fits && ay < fits;
    if (small)
        line_detail::narrow<std::int64_t>(du, w.dv, q_lo, q_hi, w.t_first, w.t_last);
    else
        line_detail::narrow<wide_int>(du, w.dv, q_lo, q_hi, w.t_first, w.t_last);
    if (w.empty())
        return w;
    w.two_du = 2 * du;
    if (small) {
        const std::int64_t num = 2 * w.t_first * w.dv + du;
        w.q = num / w.two_du, w.r = num % w.two_du;
    } else {
        const wide_int num = wide_int{2} * w.t_first * w.dv + du;
        w.q = static_cast<std::int64_t>(num / w.two_du), w.r = static_cast<std::int64_t>(num % w.two_du);
    }
    return w;
}

// Calls plot(x, y, step) for each pixel of the walk, in order; every one
// lies inside the clip it was made for. step counts pixels along the major
// axis from the caller's first end, for line styles.
template <class Plot>
void walk(const LineWalk& w, Plot&& plot)
{
    if (w.empty())
        return;
    const std::int64_t two_dv = 2 * w.dv, two_du = w.two_du;
    std::int64_t q = w.q, r = w.r;
    for (std::int64_t t = w.t_first; t <= w.t_last; ++t) {
        const std::int64_t u = w.u0 + t, v = w.v0 + w.sv * q;
        if (w.steep)
            plot(static_cast<int>(v), static_cast<int>(u), w.step_of(u));
        else
            plot(static_cast<int>(u), static_cast<int>(v), w.step_of(u));
        r += two_dv;
        if (r >= two_du) {
            r -= two_du;
            ++q;
        }
    }
}

// The pixels of the line from (x1, y1) to (x2, y2) inside clip, as walk.
template <class Plot>
void walk_line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, const Rect& clip,
               Plot&& plot)
{
    walk(clip_line(x1, y1, x2, y2, clip), plot);
}

} // namespace bgi
