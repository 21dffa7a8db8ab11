// Ellipses, circles and their arcs and sectors on the picture. An outline
// pixel is the one nearest the curve in its column, where the curve is
// flatter than 45 degrees, or in its row, where it is steeper: within half
// a pixel of the curve, gap-free, and symmetric about both axes. Only the
// columns and rows inside the clip are walked, so any radius is cheap.
// Angles are degrees counter-clockwise from 3 o'clock, on the ellipse's
// own parameter (on a circle, the plain angle).
// Not for: locking; the caller holds the canvas lock.
#pragma once

#include <cstdint>

#include "fill.h"
#include "pen.h"

namespace bgi {

struct Ellipse {
    std::int64_t cx, cy;
    std::int64_t rx, ry; // >= 0; 0 makes a line or a point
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
    bool contains(const Ellipse& e, std::int64_t dx, std::int64_t dy) const;
    // Where row dy (not 0) of e crosses the rays: dx of each crossing,
    // into dx; returns how many (0 to 2).
    int crossings(const Ellipse& e, std::int64_t dy, double (&dx)[2]) const;
    // What the sector of e can reach, one pixel to spare on each side.
    Rect reach(const Ellipse& e) const;

private:
    double start_x_, start_y_, end_x_, end_y_; // the rays' directions, y up
    double span_;
    bool whole_;
    int start_, end_; // in degrees, start in [0, 360)
};

struct ArcEnds {
    std::int64_t xstart, ystart, xend, yend;
};

// The pixels where an arc from start to end begins and ends.
ArcEnds arc_ends(const Ellipse& e, int start, int end);

void ellipse_outline(const Ellipse& e, Stroke& stroke);

// The outline's pixels within the sweep, and both end pixels.
void arc_outline(const Ellipse& e, int start, int end, Stroke& stroke);

// The pixels whose centres are inside the ellipse (and within the sweep).
Rect fill_ellipse(Image& image, Rect clip, const Ellipse& e, const FillStyle& style);
Rect fill_sector(Image& image, Rect clip, const Ellipse& e, int start, int end, const FillStyle& style);

} // namespace bgi
