// The line and polygon rasterisers against rules worked out here: a line
// is the midpoint rule's pixels, whatever the clip cuts off and however far
// away its ends lie; a clipped line (in any style or thickness) is the
// unclipped line cut to the clip; a polygon is the pixels whose centres an
// odd number of its edges' crossings lie at or left of, or one lies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "draw/fill.h"
#include "draw/pen.h"
#include "pixels.h"

namespace {

using testing_pixels::same_picture;
__extension__ using wide = __int128;

// floor(a / b) for b > 0.
wide floor_div(wide a, wide b)
{
    const wide q = a / b;
    return q * b > a ? q - 1 : q;
}

// The midpoint rule, one step of the major axis u at a time from the end
// with the smaller u (the upper one where u ties): the minor offset at step
// t is floor((2 t dv + du) / (2 du)). Only the steps inside clip's span of
// u are visited, so far-away ends cost nothing.
std::set<std::pair<int, int>> midpoint_line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                                            bgi::Rect clip)
{
    const bool steep = (y2 > y1 ? y2 - y1 : y1 - y2) > (x2 > x1 ? x2 - x1 : x1 - x2);
    wide u1 = steep ? y1 : x1, v1 = steep ? x1 : y1, u2 = steep ? y2 : x2, v2 = steep ? x2 : y2;
    if (u1 > u2 || (u1 == u2 && v1 > v2))
        std::swap(u1, u2), std::swap(v1, v2);
    const wide du = u2 - u1, dv = v2 >= v1 ? v2 - v1 : v1 - v2;
    const int sv = v2 >= v1 ? 1 : -1;
    const wide umin = steep ? clip.top : clip.left, umax = (steep ? clip.bottom : clip.right) - 1;
    std::set<std::pair<int, int>> out;
    for (wide u = std::max(u1, umin); u <= std::min(u2, umax); ++u) {
        const wide t = u - u1;
        const wide v = v1 + sv * (du == 0 ? 0 : floor_div(2 * t * dv + du, 2 * du));
        const wide x = steep ? v : u, y = steep ? u : v;
        if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom)
            out.insert({static_cast<int>(x), static_cast<int>(y)});
    }
    return out;
}

std::set<std::pair<int, int>> lit(const bgi::Image& im, std::uint8_t colour)
{
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (im.at(x, y) == colour)
                out.insert({x, y});
    return out;
}

struct Segment {
    std::int64_t x1, y1, x2, y2;
};

constexpr std::int64_t big = std::int64_t{1} << 31;

// Lines about a clip of columns 20 to 59 and rows 10 to 39: inside, across,
// beside it on either axis, past its corners, in and out through each side
// at a step where the midpoint lands right on the clip's edge (a major
// span a multiple of twice the minor one), and with ends far away (beyond
// 2^30, where the walk takes wider arithmetic).
const Segment segments[] = {
    {25, 15, 50, 30},     {50, 30, 25, 15},     {0, 0, 79, 49},       {79, 0, 0, 49},       {30, 0, 35, 49},
    {35, 49, 30, 0},      {0, 20, 79, 22},      {0, 25, 79, 25},      {40, 0, 40, 49},      {0, 5, 79, 9},
    {0, 40, 79, 45},      {10, 0, 19, 49},      {60, 0, 70, 49},      {0, 12, 25, 0},       {5, 15, 22, 0},
    {15, 3, 30, 12},      {55, 45, 75, 30},     {58, 45, 75, 38},     {19, 9, 60, 40},      {20, 10, 20, 10},
    {0, 2, 40, 12},       {30, 35, 70, 45},     {22, 45, 62, 35},     {25, 12, 65, 2},      {15, 12, 25, 52},
    {55, 5, 65, 45},      {65, 30, 55, -10},    {22, 48, 12, 8},      {59, 20, 70, 22},     {5, 39, 20, 44},
    {-1000, 11, 1000, 38}, {-1000, -950, 1000, 1050}, {37, -5000, 41, 5000}, {-big, 12, big, 37},
    {-big, -big + 24, big, big + 26}, {-big * 3, 25, 40, 25}, {22, -big, 58, big}, {-big, -big, 19, 40},
};

const bgi::Rect clip{20, 10, 60, 40};

TEST(Lines, ClippedAreTheMidpointRulesPixelsInsideTheClip)
{
    for (const Segment& s : segments) {
        bgi::Image im(80, 50);
        im.draw_line(s.x1, s.y1, s.x2, s.y2, 15, clip);
        EXPECT_EQ(lit(im, 15), midpoint_line(s.x1, s.y1, s.x2, s.y2, clip))
            << "(" << s.x1 << ", " << s.y1 << ") to (" << s.x2 << ", " << s.y2 << ")";
        // And through a stroke, with the rectangle it says it changed.
        bgi::Image st_im(80, 50);
        bgi::Stroke st(st_im, clip, {});
        st.line(s.x1, s.y1, s.x2, s.y2);
        const bgi::Rect changed = st.finish();
        EXPECT_TRUE(same_picture(st_im, im));
        bgi::Rect spanned;
        for (auto [x, y] : lit(im, 15))
            spanned.unite({x, y, x + 1, y + 1});
        EXPECT_EQ(changed, spanned) << "(" << s.x1 << ", " << s.y1 << ") to (" << s.x2 << ", " << s.y2 << ")";
    }
}

// The same line drawn in a picture that holds all of it, then cut to the
// clip, in each style and thickness: clipping first starts the pattern's
// steps and the thick line's sides where the whole line has them.
TEST(Lines, ClippedInAnyStyleAreTheWholeLineCutToTheClip)
{
    const bgi::Pen pens[] = {{15, false, 0xFFFF, 1}, {15, false, 0xF8F8, 1}, {15, false, 0xCCCC, 3},
                             {15, false, 0xFFFF, 3}, {15, true, 0xFC78, 1},  {15, true, 0xFFFF, 3}};
    constexpr int offset = 1100; // the whole picture holds segments[0] to [31] from here
    for (const bgi::Pen& pen : pens)
        for (std::size_t i = 0; i < 32; ++i) {
            const Segment& s = segments[i];
            bgi::Image whole(2300, 2300);
            bgi::Stroke all(whole, whole.bounds(), pen);
            all.line(s.x1 + offset, s.y1 + offset, s.x2 + offset, s.y2 + offset);
            all.finish();
            bgi::Image cut(80, 50);
            for (int y = clip.top; y < clip.bottom; ++y)
                for (int x = clip.left; x < clip.right; ++x)
                    cut.put_pixel(x, y, whole.at(x + offset, y + offset));
            bgi::Image im(80, 50);
            bgi::Stroke st(im, clip, pen);
            st.line(s.x1, s.y1, s.x2, s.y2);
            st.finish();
            EXPECT_TRUE(same_picture(im, cut)) << "segment " << i << ", pattern " << std::hex << pen.pattern
                                               << ", thickness " << pen.thickness << ", XOR " << pen.xor_mode;
        }
}

using Poly = std::vector<bgi::Point>;

// The even-odd rule at the pixel centres, in exact arithmetic: an edge
// that is not level crosses the rows from its upper end to just above its
// lower one, at x = xa + (y - ya) dx / dy; a pixel is in when an odd
// number of crossings lie at or left of its centre, or one lies on it.
bool inside(const Poly& p, std::int64_t x, std::int64_t y)
{
    bool odd = false, on = false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        bgi::Point a = p[i], b = p[(i + 1) % p.size()];
        if (a.second > b.second)
            std::swap(a, b);
        if (a.second == b.second || y < a.second || y >= b.second)
            continue;
        // crossing - x, times dy > 0
        const wide d = wide{y - a.second} * (b.first - a.first) - wide{x - a.first} * (b.second - a.second);
        odd ^= d <= 0;
        on |= d == 0;
    }
    return odd || on;
}

struct PolyCase {
    const char* name;
    Poly points;
};

Poly star_of(int n, int step, double cx, double cy, double r)
{
    Poly p;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * 3.14159265358979 * (k * step % n) / n;
        p.emplace_back(std::lround(cx + r * std::cos(a)), std::lround(cy + r * std::sin(a)));
    }
    return p;
}

Poly spikes(int n, double cx, double cy, double outer, double inner)
{
    Poly p;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * 3.14159265358979 * k / n, d = k % 2 ? inner : outer;
        p.emplace_back(std::lround(cx + d * std::cos(a)), std::lround(cy + d * std::sin(a)));
    }
    return p;
}

// n points spread at random over [x0, x1) x [y0, y1): a tangle whose rows
// each cross hundreds of edges in no order from one row to the next.
Poly tangle(int n, unsigned seed, int x0, int x1, int y0, int y1)
{
    Poly p;
    const auto next = [&seed](int from, int to) {
        seed = seed * 1103515245u + 12345u;
        return from + static_cast<int>((seed >> 16) % static_cast<unsigned>(to - from));
    };
    for (int k = 0; k < n; ++k) {
        const int x = next(x0, x1);
        p.emplace_back(x, next(y0, y1));
    }
    return p;
}

std::vector<PolyCase> polygons()
{
    return {
        {"a triangle", {{22, 12}, {57, 20}, {30, 38}}},
        {"a triangle listed the other way", {{30, 38}, {57, 20}, {22, 12}}},
        {"a rectangle: level edges and upright ones", {{25, 14}, {50, 14}, {50, 33}, {25, 33}}},
        {"a pentagram, self-intersecting", star_of(5, 2, 40, 25, 14)},
        {"a star of 7 points drawn by every third", star_of(7, 3, 41, 24, 16)},
        {"a star of 200 points: many crossings a row", spikes(200, 40, 25, 14, 7)},
        {"a star of 181 points drawn by every 90th", star_of(181, 90, 40, 25, 15)},
        {"a zigzag of level steps", {{21, 11}, {30, 11}, {30, 16}, {38, 16}, {38, 22}, {47, 22}, {47, 30}, {21, 30}}},
        {"half outside the clip on every side", {{5, 2}, {75, 18}, {55, 48}, {12, 45}}},
        {"larger than the clip, two holes' worth of crossings",
         {{0, 0}, {79, 0}, {79, 49}, {40, 20}, {0, 49}, {30, 25}}},
        {"wholly outside", {{0, 0}, {15, 2}, {6, 8}}},
        {"collinear points", {{21, 11}, {40, 25}, {59, 39}}},
        {"a level line only", {{22, 20}, {50, 20}, {35, 20}}},
        {"one point thrice", {{30, 20}, {30, 20}, {30, 20}}},
        {"a sliver one pixel tall", {{21, 20}, {58, 21}, {21, 21}}},
        {"repeated vertices", {{25, 12}, {25, 12}, {55, 20}, {55, 20}, {28, 37}}},
        {"edges crossing on pixel centres", {{20, 10}, {60, 40}, {60, 10}, {20, 40}}},
        {"ends far away, beyond 2^31",
         {{-big * 2, 11}, {big * 3, 14}, {big * 2 + 7, 38}, {-big * 3 + 1, 36}}},
        {"a thin wedge from far away", {{-big * 4 + 3, -big}, {45, 25}, {44, 27}}},
        {"a spire from far above", {{30, -big * 2}, {50, 45}, {25, 40}}},
        {"a tangle of 600 random points", tangle(600, 7, 20, 60, 10, 40)},
        {"a tangle of 800 random points reaching past the clip on every side", tangle(800, 11, -30, 110, -20, 70)},
        {"a tangle left in the clip with spikes far right of it", [] {
             Poly p = tangle(600, 5, 20, 40, 10, 40);
             for (std::size_t k = 0; k < p.size(); k += 40)
                 p[k].first = 400;
             return p;
         }()},
    };
}

TEST(Polygons, FillThePixelsTheEvenOddRuleHasInside)
{
    for (const PolyCase& c : polygons()) {
        bgi::Image im(80, 50);
        const bgi::FillStyle style{bgi::pattern_tile(1), 14, 0};
        const bgi::Rect changed = bgi::fill_polygon(im, clip, c.points, style);
        bgi::Image expected(80, 50);
        bgi::Rect spanned;
        if (c.points.size() >= 3)
            for (int y = clip.top; y < clip.bottom; ++y)
                for (int x = clip.left; x < clip.right; ++x)
                    if (inside(c.points, x, y))
                        expected.put_pixel(x, y, 14), spanned.unite({x, y, x + 1, y + 1});
        EXPECT_TRUE(same_picture(im, expected)) << c.name;
        EXPECT_EQ(changed, spanned) << c.name;
    }
}

// The same polygon in a picture large and small, and with its rows and
// columns listed from any vertex: the same pixels.
TEST(Polygons, AreTheSameFromAnyFirstVertexAndInAnyPictureSize)
{
    for (const PolyCase& c : polygons()) {
        const bgi::FillStyle style{bgi::pattern_tile(1), 14, 0};
        bgi::Image small(80, 50);
        bgi::fill_polygon(small, clip, c.points, style);
        Poly turned = c.points;
        std::rotate(turned.begin(), turned.begin() + 1, turned.end());
        bgi::Image large(4000, 3000);
        bgi::fill_polygon(large, clip, turned, style);
        bgi::Image cut(80, 50);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 80; ++x)
                cut.put_pixel(x, y, large.at(x, y));
        EXPECT_TRUE(same_picture(cut, small)) << c.name;
    }
}

// A region of wide rows, filled in a pattern whose ink is the border's
// colour: the fill must not read its own ink back as border, whichever
// word of a row's record of what it has taken a pixel falls in. Expected:
// the 4-connected region a search of the picture as it was finds, each
// pixel as the tile has it.
TEST(FloodFill, WideRowsInTheBorderColourAreFilledAsTheRegionWas)
{
    bgi::Image im(400, 60);
    constexpr std::uint8_t border = 12;
    for (int x = 3; x < 397; ++x)
        im.put_pixel(x, 2, border), im.put_pixel(x, 57, border);
    for (int y = 2; y < 58; ++y)
        im.put_pixel(3, y, border), im.put_pixel(396, y, border);
    for (int x = 40; x < 360; x += 37) // posts hanging from the top, a gap below each
        for (int y = 3; y < 40; ++y)
            im.put_pixel(x, y, border);
    const bgi::Image before = im;
    const bgi::FillStyle style{bgi::pattern_tile(7), border, 5}; // HATCH_FILL, its lines in the border colour
    bgi::flood_fill(im, im.bounds(), 200, 50, border, style);

    bgi::Image expected = before;
    std::vector<std::pair<int, int>> todo{{200, 50}};
    std::vector<bool> seen(400 * 60);
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || y < 0 || x >= 400 || y >= 60 || seen[static_cast<std::size_t>(y * 400 + x)] ||
            before.at(x, y) == border)
            continue;
        seen[static_cast<std::size_t>(y * 400 + x)] = true;
        expected.put_pixel(x, y, style.at(x, y));
        todo.insert(todo.end(), {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}});
    }
    EXPECT_TRUE(same_picture(im, expected));
}

} // namespace
