#include "curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "line_walk.h"

namespace bgi {

namespace {

using wide = wide_int;

// The integer k >= 0 nearest sqrt(p / q) (halves go down): the largest k
// with k == 0 or (k - 1/2)^2 < p / q. Exact for radii across the int range.
std::int64_t nearest_root(wide p, wide q)
{
    auto k = static_cast<std::int64_t>(std::sqrt(static_cast<long double>(p) / static_cast<long double>(q)) + 0.5L);
    const auto fits = [&](std::int64_t c) { return c == 0 || wide(2 * c - 1) * (2 * c - 1) * q < 4 * p; };
    while (k > 0 && !fits(k))
        --k;
    while (fits(k + 1))
        ++k;
    return k;
}

// The largest k >= 0 with k^2 q <= p.
std::int64_t floor_root(wide p, wide q)
{
    auto k = static_cast<std::int64_t>(std::sqrt(static_cast<long double>(p) / static_cast<long double>(q)));
    while (k > 0 && wide(k) * k * q > p)
        --k;
    while (wide(k + 1) * (k + 1) * q <= p)
        ++k;
    return k;
}

// The smallest c >= 0 with c^2 (a^2 + b^2) >= a^4: the columns, counted
// from the centre, up to the one past where the slope reaches 45 degrees.
std::int64_t flat_extent(std::int64_t a, std::int64_t b)
{
    const wide a2 = wide(a) * a, s = a2 + wide(b) * b;
    auto c = static_cast<std::int64_t>(static_cast<long double>(a2) / std::sqrt(static_cast<long double>(s)));
    while (c > 0 && wide(c - 1) * (c - 1) * s >= a2 * a2)
        --c;
    while (wide(c) * c * s < a2 * a2)
        ++c;
    return std::min(c, a);
}

struct Span {
    std::int64_t from, to; // inclusive
};

Span visible(std::int64_t centre, std::int64_t extent, int lo, int hi_exclusive)
{
    return {std::max(centre - extent, std::int64_t{lo}), std::min(centre + extent, std::int64_t{hi_exclusive} - 1)};
}

// Calls dot(x, y) for each outline pixel whose column or row the walk
// reaches inside `within`.
template <class Dot>
void walk_outline(const Ellipse& e, const Rect& within, Dot&& dot)
{
    if (within.empty())
        return;
    if (e.rx == 0 || e.ry == 0) {
        walk_line(e.cx - e.rx, e.cy - e.ry, e.cx + e.rx, e.cy + e.ry, within,
                  [&](int x, int y, std::int64_t) { dot(x, y); });
        return;
    }
    const wide rx2 = wide(e.rx) * e.rx, ry2 = wide(e.ry) * e.ry;
    const Span cols = visible(e.cx, flat_extent(e.rx, e.ry), within.left, within.right);
    for (std::int64_t x = cols.from; x <= cols.to; ++x) {
        const std::int64_t dx = x - e.cx;
        const std::int64_t h = nearest_root((rx2 - wide(dx) * dx) * ry2, rx2);
        dot(x, e.cy - h);
        if (h)
            dot(x, e.cy + h);
    }
    const Span rows = visible(e.cy, flat_extent(e.ry, e.rx), within.top, within.bottom);
    for (std::int64_t y = rows.from; y <= rows.to; ++y) {
        const std::int64_t dy = y - e.cy;
        const std::int64_t w = nearest_root((ry2 - wide(dy) * dy) * rx2, ry2);
        dot(e.cx - w, y);
        if (w)
            dot(e.cx + w, y);
    }
}

// Calls span(y, x0, x1) (inclusive) for each row of the inside, clipped.
template <class SpanOf>
void walk_inside(const Ellipse& e, const Rect& clip, SpanOf&& span)
{
    const wide rx2 = wide(e.rx) * e.rx, ry2 = wide(e.ry) * e.ry;
    const Span rows = visible(e.cy, e.ry, clip.top, clip.bottom);
    for (std::int64_t y = rows.from; y <= rows.to; ++y) {
        const std::int64_t dy = y - e.cy;
        const std::int64_t w = e.ry == 0 ? e.rx : floor_root(rx2 * (ry2 - wide(dy) * dy), ry2);
        const Span cols = visible(e.cx, w, clip.left, clip.right);
        if (cols.from <= cols.to)
            span(static_cast<int>(y), static_cast<int>(cols.from), static_cast<int>(cols.to));
    }
}

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

} // namespace

Sweep::Sweep(int start, int end)
{
    const double s = start, span = double(end) - double(start);
    whole_ = span >= 360;
    start_ = std::fmod(s, 360.0);
    if (start_ < 0)
        start_ += 360;
    span_ = std::fmod(span, 360.0);
    if (span_ < 0)
        span_ += 360;
}

bool Sweep::contains(const Ellipse& e, std::int64_t dx, std::int64_t dy) const
{
    if (whole_)
        return true;
    if (dx == 0 && dy == 0)
        return true; // the centre belongs to every sector
    // The parameter angle: the point scaled onto the unit circle, y up.
    const double ux = e.rx ? double(dx) / double(e.rx) : double(dx);
    const double uy = e.ry ? double(-dy) / double(e.ry) : double(-dy);
    double a = std::atan2(uy, ux) * 180 / std::numbers::pi;
    double from_start = std::fmod(a - start_, 360.0);
    if (from_start < 0)
        from_start += 360;
    a = from_start;
    return a <= span_ + 1e-9 || a >= 360 - 1e-9;
}

ArcEnds arc_ends(const Ellipse& e, int start, int end)
{
    const auto at = [&](int angle, std::int64_t& x, std::int64_t& y) {
        x = e.cx + std::llround(double(e.rx) * std::cos(radians(angle)));
        y = e.cy - std::llround(double(e.ry) * std::sin(radians(angle)));
    };
    ArcEnds ends{};
    at(start, ends.xstart, ends.ystart);
    at(end, ends.xend, ends.yend);
    return ends;
}

void ellipse_outline(const Ellipse& e, Stroke& stroke)
{
    walk_outline(e, stroke.reach(), [&](std::int64_t x, std::int64_t y) { stroke.dot(x, y); });
}

void arc_outline(const Ellipse& e, int start, int end, Stroke& stroke)
{
    const Sweep sweep(start, end);
    walk_outline(e, stroke.reach(), [&](std::int64_t x, std::int64_t y) {
        if (sweep.contains(e, x - e.cx, y - e.cy))
            stroke.dot(x, y);
    });
    const ArcEnds ends = arc_ends(e, start, end);
    stroke.dot(ends.xstart, ends.ystart);
    stroke.dot(ends.xend, ends.yend);
}

Rect fill_ellipse(Image& image, Rect clip, const Ellipse& e, const FillStyle& style)
{
    clip = clip.intersect(image.bounds());
    Rect changed;
    walk_inside(e, clip, [&](int y, int x0, int x1) {
        fill_span(image, y, x0, x1 + 1, style);
        changed.unite({x0, y, x1 + 1, y + 1});
    });
    return changed;
}

Rect fill_sector(Image& image, Rect clip, const Ellipse& e, int start, int end, const FillStyle& style)
{
    const Sweep sweep(start, end);
    if (sweep.whole())
        return fill_ellipse(image, clip, e, style);
    clip = clip.intersect(image.bounds());
    Rect changed;
    walk_inside(e, clip, [&](int y, int x0, int x1) {
        std::uint8_t* row = image.row(y);
        for (int x = x0; x <= x1; ++x)
            if (sweep.contains(e, x - e.cx, y - e.cy)) {
                row[x] = style.at(x, y);
                changed.unite({x, y, x + 1, y + 1});
            }
    });
    return changed;
}

} // namespace bgi
