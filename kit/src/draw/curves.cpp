#include "draw/curves.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <type_traits>

#include "draw/line_walk.h"
#include "draw/rounding.h"

namespace bgi {

namespace {

using wide = wide_int;

// The integer k >= 0 nearest sqrt(p / q) (halves go down): the largest k
// with k == 0 or (k - 1/2)^2 < p / q. Int holds 4 p and (2k + 1)^2 q: 64
// bits for radii below 2^15, wide ones across the int range.
template <class Int>
std::int64_t nearest_root(Int p, Int q)
{
    using Real = std::conditional_t<std::is_same_v<Int, wide>, long double, double>;
    auto k = static_cast<std::int64_t>(std::sqrt(static_cast<Real>(p) / static_cast<Real>(q)) + Real(0.5));
    const auto fits = [&](std::int64_t c) { return c == 0 || Int(2 * c - 1) * (2 * c - 1) * q < 4 * p; };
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
// Int holds a^4: 64 bits for radii below 2^15.
template <class Int>
std::int64_t flat_extent(std::int64_t a, std::int64_t b)
{
    using Real = std::conditional_t<std::is_same_v<Int, wide>, long double, double>;
    const Int a2 = Int(a) * a, s = a2 + Int(b) * b;
    auto c = static_cast<std::int64_t>(static_cast<Real>(a2) / std::sqrt(static_cast<Real>(s)));
    while (c > 0 && Int(c - 1) * (c - 1) * s >= a2 * a2)
        --c;
    while (Int(c) * c * s < a2 * a2)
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
    std::int64_t k = nearest_root<Int>((a2 - Int(from) * from) * b2, a2);
    for (std::int64_t d = from; d <= to; ++d) {
        const Int p4 = 4 * (a2 - Int(d) * d) * b2;
        for (int steps = 0; k > 0 && !(Int(2 * k - 1) * Int(2 * k - 1) * a2 < p4); --k)
            if (++steps > most_steps) {
                k = nearest_root<Int>((a2 - Int(d) * d) * b2, a2);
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
    return {std::max(s.from, static_cast<std::int64_t>(floor_of(d_from)) - 1),
            std::min(s.to, static_cast<std::int64_t>(ceil_of(d_to)) + 1)};
}

// Calls dot(x, y) for each outline pixel whose column or row the walk
// reaches inside `within`.
template <class Dot>
void walk_outline(const Ellipse& shape, const Rect& within, Dot&& dot)
{
    const Ellipse e = shape; // a copy no pixel stored can alias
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
    const auto walk = [&]<class Int>() {
        const Span cols =
                shown(distances(e.cx, flat_extent<Int>(e.rx, e.ry), left, right), e.rx, e.ry, e.cy, top, bottom);
        const Span rows =
                shown(distances(e.cy, flat_extent<Int>(e.ry, e.rx), top, bottom), e.ry, e.rx, e.cx, left, right);
        walk_quarter<Int>(e.rx, e.ry, cols.from, cols.to, column);
        walk_quarter<Int>(e.ry, e.rx, rows.from, rows.to, row);
    };
    if (std::max(e.rx, e.ry) < (1 << 15))
        walk.template operator()<std::int64_t>();
    else
        walk.template operator()<wide>();
}

// Where a test of the sweep is true along a run of points in the order of
// their angle: it changes at most once, so it holds on [lo, hi) with lo
// == 0 or hi == n, found by a binary search for the change.
struct Run {
    std::size_t lo, hi;
};

template <class Test>
Run true_run(std::size_t n, bool first, bool last, Test&& test)
{
    if (first == last)
        return first ? Run{0, n} : Run{n, n};
    std::size_t lo = 0, hi = n - 1; // test(lo) == first, test(hi) == last
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        (test(mid) == first ? lo : hi) = mid;
    }
    return first ? Run{0, hi} : Run{hi, n};
}

Run outside(Run r, std::size_t n)
{
    if (r.lo == r.hi)
        return {0, n};
    return r.lo == 0 ? Run{r.hi, n} : Run{0, r.lo};
}

Run meet(Run a, Run b)
{
    return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)};
}

// The outline pixels of a true ellipse (both radii above 0) that lie in
// `within` and in the sweep, as walk_outline and a test of each would find
// them. Each walk (columns, rows) hands on its points in four quarters;
// along a quarter the angle only turns one way, so each of the sweep's
// three tests changes at most once, and the pixels in the sweep are one
// run of it, or all but one: a few tests per quarter instead of one a pixel.
template <class Int, class Put>
void walk_arc(const Ellipse& shape, const Rect& within, const Sweep& sweep, Put&& put)
{
    const Ellipse e = shape; // a copy no pixel stored can alias
    const std::int64_t left = within.left, right = within.right - 1;
    const std::int64_t top = within.top, bottom = within.bottom - 1;
    constexpr std::size_t chunk = 256;
    std::int64_t ks[chunk];
    const auto walk = [&](bool columns) {
        const std::int64_t a = columns ? e.rx : e.ry, b = columns ? e.ry : e.rx;
        const Span range = columns ? shown(distances(e.cx, flat_extent<Int>(a, b), left, right), a, b, e.cy, top, bottom)
                                   : shown(distances(e.cy, flat_extent<Int>(a, b), top, bottom), a, b, e.cx, left, right);
        for (std::int64_t from = range.from; from <= range.to; from += std::int64_t{chunk}) {
            const std::int64_t to = std::min(range.to, from + std::int64_t{chunk} - 1);
            std::size_t n = 0;
            walk_quarter<Int>(a, b, from, to, [&](std::int64_t, std::int64_t k) { ks[n++] = k; });
            for (const int sx : {1, -1})
                for (const int sy : {1, -1}) {
                    // The quarter's point i, as an offset from the centre.
                    const auto dx = [&](std::size_t i) { return sx * (columns ? from + std::int64_t(i) : ks[i]); };
                    const auto dy = [&](std::size_t i) { return sy * (columns ? ks[i] : from + std::int64_t(i)); };
                    // Both coordinates only move one way: the ends bound the quarter.
                    const std::int64_t x0 = e.cx + dx(0), x1 = e.cx + dx(n - 1);
                    const std::int64_t y0 = e.cy + dy(0), y1 = e.cy + dy(n - 1);
                    if (std::max(x0, x1) < left || std::min(x0, x1) > right || std::max(y0, y1) < top ||
                        std::min(y0, y1) > bottom)
                        continue;
                    const auto sides = [&](std::size_t i) { return sweep.sides(e, dx(i), dy(i)); };
                    const Sweep::Sides first = sides(0), last = sides(n - 1);
                    const Run start = true_run(n, first.after_start, last.after_start,
                                               [&](std::size_t i) { return sides(i).after_start; });
                    const Run end = true_run(n, first.before_end, last.before_end,
                                             [&](std::size_t i) { return sides(i).before_end; });
                    const Run middle =
                            true_run(n, first.middle, last.middle, [&](std::size_t i) { return sides(i).middle; });
                    const auto emit = [&](Run r) {
                        for (std::size_t i = r.lo; i < r.hi; ++i) {
                            const std::int64_t x = e.cx + dx(i), y = e.cy + dy(i);
                            if (x >= left && x <= right && y >= top && y <= bottom)
                                put(x, y);
                        }
                    };
                    if (!sweep.beyond_half_turn()) {
                        emit(meet(meet(start, end), middle));
                    } else { // all but the wedge left out
                        const Run out = meet(meet(outside(start, n), outside(end, n)), middle);
                        if (out.lo >= out.hi) {
                            emit({0, n});
                        } else {
                            emit({0, out.lo});
                            emit({out.hi, n});
                        }
                    }
                }
        }
    };
    walk(true);
    walk(false);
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

Sweep::Sweep(int start, int end) : first_(start), last_(end)
{
    const long long span = static_cast<long long>(end) - start; // whole degrees: no fmod needed
    whole_ = span >= 360;
    start_ = static_cast<int>(((static_cast<long long>(start) % 360) + 360) % 360);
    span_ = static_cast<double>(((span % 360) + 360) % 360);
    end_ = start_ + static_cast<int>(span_);
    start_x_ = std::cos(radians(start_)), start_y_ = std::sin(radians(start_));
    end_x_ = std::cos(radians(end_)), end_y_ = std::sin(radians(end_));
    start_run_ = start_y_ != 0 ? start_x_ / start_y_ : 0;
    end_run_ = end_y_ != 0 ? end_x_ / end_y_ : 0;
}

Rect Sweep::gap(const Ellipse& e, Band band) const
{
    if (whole_)
        return {};
    if (span_ <= 180 || e.rx == 0 || e.ry == 0) // the rest is at least half the ellipse: no help
        return {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    return rest().reach(e, band);
}

Sweep Sweep::rest() const
{
    // The same rays the other way round: no angles to work out again.
    Sweep r;
    r.start_x_ = end_x_, r.start_y_ = end_y_, r.end_x_ = start_x_, r.end_y_ = start_y_;
    r.start_run_ = end_run_, r.end_run_ = start_run_;
    r.span_ = 360 - span_;
    r.whole_ = false;
    r.start_ = end_ % 360;
    r.end_ = r.start_ + (360 - (end_ - start_));
    r.first_ = r.start_, r.last_ = r.end_;
    return r;
}

Rect Sweep::reach(const Ellipse& e, Band band) const
{
    std::int64_t left = INT64_MAX, right = INT64_MIN, top = INT64_MAX, bottom = INT64_MIN;
    // Along a ray each coordinate only moves one way: the band's ends bound it.
    const auto take = [&](double c, double s) {
        for (const double t : {band.near, band.far}) {
            const auto x = e.cx + static_cast<std::int64_t>(floor_of(t * double(e.rx) * c));
            const auto y = e.cy - static_cast<std::int64_t>(floor_of(t * double(e.ry) * s));
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    };
    take(start_x_, start_y_);
    take(end_x_, end_y_);
    // The ellipse's extremes the sweep passes.
    static constexpr double axis_x[4] = {1, 0, -1, 0}, axis_y[4] = {0, 1, 0, -1};
    for (int axis = 0; axis < 4 * 90 * 2; axis += 90)
        if (axis > start_ && axis < end_)
            take(axis_x[axis / 90 % 4], axis_y[axis / 90 % 4]);
    const auto clamp = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
    };
    return {clamp(left - 2), clamp(top - 2), clamp(right + 3), clamp(bottom + 3)};
}

namespace {

// An outline pixel lies within half a pixel of the curve in its column
// (radius ry) or its row (rx). On its ray from the centre that puts it
// between sqrt(1 - (r - 1/4) / r^2) and sqrt(1 + (r + 1/4) / r^2) of the
// way to the curve, r that radius: far from 1 on a flat ellipse, where a
// ray meets the curve at a slant. A flat ellipse's pixels lie on its line.
Band outline_band(const Ellipse& e)
{
    if (e.rx == 0 || e.ry == 0)
        return {};
    double out = 0, in = 0;
    for (const double r : {double(e.rx), double(e.ry)}) {
        out = std::max(out, (r + 0.25) / (r * r));
        in = std::max(in, (r - 0.25) / (r * r));
    }
    // A little to spare for the rounding of these roots.
    return {std::sqrt(std::max(0.0, 1 - in)) * (1 - 1e-9), std::sqrt(1 + out) * (1 + 1e-9)};
}

} // namespace

ArcEnds Sweep::ends(const Ellipse& e) const
{
    // The rays' own directions where the angles are theirs (in the first turn).
    const auto at = [&](int angle, int ray, double c, double s, std::int64_t& x, std::int64_t& y) {
        if (angle != ray)
            c = std::cos(radians(angle)), s = std::sin(radians(angle));
        x = e.cx + std::llround(double(e.rx) * c);
        y = e.cy - std::llround(double(e.ry) * s);
    };
    ArcEnds out{};
    at(first_, start_, start_x_, start_y_, out.xstart, out.ystart);
    at(last_, end_, end_x_, end_y_, out.xend, out.yend);
    return out;
}

ArcEnds arc_ends(const Ellipse& e, int start, int end)
{
    return Sweep(start, end).ends(e);
}

void ellipse_outline(const Ellipse& e, Stroke& stroke)
{
    if (stroke.take_unchecked(e.cx - e.rx, e.cy - e.ry, e.cx + e.rx + 1, e.cy + e.ry + 1))
        walk_outline(e, stroke.reach(), stroke.plot_unchecked());
    else
        walk_outline(e, stroke.reach(), [&](std::int64_t x, std::int64_t y) { stroke.dot(x, y); });
}

void arc_outline(const Ellipse& e, int start, int end, Stroke& stroke)
{
    arc_outline(e, Sweep(start, end), stroke);
}

void arc_outline(const Ellipse& e, const Sweep& sweep, Stroke& stroke)
{
    if (sweep.whole())
        ellipse_outline(e, stroke);
    else {
        // The walk hands on both halves of a column or row: the cheap test first.
        const Band band = outline_band(e);
        const Rect within = stroke.reach().intersect(sweep.reach(e, band)), gap = sweep.gap(e, band);
        const auto in = [&](std::int64_t x, std::int64_t y) {
            return x >= within.left && x < within.right && y >= within.top && y < within.bottom &&
                   (x < gap.left || x >= gap.right || y < gap.top || y >= gap.bottom ||
                    sweep.contains(e, x - e.cx, y - e.cy));
        };
        const Stroke::Plot put = stroke.plot_unchecked();
        if (!stroke.take_unchecked(within.left, within.top, within.right, within.bottom))
            walk_outline(e, within, [&](std::int64_t x, std::int64_t y) {
                if (in(x, y))
                    stroke.dot(x, y);
            });
        else if (e.rx == 0 || e.ry == 0)
            walk_outline(e, within, [&](std::int64_t x, std::int64_t y) {
                if (in(x, y))
                    put(x, y);
            });
        else if (std::max(e.rx, e.ry) < (1 << 15))
            walk_arc<std::int64_t>(e, within, sweep, put);
        else
            walk_arc<wide>(e, within, sweep, put);
    }
    const ArcEnds ends = sweep.ends(e);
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
    return fill_sector(image, clip, e, Sweep(start, end), style);
}

Rect fill_sector(Image& image, Rect clip, const Ellipse& e, const Sweep& sweep, const FillStyle& style)
{
    if (sweep.whole())
        return fill_ellipse(image, clip, e, style);
    clip = clip.intersect(image.bounds()).intersect(sweep.reach(e));
    const Rect gap = sweep.gap(e);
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
        if (y < gap.top || y >= gap.bottom || x1 < gap.left || x0 >= gap.right) {
            put(y, x0, x1); // the row misses what the sweep leaves out
            return;
        }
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
                const double column = floor_of(at), margin = 1e-6 + std::abs(at) * 1e-13;
                cuts[n++] = {static_cast<std::int64_t>(column), at - column > margin && at - column < 1 - margin};
            }
            if (n == 2 && cuts[1].column < cuts[0].column)
                std::swap(cuts[0], cuts[1]);
            if (n == 2 && cuts[0].clean && cuts[1].clean && cuts[0].column == cuts[1].column)
                n = 0; // in and out again between the same two columns
        }
        if (dy != 0 && (n < 1 || cuts[0].clean) && (n < 2 || cuts[1].clean)) {
            // Every change falls well inside a column: one test, at the row's start.
            bool in = sweep.contains(e, x0 - e.cx, dy);
            std::int64_t from = x0;
            for (int i = 0; i < n; ++i) {
                const std::int64_t c = cuts[i].column;
                if (c < x0 || c >= x1)
                    continue;
                if (in)
                    put(y, from, c);
                from = c + 1, in = !in;
            }
            if (in)
                put(y, from, x1);
            return;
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
