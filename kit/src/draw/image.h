// The off-screen picture: a grid of BGI colour numbers, with its pixels,
// solid fills and one-pixel lines. The other rasterisers (pen.h, curves.h,
// fill.h, blocks.h) draw into it the same way: every operation clips to the
// image (a pixel outside it is a no-op) and returns the rectangle it may
// have changed. Not for: locking, windows or files; the callers bring those.
#pragma once

#include <cstdint>
#include <vector>

#include "draw/rect.h"

namespace bgi {

class Image {
public:
    // Cleared to colour 0 (BLACK).
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Rect bounds() const { return {0, 0, width_, height_}; }

    // Colour number at (x, y); the caller keeps (x, y) inside the image.
    std::uint8_t at(int x, int y) const { return pixels_[index(x, y)]; }
    const std::uint8_t* row(int y) const { return pixels_.data() + index(0, y); }
    // For rasterisers that clip a whole run first; the caller keeps y inside.
    std::uint8_t* row(int y) { return pixels_.data() + index(0, y); }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    bool contains(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }

    Rect put_pixel(int x, int y, std::uint8_t colour)
    {
        if (!contains(x, y))
            return {};
        return put_pixel_inside(x, y, colour);
    }
    // For a pixel known to be inside, as a clip within the image makes it.
    Rect put_pixel_inside(int x, int y, std::uint8_t colour)
    {
        pixels_[index(x, y)] = colour;
        return {x, y, x + 1, y + 1};
    }

    // Colours the half-open rectangle r; whatever lies outside the image is left out.
    Rect fill(Rect r, std::uint8_t colour);

    // A solid line one pixel wide covering both end points. The pixels depend
    // only on the pair of end points, not on which comes first, so drawing the
    // same line again in another colour covers exactly the same pixels.
    // Any int coordinates are accepted; only the visible part is walked.
    Rect draw_line(int x1, int y1, int x2, int y2, std::uint8_t colour);
    // The same line, leaving out what falls outside clip.
    Rect draw_line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                   std::uint8_t colour, Rect clip);

    // Copies rows and columns of src's rectangle r into this image at the same place.
    void copy_from(const Image& src, Rect r);
    // Rectangle r of src, each pixel a zoom x zoom block, into this image
    // (zoom times src's size) at r's place times zoom.
    void enlarge_from(const Image& src, Rect r, int zoom);

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

// The picture with each pixel a zoom x zoom block (itself at zoom 1).
Image enlarged(const Image& picture, int zoom);

} // namespace bgi
