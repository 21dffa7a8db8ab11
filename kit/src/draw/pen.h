// Outlines in the line style: the pixels of one drawing call's lines and
// curves, in the drawing colour or XORed into the picture, each pixel once.
// Not for: fills (fill.h) or locking; the caller holds the canvas lock.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "draw/image.h"
#include "draw/line_walk.h"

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
    Stroke(Image& image, Rect clip, const Pen& pen)
        : image_(image), clip_(clip.intersect(image.bounds())), pen_(pen),
          plain_(pen.pattern == 0xFFFF && pen.thickness == 1 && !pen.xor_mode)
    {
    }

    // A line in the pen's pattern and thickness; a thick line is three lines
    // side by side across its major axis.
    void line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
    {
        if (!plain_)
            return styled_line(x1, y1, x2, y2);
        // A line whose box misses the clip draws nothing: no walk to set up.
        if (std::max(x1, x2) < clip_.left || std::min(x1, x2) >= clip_.right || std::max(y1, y2) < clip_.top ||
            std::min(y1, y2) >= clip_.bottom)
            return;
        if (y1 == y2 || x1 == x2)
            return run(x1, y1, x2, y2);
        const Rect r = image_.draw_line(x1, y1, x2, y2, pen_.colour, clip_);
        if (!r.empty())
            grow(r.left, r.top, r.right - 1, r.bottom - 1);
    }
    // One pixel of a curve: solid, a plus sign of five when thick.
    void dot(std::int64_t x, std::int64_t y);

    // The clip widened by the pen's reach, for walking curves.
    Rect reach() const;

    // Whether a shape within box may be drawn with put_unchecked: the pen
    // plain (thin, not XOR) and box inside the clip. box is then counted
    // as changed.
    bool take_unchecked(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
    {
        if (pen_.xor_mode || pen_.thickness != 1 || left < clip_.left || top < clip_.top ||
            right > clip_.right || bottom > clip_.bottom || left >= right || top >= bottom)
            return false;
        grow(int(left), int(top), int(right) - 1, int(bottom) - 1);
        return true;
    }
    void put_unchecked(std::int64_t x, std::int64_t y) { image_.row(int(y))[x] = pen_.colour; }
    // put_unchecked as plain values, which a rasteriser keeps in registers:
    // through the stroke, each byte stored may alias its fields, so they
    // are read again after every pixel.
    struct Plot {
        std::uint8_t* pixels;
        std::ptrdiff_t stride;
        std::uint8_t colour;
        void operator()(std::int64_t x, std::int64_t y) const { pixels[y * stride + x] = colour; }
    };
    Plot plot_unchecked() { return {image_.row(0), image_.width(), pen_.colour}; }

    // Writes the XOR pixels and returns the rectangle changed.
    Rect finish()
    {
        if (xor_bits_.empty() && xor_at_.empty()) {
            const Rect r = min_x_ <= max_x_ ? Rect{min_x_, min_y_, max_x_ + 1, max_y_ + 1} : Rect{};
            min_x_ = min_y_ = INT_MAX;
            max_x_ = max_y_ = INT_MIN;
            return r;
        }
        return finish_all();
    }

private:
    // The pixels from column l to r and row t to b, inclusive, changed.
    void grow(int l, int t, int r, int b)
    {
        min_x_ = std::min(min_x_, l), max_x_ = std::max(max_x_, r);
        min_y_ = std::min(min_y_, t), max_y_ = std::max(max_y_, b);
    }
    // A solid level or upright line, as one run of stores.
    void run(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
    {
        const std::int64_t l = std::max<std::int64_t>(std::min(x1, x2), clip_.left);
        const std::int64_t r = std::min<std::int64_t>(std::max(x1, x2), clip_.right - 1);
        const std::int64_t t = std::max<std::int64_t>(std::min(y1, y2), clip_.top);
        const std::int64_t b = std::min<std::int64_t>(std::max(y1, y2), clip_.bottom - 1);
        if (l > r || t > b)
            return;
        std::uint8_t* const at = image_.row(int(t)) + l;
        if (t == b)
            store_run(at, static_cast<std::size_t>(r - l + 1), pen_.colour);
        else
            store_column(at, image_.width(), static_cast<std::size_t>(b - t + 1), pen_.colour);
        grow(int(l), int(t), int(r), int(b));
    }

    void styled_line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);
    Rect finish_all();

    void put(std::int64_t x, std::int64_t y)
    {
        if (x < clip_.left || x >= clip_.right || y < clip_.top || y >= clip_.bottom)
            return;
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        min_x_ = std::min(min_x_, ix), max_x_ = std::max(max_x_, ix);
        min_y_ = std::min(min_y_, iy), max_y_ = std::max(max_y_, iy);
        if (pen_.xor_mode)
            mark_xor(static_cast<std::size_t>(iy) * static_cast<std::size_t>(image_.width()) +
                     static_cast<std::size_t>(ix));
        else
            image_.row(iy)[ix] = pen_.colour;
    }

    // A list of the pixels while it is smaller than a bit for each pixel of
    // the picture, then those bits: an outline's memory is bounded by the
    // picture, however many pixels it draws.
    void mark_xor(std::size_t i)
    {
        if (!xor_bits_.empty()) {
            xor_bits_[i / 64] |= std::uint64_t{1} << (i % 64);
            return;
        }
        xor_at_.push_back(static_cast<std::uint32_t>(i));
        if (xor_at_.size() * 32 > image_.pixels().size())
            to_bits();
    }
    void to_bits();

    Image& image_;
    Rect clip_;
    Pen pen_;
    bool plain_; // solid, thin, not XOR: lines drawn whole, as runs or by the picture
    int min_x_ = INT_MAX, min_y_ = INT_MAX; // of the pixels changed so far
    int max_x_ = INT_MIN, max_y_ = INT_MIN;
    std::vector<std::uint32_t> xor_at_; // pixel indexes, XOR mode only
    std::vector<std::uint64_t> xor_bits_; // a bit a pixel, once xor_at_ grows past its size
};

} // namespace bgi
