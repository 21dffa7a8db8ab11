// Ellipses, circles and their arcs and sectors on the picture. An outline
// pixel is the one nearest the curve in its column, where the curve is
// flatter than 45 degrees, or in its row, where it is steeper: within half
// a pixel of the curve, gap-free, and symmetric about both axes. Only the
// columns and rows inside the clip are walked, so any radius is cheap.
// Angles are degrees counter-clockwise from 3 o'clock, on the ellipse's
// own parameter (on a circle, the plain angle).
// Not for: locking; the caller holds the canvas lock.
#pragma once

#include <cmath>
#include <cstdint>

#include "draw/fill.h"
#include "draw/pen.h"

namespace bgi {

struct Ellipse {
    std::int64_t cx, cy;
    std::int64_t rx, ry; // >= 0; 0 makes a line or a point
};

struct ArcEnds {
    std::int64_t xstart, ystart, xend, yend;
};

// The points of a ray from the centre that a shape takes, as shares of
// the way to the curve: the inside is 0 to 1, the outline a band around 1.
struct Band {
    double near = 0, far = 1;
};

// The angles start to end, counter-clockwise; end below start wraps past
// 360, and a span of 360 or more is the whole curve. A point is in the
// sweep when its angle on the ellipse's parameter lies between the two
// rays, the rays included (to a billionth of a degree); the centre is in
// every sweep. Tested by the signs of cross products, without angles.
class Sweep {
public:
    Sweep(int start, int end);
    bool whole() const { return whole_; }
    bool beyond_half_turn() const { return span_ > 180; }
    bool contains(const Ellipse& e, std::int64_t dx, std::int64_t dy) const;

    // The three tests contains combines, each a half-plane of the point's
    // direction (the tolerance included): counter-clockwise of the start,
    // clockwise of the end, and (within a half turn) towards the middle of
    // the sweep or (beyond one) of the wedge it leaves out. Along any
    // quarter's points in the order of their angle, each changes at most once.
    struct Sides {
        bool after_start, before_end, middle;
    };
    Sides sides(const Ellipse& e, std::int64_t dx, std::int64_t dy) const;
    // Where row dy (not 0) of an ellipse with rx / ry = scale crosses the
    // rays: dx of each crossing, into dx; returns how many (0 to 2).
    int crossings(double scale, std::int64_t dy, double (&dx)[2]) const;
    // What the sweep's points within the band can reach, one pixel to spare
    // on each side.
    Rect reach(const Ellipse& e, Band band = {}) const;
    // What the rest of e (outside the sweep) can reach, likewise: a point
    // of the band outside it is in the sweep without a test. Everything
    // on a flat ellipse, whose points have no angle of their own.
    Rect gap(const Ellipse& e, Band band = {}) const;
    // The pixels where the sweep's arc of e begins and ends.
    ArcEnds ends(const Ellipse& e) const;

private:
    double start_x_, start_y_, end_x_, end_y_; // the rays' directions, y up
    double start_run_, end_run_;               // each ray's x over its y
    double span_;
    bool whole_;
    int start_, end_; // in degrees, start in [0, 360)
    int first_, last_; // the angles as given, for the arc's ends

    Sweep() = default;
    Sweep rest() const; // the wedge the sweep leaves out, within a half turn
};

// Inline, always: rasterisers call them per pixel or per row.
#if defined(__GNUC__)
#define BGI_ALWAYS_INLINE [[gnu::always_inline]] inline
#else
#define BGI_ALWAYS_INLINE inline
#endif

BGI_ALWAYS_INLINE Sweep::Sides Sweep::sides(const Ellipse& e, std::int64_t dx, std::int64_t dy) const
{
    // The point on the parameter's circle, scaled by rx ry: y up.
    const double ux = double(dx) * double(e.ry ? e.ry : 1), uy = -double(dy) * double(e.rx ? e.rx : 1);
    // sin of a billionth of a degree: a point that far past a ray is on it.
    const double tolerance = 1.75e-11 * (std::abs(ux) + std::abs(uy));
    const double after_start = start_x_ * uy - start_y_ * ux; // > 0: counter-clockwise of the start
    const double before_end = ux * end_y_ - uy * end_x_;      // > 0: clockwise of the end
    const double towards = ux * (start_x_ + end_x_) + uy * (start_y_ + end_y_);
    return {after_start >= -tolerance, before_end >= -tolerance,
            span_ <= 180 ? towards >= -tolerance : towards > 0};
}

BGI_ALWAYS_INLINE bool Sweep::contains(const Ellipse& e, std::int64_t dx, std::int64_t dy) const
{
    if (whole_ || (dx == 0 && dy == 0))
        return true;
    const Sides s = sides(e, dx, dy);
    if (span_ <= 180)
        return s.after_start && s.before_end && s.middle;
    // Past a half turn: all but the wedge from the end round to the start.
    return !(!s.after_start && !s.before_end && s.middle);
}

inline int Sweep::crossings(double scale, std::int64_t dy, double (&dx)[2]) const
{
    int n = 0;
    const double rise = -double(dy); // the row above the centre rises
    if (start_y_ != 0 && (start_y_ > 0) == (rise > 0))
        dx[n++] = rise * scale * start_run_;
    if (end_y_ != 0 && (end_y_ > 0) == (rise > 0))
        dx[n++] = rise * scale * end_run_;
    return n;
}


// The pixels where an arc from start to end begins and ends.
ArcEnds arc_ends(const Ellipse& e, int start, int end);

void ellipse_outline(const Ellipse& e, Stroke& stroke);

// The outline's pixels within the sweep, and both end pixels.
void arc_outline(const Ellipse& e, const Sweep& sweep, Stroke& stroke);
void arc_outline(const Ellipse& e, int start, int end, Stroke& stroke);

// The pixels whose centres are inside the ellipse (and within the sweep).
Rect fill_ellipse(Image& image, Rect clip, const Ellipse& e, const FillStyle& style);
Rect fill_sector(Image& image, Rect clip, const Ellipse& e, const Sweep& sweep, const FillStyle& style);
Rect fill_sector(Image& image, Rect clip, const Ellipse& e, int start, int end, const FillStyle& style);

} // namespace bgi
