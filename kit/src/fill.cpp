/*
 * Fills areas of the picture with an eight-by-eight pattern, one horizontal run at a time. The
 * rectangle, flood and polygon fills each work out which columns of a row belong to the shape,
 * clip them, and pass them to fill_span as a half-open run. They return the rectangle they
 * changed, empty when nothing was drawn. Nothing is kept between calls.
 */
#include "fill.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bgi {

Tile pattern_tile(int pattern)
{
    static constexpr std::array<Tile, 12> tiles{{
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // EMPTY_FILL
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, // SOLID_FILL
        {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}, // LINE_FILL
        {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // LTSLASH_FILL
        {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70}, // SLASH_FILL
        {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1}, // BKSLASH_FILL
        {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B}, // LTBKSLASH_FILL
        {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}, // HATCH_FILL
        {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // XHATCH_FILL
        {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33}, // INTERLEAVE_FILL
        {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00}, // WIDE_DOT_FILL
        {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}, // CLOSE_DOT_FILL
    }};
    return tiles[static_cast<std::size_t>(std::clamp(pattern, 0, 11))];
}

// Does no clipping, so the callers must keep the row and columns inside the picture. The tile is
// indexed by picture coordinates, not by the shape's corner, so neighbouring spans and separate
// fills line up. Pixels whose bit is clear are painted in the background colour, not skipped.
void fill_span(Image& image, int y, int x0, int x1, const FillStyle& style)
{
    if (x0 >= x1)
        return;
    std::uint8_t* row = image.row(y);
    const std::uint8_t bits = style.tile[static_cast<std::size_t>(y & 7)];
    if (bits == 0xFF || bits == 0x00) {
        std::memset(row + x0, bits ? style.colour : style.background, static_cast<std::size_t>(x1 - x0));
        return;
    }
    std::uint8_t eight[8];
    // The highest bit belongs to columns divisible by eight: 0xCC (11001100) gives colour in
    // columns 0, 1, 4 and 5, background in 2, 3, 6 and 7.
    for (int i = 0; i < 8; ++i)
        eight[i] = bits & (0x80 >> i) ? style.colour : style.background;
    for (int x = x0; x < x1; ++x)
        row[x] = eight[x & 7];
}

Rect fill_rect(Image& image, Rect r, Rect clip, const FillStyle& style)
{
    r = r.intersect(clip).intersect(image.bounds());
    for (int y = r.top; y < r.bottom; ++y)
        fill_span(image, y, r.left, r.right, style);
    return r;
}

// Spreads up, down, left and right, but not diagonally, until it meets the border colour or the
// clip. Each seed that is still open grows into the widest run of its row, which then seeds the
// rows next to it.
Rect flood_fill(Image& image, Rect clip, int x, int y, std::uint8_t border, const FillStyle& style)
{
    clip = clip.intersect(image.bounds());
    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom || image.at(x, y) == border)
        return {};
    const int w = clip.width();
    // Which pixels the fill has taken, so that its own colours are never read back.
    std::vector<std::uint8_t> taken(static_cast<std::size_t>(w) * static_cast<std::size_t>(clip.height()));
    const auto is_taken = [&](int px, int py) -> std::uint8_t& {
        return taken[static_cast<std::size_t>(py - clip.top) * static_cast<std::size_t>(w) +
                     static_cast<std::size_t>(px - clip.left)];
    };
    // Neither lookup checks its bounds, so px and py must be tested against the clip first.
    const auto open = [&](int px, int py) { return !is_taken(px, py) && image.at(px, py) != border; };

    Rect changed;
    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        auto [sx, sy] = seeds.back();
        seeds.pop_back();
        // Two runs can seed the same stretch, so an earlier seed may have taken this pixel since
        // it was pushed.
        if (!open(sx, sy))
            continue;
        int l = sx, r = sx;
        while (l > clip.left && open(l - 1, sy))
            --l;
        while (r + 1 < clip.right && open(r + 1, sy))
            ++r;
        std::memset(&is_taken(l, sy), 1, static_cast<std::size_t>(r - l + 1));
        // Seeds for the rows above and below: one per run of open pixels.
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < clip.top || ny >= clip.bottom)
                continue;
            // With a run over columns 2 to 9 and a border pixel at column 5 of the next row, this
            // pushes 2 and 6. Open pixels beyond l or r need no seed, as the run widens both ways
            // when its seed is popped.
            for (int px = l; px <= r; ++px) {
                if (open(px, ny)) {
                    seeds.emplace_back(px, ny);
                    while (px + 1 <= r && open(px + 1, ny))
                        ++px;
                }
            }
        }
        fill_span(image, sy, l, r + 1, style);
        changed.unite({l, sy, r + 1, sy + 1});
    }
    return changed;
}

Rect fill_polygon(Image& image, Rect clip, const std::vector<Point>& points, const FillStyle& style)
{
    clip = clip.intersect(image.bounds());
    if (points.size() < 3 || clip.empty())
        return {};
    std::int64_t lo = points[0].second, hi = lo;
    for (const Point& p : points)
        lo = std::min(lo, p.second), hi = std::max(hi, p.second);
    const int top = static_cast<int>(std::max<std::int64_t>(lo, clip.top));
    const int bottom = static_cast<int>(std::min<std::int64_t>(hi, clip.bottom - 1));
    Rect changed;
    std::vector<double> xs;
    for (int y = top; y <= bottom; ++y) {
        // Where the outline crosses this row. The edges form a closed ring, so the number of
        // crossings is even. An edge from (0, 0) to (10, 4) crosses row 1 at 0 + 1 * 10 / 4 = 2.5.
        xs.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            // Each edge counts its upper end and not its lower one, so a
            // vertex between two edges is crossed once.
            if ((a.second <= y) == (b.second <= y))
                continue;
            xs.push_back(double(a.first) + double(y - a.second) * double(b.first - a.first) /
                                               double(b.second - a.second));
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings pair up as entry and exit: 2, 5, 8, 12 fills 2 to 5 and 8 to 12, so a
        // part enclosed twice stays unfilled.
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Rounds inwards, so crossings at 2.5 and 7.5 fill columns 3 to 7. Clipping is done in
            // double, before the conversion to int, because a crossing may lie outside int's
            // range.
            const double from = std::max(std::ceil(xs[i]), double(clip.left));
            const double to = std::min(std::floor(xs[i + 1]), double(clip.right - 1));
            if (from > to)
                continue;
            fill_span(image, y, int(from), int(to) + 1, style);
            changed.unite({int(from), y, int(to) + 1, y + 1});
        }
    }
    return changed;
}

} // namespace bgi
