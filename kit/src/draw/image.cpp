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
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

Rect Image::fill(Rect r, std::uint8_t colour)
{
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

} // namespace bgi
