#include "window/scaler.h"

#include <algorithm>
#include <cmath>

namespace bgi {

namespace {

// a and b mixed, w 256ths of b: per channel, in two lanes.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, int w)
{
    const auto wb = static_cast<std::uint32_t>(w), wa = 256 - wb;
    const std::uint32_t rb = (((a & 0xFF00FF) * wa + (b & 0xFF00FF) * wb) >> 8) & 0xFF00FF;
    const std::uint32_t g = (((a & 0x00FF00) * wa + (b & 0x00FF00) * wb) >> 8) & 0x00FF00;
    return rb | g;
}

} // namespace

std::vector<Scaler::Tap> Scaler::taps(int picture, int shown)
{
    const double s = double(shown) / picture;
    // The whole factor: the one below the scale, raised where a window
    // pixel's centre may lie further than the smoothed band allows from a
    // picture pixel's (k >= s / (s - 1)).
    double k = std::floor(s);
    if (s > 1.0 + 1e-9)
        k = std::max(k, std::ceil(s / (s - 1.0) - 1e-9));
    else
        k = 1e9; // no larger: each window pixel is its picture pixel
    const double band = 0.5 - 0.5 / k; // of each pixel, from its centre, kept whole
    std::vector<Tap> out(static_cast<std::size_t>(shown));
    for (int x = 0; x < shown; ++x) {
        const double texel = (x + 0.5) / s;
        const double whole = std::floor(texel);
        const double from_centre = texel - whole - 0.5;
        const double at = whole + (from_centre - std::clamp(from_centre, -band, band)) * k + 0.5 - 0.5;
        int i = static_cast<int>(std::floor(at));
        int w = static_cast<int>(std::lround((at - i) * 256));
        if (w == 256)
            ++i, w = 0;
        if (i < 0)
            i = 0, w = 0;
        if (i >= picture - 1)
            i = picture - 1, w = 0;
        out[static_cast<std::size_t>(x)] = {i, w};
    }
    return out;
}

void Scaler::lay_out(const Presentation& view)
{
    view_ = view;
    if (view.whole()) {
        columns_.clear();
        rows_.clear();
        return;
    }
    columns_ = taps(view.picture_w, view.shown_w);
    rows_ = taps(view.picture_h, view.shown_h);
    upper_.assign(columns_.size(), 0);
    lower_.assign(columns_.size(), 0);
}

Rect Scaler::draw(const Image& picture, const MappedColours& colours, const Rect& r, WindowPixels& out)
{
    if (view_.whole())
        return draw_blocks(picture, colours, r, out);
    // The window columns and rows whose samples touch r, within the window.
    const auto first = [](const std::vector<Tap>& t, int i) {
        return static_cast<int>(std::partition_point(t.begin(), t.end(), [i](const Tap& s) { return s.i < i; }) -
                                t.begin());
    };
    const int x0 = std::max(first(columns_, r.left - 1), -view_.offset_x);
    const int x1 = std::min(first(columns_, r.right), out.width - view_.offset_x);
    const int y0 = std::max(first(rows_, r.top - 1), -view_.offset_y);
    const int y1 = std::min(first(rows_, r.bottom), out.height - view_.offset_y);
    if (x0 >= x1 || y0 >= y1)
        return {};
    // One picture row smoothed across, kept while the window rows use it.
    const auto across = [&](int row, std::vector<std::uint32_t>& line) {
        const std::uint8_t* src = picture.row(row);
        for (int x = x0; x < x1; ++x) {
            const Tap& t = columns_[static_cast<std::size_t>(x)];
            const std::uint32_t a = colours[src[t.i]];
            line[static_cast<std::size_t>(x)] = t.w ? mix(a, colours[src[t.i + 1]], t.w) : a;
        }
    };
    int upper_row = -1, lower_row = -1;
    for (int y = y0; y < y1; ++y) {
        const Tap& t = rows_[static_cast<std::size_t>(y)];
        if (upper_row != t.i) {
            if (lower_row == t.i) {
                std::swap(upper_, lower_);
                std::swap(upper_row, lower_row);
            } else {
                across(t.i, upper_);
                upper_row = t.i;
            }
        }
        std::uint32_t* dst = out.row(view_.offset_y + y) + view_.offset_x;
        if (!t.w) {
            std::copy(upper_.begin() + x0, upper_.begin() + x1, dst + x0);
            continue;
        }
        if (lower_row != t.i + 1) {
            across(t.i + 1, lower_);
            lower_row = t.i + 1;
        }
        for (int x = x0; x < x1; ++x)
            dst[x] = mix(upper_[static_cast<std::size_t>(x)], lower_[static_cast<std::size_t>(x)], t.w);
    }
    return {view_.offset_x + x0, view_.offset_y + y0, view_.offset_x + x1, view_.offset_y + y1};
}

// Each pixel of r a zoom x zoom block at the picture's offset.
Rect Scaler::draw_blocks(const Image& picture, const MappedColours& colours, const Rect& r, WindowPixels& out) const
{
    const int z = view_.whole_zoom();
    const Rect clip = r.intersect(picture.bounds())
                          .intersect({(-view_.offset_x + z - 1) / z, (-view_.offset_y + z - 1) / z,
                                      (out.width - view_.offset_x) / z, (out.height - view_.offset_y) / z});
    if (clip.empty())
        return {};
    for (int y = clip.top; y < clip.bottom; ++y) {
        const std::uint8_t* src = picture.row(y);
        std::uint32_t* first = out.row(view_.offset_y + y * z) + view_.offset_x;
        for (int x = clip.left; x < clip.right; ++x)
            std::fill_n(first + x * z, z, colours[src[x]]);
        for (int dy = 1; dy < z; ++dy)
            std::copy(first + clip.left * z, first + clip.right * z,
                      out.row(view_.offset_y + y * z + dy) + view_.offset_x + clip.left * z);
    }
    return {view_.offset_x + clip.left * z, view_.offset_y + clip.top * z, view_.offset_x + clip.right * z,
            view_.offset_y + clip.bottom * z};
}

} // namespace bgi
