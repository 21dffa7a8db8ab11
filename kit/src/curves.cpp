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

// Of the distances d in s along radius a, those whose offset k on the
// other axis (radius b, centre c) can put a pixel in [lo, hi] (c - k or
// c + k): k is the nearest whole number to b sqrt(1 - d^2 / a^2), so a
// column to spare on each side covers any rounding.
Span shown(Span s, std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t lo, std::int64_t hi)
{
    if (s.from > s.to)
        return s;
    // The offsets that land inside: one interval, whichever side c is on.
    const std::int64_t k_lo = std::max({std::int64_t{0}, lo - c, c - hi});
    const std::int64_t k_hi = std::max(c - lo, hi - c);
    if (k_hi < k_lo)
        return {1, 0};
    const auto d_of = [&](double k) {
        const double q = k / double(b);
        return q >= 1 ? 0.0 : double(a) * std::sqrt(1 - q * q);
    };
    const double d_from = d_of(double(k_hi) + 0.5), d_to = k_lo > 0 ? d_of(double(k_lo) - 0.5) : double(a);
    return {std::max(s.from, static_cast<std::int64_t>(std::floor(d_from)) - 1),
            std::min(s.to, static_cast<std::int64_t>(std::ceil(d_to)) + 1)};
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
    // Only the distances whose pixels can land inside: where the other
    // coordinate's offset k, which only falls as d grows, meets the rows
    // (or columns) of `within`.
    const Span cols = shown(distances(e.cx, flat_extent(e.rx, e.ry), left, right), e.rx, e.ry, e.cy, top, bottom);
    const Span rows = shown(distances(e.cy, flat_extent(e.ry, e.rx), top, bottom), e.ry, e.rx, e.cx, left, right);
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
    start_run_ = start_y_ != 0 ? start_x_ / start_y_ : 0;
    end_run_ = end_y_ != 0 ? end_x_ / end_y_ : 0;
}

int Sweep::crossings(double scale, std::int64_t dy, double (&dx)[2]) const
{
    int n = 0;
    const double rise = -double(dy); // the row above the centre rises
    for (const auto& [ray_y, run] : {std::pair{start_y_, start_run_}, std::pair{end_y_, end_run_}})
        if (ray_y != 0 && (ray_y > 0) == (rise > 0))
            dx[n++] = rise * scale * run;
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
    if (sweep.whole())
        ellipse_outline(e, stroke);
    else {
        // The walk hands on both halves of a column or row: the cheap test first.
        const Rect within = stroke.reach().intersect(sweep.reach(e));
        const auto in = [&](std::int64_t x, std::int64_t y) {
            return x >= within.left && x < within.right && y >= within.top && y < within.bottom &&
                   sweep.contains(e, x - e.cx, y - e.cy);
        };
        if (stroke.take_unchecked(within.left, within.top, within.right, within.bottom))
            walk_outline(e, within, [&](std::int64_t x, std::int64_t y) {
                if (in(x, y))
                    stroke.put_unchecked(x, y);
            });
        else
            walk_outline(e, within, [&](std::int64_t x, std::int64_t y) {
                if (in(x, y))
                    stroke.dot(x, y);
            });
    }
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
    const double scale = double(e.rx ? e.rx : 1) / double(e.ry ? e.ry : 1);
    Bounds changed;
    const auto put = [&](int y, std::int64_t from, std::int64_t to) { // inclusive
        if (from > to)
            return;
        fill_span(image, y, static_cast<int>(from), static_cast<int>(to) + 1, style);
        changed.add(y, static_cast<int>(from), static_cast<int>(to) + 1);
    };
    walk_inside(e, clip, [&](int y, int x0, int x1) {
        // Along a row the point's angle only turns one way, so whether it
        // is in the sweep changes only where the row crosses the rays (and,
        // through the centre, at the centre). Where a crossing falls well
        // inside a column, the change is between that column and the next;
        // near a column's edge, the few columns around it are tested.
        const std::int64_t dy = std::int64_t{y} - e.cy;
        struct Cut {
            std::int64_t column;
            bool clean; // the change comes right after column
        } cuts[2];
        int n = 0;
        if (dy == 0) {
            cuts[n++] = {e.cx, false};
        } else {
            double crossing[2];
            for (int k = 0, found = sweep.crossings(scale, dy, crossing); k < found; ++k) {
                const double at = crossing[k] + double(e.cx);
                if (at <= double(x0) - 2 || at >= double(x1) + 2)
                    continue;
                const double column = std::floor(at), margin = 1e-6 + std::abs(at) * 1e-13;
                cuts[n++] = {static_cast<std::int64_t>(column), at - column > margin && at - column < 1 - margin};
            }
            if (n == 2 && cuts[1].column < cuts[0].column)
                std::swap(cuts[0], cuts[1]);
            if (n == 2 && cuts[0].clean && cuts[1].clean && cuts[0].column == cuts[1].column)
                n = 0; // in and out again between the same two columns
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
        bool known = false; // whether run says what column x is
        for (int i = 0; i <= n; ++i) {
            const Cut* cut = i < n ? &cuts[i] : nullptr;
            if (cut && cut->clean && (cut->column < x || cut->column >= x1))
                continue; // the change lies outside what is left of the row
            // The stretch before the cut is all in or all out.
            const std::int64_t stretch_end =
                !cut ? x1 + 1 : std::min<std::int64_t>(std::max(cut->clean ? cut->column + 1 : cut->column - 1, x), x1 + 1);
            if (x < stretch_end) {
                if (!known)
                    visit(x);
                x = stretch_end;
                known = true;
            }
            if (!cut)
                break;
            if (cut->clean) {
                if (run >= 0)
                    close(x - 1);
                else
                    run = x;
                continue;
            }
            for (; x <= std::min<std::int64_t>(cut->column + 1, x1); ++x)
                visit(x);
            known = false;
        }
        close(x1);
    });
    return changed.rect();
}

} // namespace bgi
