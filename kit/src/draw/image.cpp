// Pixel and rectangle fills of the off-screen picture; lines are in line.cpp.
#include "draw/image.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace bgi {

Image::Image(int width, int height)
    : width_(width), height_(height)
{
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("image size must be positive");
    // Both sides are widened before multiplying, so the product is not limited to int's range.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

Rect Image::fill(Rect r, std::uint8_t colour)
{
    // Clipping must come before index(), whose cast to size_t would turn a negative coordinate
    // into a huge offset.
    r = r.intersect(bounds());
    for (int y = r.top; y < r.bottom; ++y)
        std::memset(pixels_.data() + index(r.left, y), colour,
                    static_cast<std::size_t>(r.width()));
    return r;
}

void Image::copy_from(const Image& src, Rect r)
{
    r = r.intersect(bounds()).intersect(src.bounds());
    for (int y = r.top; y < r.bottom; ++y)
        std::memcpy(pixels_.data() + index(r.left, y), src.row(y) + r.left,
                    static_cast<std::size_t>(r.width()));
}

void Image::enlarge_from(const Image& src, Rect r, int zoom)
{
    // Only source pixels whose whole block fits are kept: a width of 7 at zoom 2 takes source
    // columns 0 to 2. zoom must not be zero.
    r = r.intersect(src.bounds()).intersect({0, 0, width_ / zoom, height_ / zoom});
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint8_t* from = src.row(y);
        std::uint8_t* first = row(y * zoom);
        for (int x = r.left; x < r.right; ++x)
            std::fill_n(first + x * zoom, zoom, from[x]);
        // The block's first row is complete by now, so the other zoom - 1 rows copy it.
        for (int dy = 1; dy < zoom; ++dy)
            std::copy(first + r.left * zoom, first + r.right * zoom, row(y * zoom + dy) + r.left * zoom);
    }
}

Image enlarged(const Image& picture, int zoom)
{
    // Zero and negative zooms also give a plain copy, which keeps them out of enlarge_from()'s
    // division.
    if (zoom <= 1)
        return picture;
    Image out(picture.width() * zoom, picture.height() * zoom);
    out.enlarge_from(picture, picture.bounds(), zoom);
    return out;
}

} // namespace bgi
