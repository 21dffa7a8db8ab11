// Outlines in the line style: the pixels of one drawing call's lines and
// curves, in the drawing colour or XORed into the picture, each pixel once.
// Not for: fills (fill.h) or locking; the caller holds the canvas lock.
#pragma once

#include <cstdint>
#include <vector>

#include "image.h"

namespace bgi {

struct Pen {
    std::uint8_t colour = 15;
    bool xor_mode = false;          // XOR the colour numbers: drawing twice restores
    std::uint16_t pattern = 0xFFFF; // lines only: bit 15 for the first pixel from the first end
    int thickness = 1;              // 1, or 3 for thick lines and curves
};

// One call's outline. Pixels outside clip are left out. In XOR mode a pixel
// that two parts of the outline share (a rectangle's corners, a circle's
// octant ends) is changed once.
class Stroke {
public:
    Stroke(Image& image, Rect clip, const Pen& pen);

    // A line in the pen's pattern and thickness; a thick line is three lines
    // side by side across its major axis.
    void line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    // One pixel of a curve: solid, a plus sign of five when thick.
    void dot(std::int64_t x, std::int64_t y);

    // The clip widened by the pen's reach, for walking curves.
    Rect reach() const;

    // Writes the XOR pixels and returns the rectangle changed.
    Rect finish();

private:
    void put(std::int64_t x, std::int64_t y);

    Image& image_;
    Rect clip_;
    Pen pen_;
    Rect changed_;
    std::vector<std::uint32_t> xor_at_; // pixel indexes, XOR mode only
};

} // namespace bgi
