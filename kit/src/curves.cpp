#include "curves.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <type_traits>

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

// The largest k >= 0 with k^2 q <= p. Int holds p and k^2 q: 64 bits for
// both below 2^62, where a double's root is within one of k.
template <class Int>
std::int64_t floor_root(Int p, Int q)
{
    using Real = std::conditional_t<std::is_same_v<Int, wide>, long double, double>;
    auto k = static_cast<std::int64_t>(std::sqrt(static_cast<Real>(p) / static_cast<Real>(q)));
    while (k > 0 && Int(k) * k * q > p)
        --k;
    while (Int(k + 1) * (k + 1) * q <= p)
        ++k;
    return k;
}

// A root that falls as its argument does is stepped down from the last
// one; past this many steps it is cheaper found afresh, so a radius
// across the int range costs the rows shown, not the radius.
constexpr int most_steps = 8;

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
        for (int steps = 0; k > 0 && !(Int(2 * k - 1) * Int(2 * k - 1) * a2 < p4); --k)
            if (++steps > most_steps) {
                k = nearest_root((wide(a2) - wide(d) * d) * wide(b2), wide(a2));
                break;
            }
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

// Calls half(d, w) for d = from .. to, w the half-width of the inside at
// distance d from the centre along radius b, a the other radius: the
// largest w with w^2 b^2 <= a^2 (b^2 - d^2). Int holds a^2 b^2.
template <class Int, class Half>
void walk_widths(std::int64_t a, std::int64_t b, std::int64_t from, std::int64_t to, Half&& half)
{
    const Int a2 = Int(a) * a, b2 = Int(b) * b;
    std::int64_t w = floor_root<Int>(a2 * (b2 - Int(from) * from), b2);
    for (std::int64_t d = from; d <= to; ++d) {
        const Int p = a2 * (b2 - Int(d) * d);
        for (int steps = 0; w > 0 && Int(w) * w * b2 > p; --w)
            if (++steps > most_steps) {
                w = floor_root<Int>(p, b2);
                break;
            }
        half(d, w);
    }
}

// Calls span(y, x0, x1) (inclusive) for each row of the inside, clipped.
template <class SpanOf>
void walk_inside(const Ellipse& e, const Rect& clip, SpanOf&& span)
{
    const Span rows = distances(e.cy, e.ry, clip.top, std::int64_t{clip.bottom} - 1);
    if (clip.empty() || rows.from > rows.to)
        return;
    const auto half = [&](std::int64_t d, std::int64_t w) {
        const Span cols = visible(e.cx, w, clip.left, clip.right);
        if (cols.from > cols.to)
            return;
        for (const std::int64_t y : {e.cy - d, e.cy + d}) {
            if (y >= clip.top && y < clip.bottom)
                span(static_cast<int>(y), static_cast<int>(cols.from), static_cast<int>(cols.to));
            if (d == 0)
                break;
        }
    };
    if (e.ry == 0)
        half(0, e.rx);
    else if (std::max(e.rx, e.ry) < (1 << 15))
        walk_widths<std::int64_t>(e.rx, e.ry, rows.from, rows.to, half);
    else
        walk_widths<wide>(e.rx, e.ry, rows.from, rows.to, half);
}

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

} // namespace

Sweep::Sweep(int start, int end)
{
    const double span = double(end) - double(start);
    whole_ = span >= 360;
    start_ = static_cast<int>(((static_cast<long long>(start) % 360) + 360) % 360);
    span_ = std::fmod(span, 360.0);
    if (span_ < 0)
        span_ += 360;
    end_ = start_ + static_cast<int>(span_);
    start_x_ = std::cos(radians(start_)), start_y_ = std::sin(radians(start_));
    end_x_ = std::cos(radians(end_)), end_y_ = std::sin(radians(end_));
}

bool Sweep::contains(const Ellipse& e, std::int64_t dx, std::int64_t dy) const
{
    if (whole_ || (dx == 0 && dy == 0))
        return true;
    // The point on the parameter's circle, scaled by rx ry: y up.
    const double ux = double(dx) * double(e.ry ? e.ry : 1), uy = -double(dy) * double(e.rx ? e.rx : 1);
    // sin of a billionth of a degree: a point that far past a ray is on it.
    const double tolerance = 1.75e-11 * (std::abs(ux) + std::abs(uy));
    const double after_start = start_x_ * uy - start_y_ * ux; // > 0: counter-clockwise of the start
    const double before_end = ux * end_y_ - uy * end_x_;      // > 0: clockwise of the end
    const double towards = ux * (start_x_ + end_x_) + uy * (start_y_ + end_y_);
    if (span_ <= 180)
        return after_start >= -tolerance && before_end >= -tolerance && towards >= -tolerance;
    // Past a half turn: all but the wedge from the end round to the start.
    return !(after_start < -tolerance && before_end < -tolerance && towards > 0);
}

int Sweep::crossings(const Ellipse& e, std::int64_t dy, double (&dx)[2]) const
{
    int n = 0;
    const double uy = -double(dy) * double(e.rx ? e.rx : 1);
    for (const auto& [ray_x, ray_y] : {std::pair{start_x_, start_y_}, std::pair{end_x_, end_y_}})
        if (ray_y != 0 && (ray_y > 0) == (uy > 0))
            dx[n++] = uy / ray_y * ray_x / double(e.ry ? e.ry : 1);
    return n;
}

Rect Sweep::reach(const Ellipse& e) const
{
    std::int64_t left = e.cx, right = e.cx, top = e.cy, bottom = e.cy;
    const auto take = [&](double c, double s) {
        const auto x = e.cx + static_cast<std::int64_t>(std::floor(double(e.rx) * c));
        const auto y = e.cy - static_cast<std::int64_t>(std::floor(double(e.ry) * s));
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    };
    take(start_x_, start_y_);
    take(end_x_, end_y_);
    // The ellipse's extremes the sweep passes.
    for (int axis = 0; axis < 4 * 90 * 2; axis += 90)
        if (axis > start_ && axis < end_)
            take(std::cos(radians(axis)), std::sin(radians(axis)));
    const auto clamp = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
    };
    return {clamp(left - 2), clamp(top - 2), clamp(right + 3), clamp(bottom + 3)};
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
    const Rect within = sweep.whole() ? stroke.reach() : stroke.reach().intersect(sweep.reach(e));
    walk_outline(e, within, [&](std::int64_t x, std::int64_t y) {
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
    Bounds changed;
    walk_inside(e, clip, [&](int y, int x0, int x1) {
        fill_span(image, y, x0, x1 + 1, style);
        changed.add(y, x0, x1 + 1);
    });
    return changed.rect();
}

Rect fill_sector(Image& image, Rect clip, const Ellipse& e, int start, int end, const FillStyle& style)
{
    const Sweep sweep(start, end);
    if (sweep.whole())
        return fill_ellipse(image, clip, e, style);
    clip = clip.intersect(image.bounds()).intersect(sweep.reach(e));
    Bounds changed;
    const auto put = [&](int y, std::int64_t from, std::int64_t to) { // inclusive
        if (from > to)
            return;
        fill_span(image, y, static_cast<int>(from), static_cast<int>(to) + 1, style);
        changed.add(y, static_cast<int>(from), static_cast<int>(to) + 1);
    };
    walk_inside(e, clip, [&](int y, int x0, int x1) {
        // Along a row the point's angle only turns one way, so whether it
        // is in the sweep changes at most where the row crosses the rays
        // (and, through the centre, at the centre). Those columns are
        // tested one by one, each run between them once.
        const std::int64_t dy = std::int64_t{y} - e.cy;
        std::int64_t cuts[2];
        int n = 0;
        if (dy == 0) {
            cuts[n++] = e.cx;
        } else {
            double crossing[2];
            for (int k = 0, found = sweep.crossings(e, dy, crossing); k < found; ++k)
                if (crossing[k] > double(x0) - e.cx - 2 && crossing[k] < double(x1) - e.cx + 2)
                    cuts[n++] = e.cx + static_cast<std::int64_t>(std::floor(crossing[k]));
            if (n == 2 && cuts[1] < cuts[0])
                std::swap(cuts[0], cuts[1]);
        }
        std::int64_t run = -1; // where the run in the sweep began, or -1
        const auto close = [&](std::int64_t upto) {
            if (run >= 0)
                put(y, run, upto);
            run = -1;
        };
        const auto visit = [&](std::int64_t x) {
            if (!sweep.contains(e, x - e.cx, dy))
                close(x - 1);
            else if (run < 0)
                run = x;
        };
        std::int64_t x = x0;
        for (int i = 0; i <= n; ++i) {
            // The stretch before the next cut's few columns is all in or all out.
            const std::int64_t window = std::min<std::int64_t>(i < n ? std::max(cuts[i] - 1, x) : x1 + 1, x1 + 1);
            if (x < window) {
                visit(x);
                x = window;
            }
            for (; i < n && x <= std::min<std::int64_t>(cuts[i] + 2, x1); ++x)
                visit(x);
        }
        close(x1);
    });
    return changed.rect();
}

} // namespace bgi
