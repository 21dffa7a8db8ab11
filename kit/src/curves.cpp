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

// Calls emit(d, k) for d = from .. to, k the nearest_root of the curve's
// other coordinate at distance d from the centre along radius a, the other
// radius b. k only ever falls as d grows, so after the first it is found by
// stepping down. Int holds 4 a^2 b^2: 64 bits for radii below 2^15.
template <class Int, class Emit>
void walk_quarter(std::int64_t a, std::int64_t b, std::int64_t from, std::int64_t to, Emit&& emit)
{
    if (from > to)
        return;
    const Int a2 = Int(a) * a, b2 = Int(b) * b;
    std::int64_t k = nearest_root((wide(a2) - wide(from) * from) * wide(b2), wide(a2));
    for (std::int64_t d = from; d <= to; ++d) {
        const Int p4 = 4 * (a2 - Int(d) * d) * b2;
        while (k > 0 && !(Int(2 * k - 1) * Int(2 * k - 1) * a2 < p4))
            --k;
        emit(d, k);
    }
}

// Along one axis: distances d from the centre c whose coordinate c - d or
// c + d lies in [lo, hi] and d <= extent; both sides share one walk.
Span distances(std::int64_t c, std::int64_t extent, std::int64_t lo, std::int64_t hi)
{
    const std::int64_t right_from = std::max<std::int64_t>(0, lo - c), right_to = std::min(extent, hi - c);
    const std::int64_t left_from = std::max<std::int64_t>(0, c - hi), left_to = std::min(extent, c - lo);
    if (right_from > right_to)
        return {left_from, left_to};
    if (left_from > left_to)
        return {right_from, right_to};
    return {std::min(right_from, left_from), std::max(right_to, left_to)};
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
    const std::int64_t left = within.left, right = within.right - 1;
    const std::int64_t top = within.top, bottom = within.bottom - 1;
    const auto column_at = [&](std::int64_t x, std::int64_t k) {
        if (x >= left && x <= right) {
            dot(x, e.cy - k);
            if (k)
                dot(x, e.cy + k);
        }
    };
    const auto column = [&](std::int64_t d, std::int64_t k) {
        column_at(e.cx + d, k);
        if (d)
            column_at(e.cx - d, k);
    };
    const auto row_at = [&](std::int64_t y, std::int64_t k) {
        if (y >= top && y <= bottom) {
            dot(e.cx - k, y);
            if (k)
                dot(e.cx + k, y);
        }
    };
    const auto row = [&](std::int64_t d, std::int64_t k) {
        row_at(e.cy + d, k);
        if (d)
            row_at(e.cy - d, k);
    };
    const Span cols = distances(e.cx, flat_extent(e.rx, e.ry), left, right);
    const Span rows = distances(e.cy, flat_extent(e.ry, e.rx), top, bottom);
    if (std::max(e.rx, e.ry) < (1 << 15)) {
        walk_quarter<std::int64_t>(e.rx, e.ry, cols.from, cols.to, column);
        walk_quarter<std::int64_t>(e.ry, e.rx, rows.from, rows.to, row);
    } else {
        walk_quarter<wide>(e.rx, e.ry, cols.from, cols.to, column);
        walk_quarter<wide>(e.ry, e.rx, rows.from, rows.to, row);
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
    if (stroke.take_unchecked(e.cx - e.rx, e.cy - e.ry, e.cx + e.rx + 1, e.cy + e.ry + 1))
        walk_outline(e, stroke.reach(), [&](std::int64_t x, std::int64_t y) { stroke.put_unchecked(x, y); });
    else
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
