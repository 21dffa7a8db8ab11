// The rasterisers of the classic shapes on the picture itself: circles and
// ellipses, arcs, line styles and thick lines, XOR, the fill patterns,
// flood fills and polygons. Small cases are drawn out by hand; larger ones
// are checked by properties computed here from the curve's equation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "draw/curves.h"
#include "draw/fill.h"
#include "draw/pen.h"
#include "pixels.h"

namespace {

using testing_pixels::Pixel;
using testing_pixels::pixels_in;
using testing_pixels::same_picture;

// A picture drawn out as rows of text: '#' in colour, '.' in BLACK.
bgi::Image art(const std::vector<std::string>& rows, std::uint8_t colour = 15)
{
    bgi::Image im(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#')
                im.put_pixel(x, y, colour);
    return im;
}

bgi::Image circle_image(int size, int r, const bgi::Pen& pen = {})
{
    bgi::Image im(size, size);
    bgi::Stroke st(im, im.bounds(), pen);
    bgi::ellipse_outline({size / 2, size / 2, r, r}, st);
    st.finish();
    return im;
}

TEST(Circle, SmallRadiiArePixelExact)
{
    struct Case {
        int r;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {0, {"...", ".#.", "..."}},
        {1, {"...", "..#..", ".#.#.", "..#..", "....."}},
        {2, {".......", "..###..", ".#...#.", ".#...#.", ".#...#.", "..###..", "......."}},
        {3, {".........", "...###...", "..#...#..", ".#.....#.", ".#.....#.", ".#.....#.", "..#...#..",
             "...###...", "........."}},
        {4, {"...........", "....###....", "..##...##..", "..#.....#..", ".#.......#.", ".#.......#.",
             ".#.......#.", "..#.....#..", "..##...##..", "....###....", "..........."}},
    };
    for (Case c : cases) {
        c.rows[0].resize(c.rows.size(), '.'); // the first row sets the width: make it square
        EXPECT_TRUE(same_picture(circle_image(static_cast<int>(c.rows.size()), c.r), art(c.rows)))
            << "radius " << c.r;
    }
}

// How far the pixel is from the curve along the axis the walk takes there:
// its column where the curve is flatter than 45 degrees, its row elsewhere.
double off_curve(const Pixel& p, int cx, int cy, int rx, int ry)
{
    const double dx = std::abs(p.first - cx), dy = std::abs(p.second - cy);
    double best = 1e9;
    if (rx > 0 && dx <= rx)
        best = std::min(best, std::abs(dy - ry * std::sqrt(1 - dx * dx / (double(rx) * rx))));
    if (ry > 0 && dy <= ry)
        best = std::min(best, std::abs(dx - rx * std::sqrt(1 - dy * dy / (double(ry) * ry))));
    return best;
}

// No gaps: every pixel is reached from the first through 8-neighbours.
bool connected_8(const std::vector<Pixel>& pixels)
{
    const std::set<Pixel> all(pixels.begin(), pixels.end());
    std::set<Pixel> seen{*all.begin()};
    std::vector<Pixel> todo{*all.begin()};
    while (!todo.empty()) {
        const Pixel p = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (all.count({p.first + dx, p.second + dy}) && seen.insert({p.first + dx, p.second + dy}).second)
                    todo.push_back({p.first + dx, p.second + dy});
    }
    return seen.size() == all.size();
}

TEST(Ellipse, LargerOnesLieWithinHalfAPixelAreGapFreeSymmetricAndXorOnce)
{
    struct Case {
        int rx, ry;
    };
    for (const Case c : {Case{5, 5}, Case{17, 17}, Case{100, 100}, Case{40, 13}, Case{7, 60}, Case{1, 30},
                         Case{30, 2}, Case{99, 98}}) {
        const int cx = 110, cy = 105;
        bgi::Image im(221, 211);
        bgi::Stroke st(im, im.bounds(), {});
        bgi::ellipse_outline({cx, cy, c.rx, c.ry}, st);
        st.finish();
        const std::vector<Pixel> px = pixels_in(im, 15);
        SCOPED_TRACE("radii " + std::to_string(c.rx) + ", " + std::to_string(c.ry));
        for (const Pixel& p : px)
            ASSERT_LE(off_curve(p, cx, cy, c.rx, c.ry), 0.5) << "(" << p.first << ", " << p.second << ")";
        EXPECT_TRUE(connected_8(px));
        for (const Pixel& p : px) {
            const int mx = 2 * cx - p.first, my = 2 * cy - p.second;
            ASSERT_EQ(im.at(mx, p.second), 15) << "mirror across of " << p.first << "," << p.second;
            ASSERT_EQ(im.at(p.first, my), 15) << "mirror down of " << p.first << "," << p.second;
            if (c.rx == c.ry) { // a circle: also across its diagonals
                ASSERT_EQ(im.at(cx + (p.second - cy), cy + (p.first - cx)), 15) << "diagonal mirror";
            }
        }
        // In XOR a pixel met twice would go back to BLACK.
        bgi::Image xored(221, 211);
        bgi::Stroke x(xored, xored.bounds(), {.colour = 15, .xor_mode = true});
        bgi::ellipse_outline({cx, cy, c.rx, c.ry}, x);
        x.finish();
        EXPECT_TRUE(same_picture(xored, im)) << "XOR";
    }
}

TEST(Ellipse, AHugeCircleDrawsOnlyItsVisibleArcAndStillLiesOnTheCurve)
{
    // Radius 2^30 around a centre far to the left: the arc through the picture.
    bgi::Image im(64, 48);
    bgi::Stroke st(im, im.bounds(), {});
    const std::int64_t r = std::int64_t{1} << 30;
    bgi::ellipse_outline({32 - r, 24, r, r}, st);
    st.finish();
    const std::vector<Pixel> px = pixels_in(im, 15);
    ASSERT_EQ(px.size(), 48u) << "one pixel a row";
    for (const Pixel& p : px)
        EXPECT_EQ(p.first, 32) << "row " << p.second; // the arc bends less than half a pixel here
}

// The inside of an ellipse and of its sectors against their definitions,
// pixel by pixel: a pixel is inside when its centre is, dx^2 ry^2 +
// dy^2 rx^2 <= rx^2 ry^2, and in a sector when its angle on the ellipse's
// own parameter lies in the sweep (the rays themselves included; the
// centre belongs to every sector). Clipped at the picture's edges, with
// radii up to the largest int and sweeps that wrap through 0.
struct InsideCase {
    const char* name;
    std::int64_t cx, cy, rx, ry;
    int start, end; // a whole turn for fill_ellipse
};

void PrintTo(const InsideCase& c, std::ostream* os)
{
    *os << c.name;
}

bool inside_ellipse(const InsideCase& c, std::int64_t x, std::int64_t y)
{
    __extension__ using wide = __int128;
    const wide dx = x - c.cx, dy = y - c.cy, rx = c.rx, ry = c.ry;
    if (c.ry == 0)
        return dy == 0 && dx * dx <= rx * rx;
    if (c.rx == 0) // a line down the column
        return dx == 0 && dy * dy <= ry * ry;
    return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
}

bool in_sweep(const InsideCase& c, std::int64_t x, std::int64_t y)
{
    const double dx = double(x - c.cx), dy = double(y - c.cy);
    if (c.end - c.start >= 360 || (dx == 0 && dy == 0))
        return true;
    const double ux = c.rx ? dx / double(c.rx) : dx, uy = c.ry ? -dy / double(c.ry) : -dy;
    const double a = std::atan2(uy, ux) * 180 / std::numbers::pi;
    const double start = std::fmod(std::fmod(double(c.start), 360.0) + 360.0, 360.0);
    const double span = std::fmod(std::fmod(double(c.end) - c.start, 360.0) + 360.0, 360.0);
    const double from_start = std::fmod(std::fmod(a - start, 360.0) + 360.0, 360.0);
    return from_start <= span + 1e-9 || from_start >= 360 - 1e-9;
}

class Inside : public ::testing::TestWithParam<InsideCase> {};

TEST_P(Inside, IsThePixelsWhoseCentresLieInsideAndInTheSweep)
{
    const InsideCase& c = GetParam();
    bgi::Image im(61, 47);
    const bgi::FillStyle solid{bgi::pattern_tile(1), 14, 0};
    const bgi::Ellipse e{c.cx, c.cy, c.rx, c.ry};
    const bgi::Rect changed = c.end - c.start >= 360 ? bgi::fill_ellipse(im, im.bounds(), e, solid)
                                                     : bgi::fill_sector(im, im.bounds(), e, c.start, c.end, solid);
    bgi::Rect want_changed;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            const bool in = inside_ellipse(c, x, y) && in_sweep(c, x, y);
            ASSERT_EQ(im.at(x, y), in ? 14 : 0) << "(" << x << ", " << y << ")";
            if (in)
                want_changed.unite({x, y, x + 1, y + 1});
        }
    EXPECT_EQ(changed.intersect(want_changed), want_changed) << "the rectangle reported changed";
}

// Many sectors at random, for the rows whose crossings fall anywhere in a
// column: the same definition, pixel by pixel.
TEST(Inside, RandomSectorsAreThePixelsOfTheirDefinition)
{
    std::uint32_t seed = 777;
    const auto next = [&](int n) { return int((seed = seed * 1103515245u + 12345u) >> 16) % n; };
    for (int round = 0; round < 400; ++round) {
        const InsideCase c{"random", next(80) - 10, next(60) - 7, next(45), next(45), next(1000) - 300, 0};
        InsideCase sector = c;
        sector.end = sector.start + next(400);
        if (sector.end - sector.start >= 360)
            continue;
        bgi::Image im(61, 47);
        bgi::fill_sector(im, im.bounds(), {c.cx, c.cy, c.rx, c.ry}, sector.start, sector.end,
                         {bgi::pattern_tile(1), 14, 0});
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                ASSERT_EQ(im.at(x, y), inside_ellipse(sector, x, y) && in_sweep(sector, x, y) ? 14 : 0)
                    << "centre (" << c.cx << ", " << c.cy << "), radii " << c.rx << ", " << c.ry << ", "
                    << sector.start << " to " << sector.end << ", at (" << x << ", " << y << ")";
    }
}

constexpr std::int64_t big = 2147483647;

INSTANTIATE_TEST_SUITE_P(
    Table, Inside,
    ::testing::Values(
        InsideCase{"disc", 30, 23, 17, 17, 0, 360}, InsideCase{"flat", 30, 23, 29, 3, 0, 360},
        InsideCase{"tall", 30, 23, 2, 40, 0, 360}, InsideCase{"a_line", 30, 23, 12, 0, 0, 360},
        InsideCase{"a_point", 30, 23, 0, 0, 0, 360}, InsideCase{"cut_by_the_corner", 58, 2, 9, 7, 0, 360},
        InsideCase{"centre_outside", -5, 50, 20, 11, 0, 360},
        InsideCase{"largest_radii_edge_rows", 30, 23 + big, big, big, 0, 360},
        InsideCase{"largest_rx_two_rows", 30, 23, big, 1, 0, 360},
        InsideCase{"largest_ry_a_column_each_side", 30, 23, 1, big, 0, 360},
        InsideCase{"quarter", 30, 23, 20, 20, 0, 90}, InsideCase{"sliver", 30, 23, 22, 15, 10, 17},
        InsideCase{"through_0", 30, 23, 25, 18, 300, 420}, InsideCase{"negative_angles", 30, 23, 25, 18, -100, -10},
        InsideCase{"past_a_half_turn", 30, 23, 21, 21, 45, 300}, InsideCase{"a_half_exactly", 30, 23, 19, 14, 90, 270},
        InsideCase{"rays_on_the_axes", 30, 23, 16, 16, 180, 270}, InsideCase{"start_after_end", 30, 23, 16, 20, 200, 100},
        InsideCase{"empty_sweep", 30, 23, 16, 20, 77, 77}, InsideCase{"flat_sector", 30, 23, 28, 4, 20, 160},
        InsideCase{"huge_sector", 30, 23 + 1000000, 1000000, 1000000, 80, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// An outline that passes only partly through the picture, or round it,
// has just the pixels the whole outline has there: drawn in a picture
// large enough for all of it and cut to the same place, the same picture.
TEST(Ellipse, APartlyShownOutlineIsTheWholeOutlineCut)
{
    std::uint32_t seed = 4242;
    const auto next = [&](int n) { return int((seed = seed * 1103515245u + 12345u) >> 16) % n; };
    bgi::Image whole(2000, 2000);
    for (int round = 0; round < 300; ++round) {
        const bgi::Ellipse e{next(460) - 200, next(350) - 150, next(300), next(300)};
        const int start = next(720) - 360, end = round % 2 ? start + 360 : start + next(360);
        bgi::Image part(61, 47);
        bgi::Stroke st(part, part.bounds(), {});
        bgi::arc_outline(e, start, end, st);
        st.finish();
        whole.fill(whole.bounds(), 0);
        bgi::Stroke all(whole, whole.bounds(), {});
        bgi::arc_outline({e.cx + 900, e.cy + 900, e.rx, e.ry}, start, end, all);
        all.finish();
        for (int y = 0; y < 47; ++y)
            for (int x = 0; x < 61; ++x)
                ASSERT_EQ(part.at(x, y), whole.at(x + 900, y + 900))
                    << "centre (" << e.cx << ", " << e.cy << "), radii " << e.rx << ", " << e.ry << ", " << start
                    << " to " << end << ", at (" << x << ", " << y << ")";
    }
}

// Arcs at random, true ellipses and flat ones, sweeps within and past a
// half turn, through 0 and from negative angles: the whole outline's
// pixels whose angle (on the ellipse's parameter) is in the sweep, and
// both end pixels, nothing else.
TEST(Arc, IsTheOutlinesPixelsInTheSweepAndItsEnds)
{
    std::uint32_t seed = 90210;
    const auto next = [&](int n) { return int((seed = seed * 1103515245u + 12345u) >> 16) % n; };
    for (int round = 0; round < 600; ++round) {
        const InsideCase c{"random", 60, 50, next(6) ? 1 + next(45) : next(2), next(6) ? 1 + next(45) : next(2),
                           next(1000) - 400, 0};
        InsideCase sweep = c;
        sweep.end = sweep.start + next(359);
        const bgi::Ellipse e{c.cx, c.cy, c.rx, c.ry};
        bgi::Image arc(121, 101), outline(121, 101);
        bgi::Stroke st(arc, arc.bounds(), {});
        bgi::arc_outline(e, sweep.start, sweep.end, st);
        st.finish();
        bgi::Stroke all(outline, outline.bounds(), {});
        bgi::ellipse_outline(e, all);
        all.finish();
        const bgi::ArcEnds ends = bgi::arc_ends(e, sweep.start, sweep.end);
        for (int y = 0; y < arc.height(); ++y)
            for (int x = 0; x < arc.width(); ++x) {
                const bool end = (x == ends.xstart && y == ends.ystart) || (x == ends.xend && y == ends.yend);
                ASSERT_EQ(arc.at(x, y) != 0, end || (outline.at(x, y) != 0 && in_sweep(sweep, x, y)))
                    << "radii " << c.rx << ", " << c.ry << ", " << sweep.start << " to " << sweep.end << ", at ("
                    << x << ", " << y << ")";
            }
    }
}

TEST(Arc, LiesWithinItsAnglesAndHasBothEndPixels)
{
    struct Case {
        int start, end;
        int x0, y0, x1, y1; // its end pixels, around the centre (50, 50) with radius 20
    };
    for (const Case c : {Case{0, 90, 70, 50, 50, 30}, Case{90, 180, 50, 30, 30, 50},
                         Case{300, 60, 60, 67, 60, 33}, Case{-45, 45, 64, 64, 64, 36},
                         Case{180, 270, 30, 50, 50, 70}}) {
        bgi::Image im(101, 101);
        bgi::Stroke st(im, im.bounds(), {});
        const bgi::Ellipse e{50, 50, 20, 20};
        bgi::arc_outline(e, c.start, c.end, st);
        st.finish();
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
        const bgi::ArcEnds ends = bgi::arc_ends(e, c.start, c.end);
        EXPECT_EQ(ends.xstart, c.x0);
        EXPECT_EQ(ends.ystart, c.y0);
        EXPECT_EQ(ends.xend, c.x1);
        EXPECT_EQ(ends.yend, c.y1);
        EXPECT_EQ(im.at(c.x0, c.y0), 15);
        EXPECT_EQ(im.at(c.x1, c.y1), 15);
        const double span = std::fmod(std::fmod(c.end - c.start, 360.0) + 360.0, 360.0);
        for (const Pixel& p : pixels_in(im, 15)) {
            const double a = std::atan2(50.0 - p.second, p.first - 50.0) * 180 / std::numbers::pi;
            const double from_start = std::fmod(std::fmod(a - c.start, 360.0) + 360.0, 360.0);
            // Half a pixel at radius 20 is about 1.5 degrees.
            ASSERT_TRUE(from_start <= span + 1.5 || from_start >= 360 - 1.5)
                << "(" << p.first << ", " << p.second << ") at " << a << " degrees";
        }
    }
    // 0 to 360 is the whole circle.
    bgi::Image whole(101, 101);
    bgi::Stroke st(whole, whole.bounds(), {});
    bgi::arc_outline({50, 50, 20, 20}, 0, 360, st);
    st.finish();
    bgi::Image circle(101, 101);
    bgi::Stroke cs(circle, circle.bounds(), {});
    bgi::ellipse_outline({50, 50, 20, 20}, cs);
    cs.finish();
    EXPECT_TRUE(same_picture(whole, circle));
}

std::string row_of(const bgi::Image& im, int y)
{
    std::string s;
    for (int x = 0; x < im.width(); ++x)
        s += im.at(x, y) ? '#' : '.';
    return s;
}

TEST(LineStyle, EachPatternRunsFromTheFirstEndAlongTheRow)
{
    struct Case {
        std::uint16_t pattern;
        bool backwards; // drawn from the right end
        const char* row;
    };
    for (const Case c : {Case{0xFFFF, false, "####################"},
                         Case{0xCCCC, false, "##..##..##..##..##.."},
                         Case{0xFC78, false, "######...####...####"},
                         Case{0xF8F8, false, "#####...#####...####"},
                         Case{0xA501, false, "#.#..#.#.......##.#."},
                         Case{0xA501, true, ".#.##.......#.#..#.#"}}) {
        bgi::Image im(20, 3);
        bgi::Stroke st(im, im.bounds(), {.pattern = c.pattern});
        if (c.backwards)
            st.line(19, 1, 0, 1);
        else
            st.line(0, 1, 19, 1);
        st.finish();
        EXPECT_EQ(row_of(im, 1), c.row) << std::hex << c.pattern;
        EXPECT_EQ(row_of(im, 0), "....................");
    }
}

TEST(LineStyle, ThickLinesAreThreeLinesSideBySideAcrossTheMajorAxis)
{
    bgi::Image flat(8, 5);
    bgi::Stroke a(flat, flat.bounds(), {.thickness = 3});
    a.line(1, 1, 6, 3);
    a.finish();
    EXPECT_TRUE(same_picture(flat, art({".##.....", ".####...", ".######.", "...####.", ".....##."})));

    bgi::Image steep(5, 6);
    bgi::Stroke b(steep, steep.bounds(), {.thickness = 3});
    b.line(2, 0, 2, 5);
    b.finish();
    EXPECT_TRUE(same_picture(steep, art({".###.", ".###.", ".###.", ".###.", ".###.", ".###."})));
}

// Shared pixels change once, whether the outline keeps a list of its
// pixels (few, in a large picture) or a bit for each pixel of the picture
// (many, or a small picture; the list turns into bits as it grows).
TEST(Xor, SharedCornersChangeOnceAndDrawingTwiceRestores)
{
    for (const auto& [w, h] : {std::pair{6, 5}, std::pair{64, 64}}) {
        bgi::Image im(w, h);
        im.fill(im.bounds(), 4); // RED under the outline
        const bgi::Image before = im;
        const auto rectangle = [&] {
            bgi::Stroke st(im, im.bounds(), {.colour = 6, .xor_mode = true}); // 4 ^ 6 = 2
            st.line(1, 1, 4, 1);
            st.line(4, 1, 4, 3);
            st.line(4, 3, 1, 3);
            st.line(1, 3, 1, 1);
            EXPECT_EQ(st.finish(), (bgi::Rect{1, 1, 5, 4})) << w << " x " << h;
        };
        rectangle();
        bgi::Image want = before;
        const bgi::Image ring = art({"......", ".####.", ".#..#.", ".####.", "......"}, 2);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                if (ring.at(x, y))
                    want.put_pixel(x, y, 2);
        EXPECT_TRUE(same_picture(im, want)) << w << " x " << h;
        rectangle();
        EXPECT_TRUE(same_picture(im, before)) << w << " x " << h;
    }
}

TEST(FillPattern, EachTileIsAlignedToThePictureNotToTheShape)
{
    // The twelve classic tiles, drawn out; '#' the fill colour, '.' the background.
    const std::vector<std::vector<std::string>> tiles = {
        {"........", "........", "........", "........", "........", "........", "........", "........"},
        {"########", "########", "########", "########", "########", "########", "########", "########"},
        {"########", "########", "........", "........", "########", "########", "........", "........"},
        {".......#", "......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......", "#......."},
        {"###.....", "##.....#", "#.....##", ".....###", "....###.", "...###..", "..###...", ".###...."},
        {"####....", ".####...", "..####..", "...####.", "....####", "#....###", "##....##", "###....#"},
        {"#.#..#.#", "##.#..#.", ".##.#..#", "#.##.#..", ".#.##.#.", "..#.##.#", "#..#.##.", ".#..#.##"},
        {"########", "#...#...", "#...#...", "#...#...", "########", "#...#...", "#...#...", "#...#..."},
        {"#......#", ".#....#.", "..#..#..", "...##...", "...##...", "..#..#..", ".#....#.", "#......#"},
        {"##..##..", "..##..##", "##..##..", "..##..##", "##..##..", "..##..##", "##..##..", "..##..##"},
        {"#.......", "........", "....#...", "........", "#.......", "........", "....#...", "........"},
        {"#...#...", "........", "..#...#.", "........", "#...#...", "........", "..#...#.", "........"},
    };
    for (int pattern = 0; pattern < 12; ++pattern) {
        bgi::Image im(40, 30);
        const bgi::FillStyle style{bgi::pattern_tile(pattern), 14, 1};
        bgi::fill_rect(im, {3, 5, 30, 27}, im.bounds(), style);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool inside = x >= 3 && x < 30 && y >= 5 && y < 27;
                const char bit = tiles[static_cast<std::size_t>(pattern)][static_cast<std::size_t>(y % 8)]
                                      [static_cast<std::size_t>(x % 8)];
                const int want = !inside ? 0 : bit == '#' ? 14 : 1;
                ASSERT_EQ(im.at(x, y), want) << "pattern " << pattern << " at (" << x << ", " << y << ")";
            }
    }
}

TEST(FloodFill, FillsTheRegionUpToTheBorderAndNoFurther)
{
    struct Case {
        const char* what;
        std::vector<std::string> border; // '#' the border colour, '.' other pixels
        int x, y;
        std::vector<std::string> filled; // '+' where the fill must be, '#' the border again
    };
    const Case cases[] = {
        {"a closed box",
         {"........", ".######.", ".#....#.", ".#....#.", ".######.", "........"}, 3, 2,
         {"........", ".######.", ".#++++#.", ".#++++#.", ".######.", "........"}},
        {"around a hole",
         {"#######", "#.....#", "#.###.#", "#.#.#.#", "#.###.#", "#.....#", "#######"}, 1, 1,
         {"#######", "#+++++#", "#+###+#", "#+#.#+#", "#+###+#", "#+++++#", "#######"}},
        {"a diagonal wall a 4-connected fill cannot pass",
         {"...#", "..#.", ".#..", "#..."}, 0, 0,
         {"+++#", "++#.", "+#..", "#..."}},
        {"a seed on the border", {"....", ".##.", "...."}, 1, 1, {"....", ".##.", "...."}},
    };
    for (const Case& c : cases) {
        bgi::Image im(static_cast<int>(c.border[0].size()), static_cast<int>(c.border.size()));
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                im.put_pixel(x, y, c.border[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#' ? 12 : 3);
        bgi::flood_fill(im, im.bounds(), c.x, c.y, 12, {bgi::pattern_tile(1), 9, 0});
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) {
                const char want = c.filled[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                ASSERT_EQ(im.at(x, y), want == '#' ? 12 : want == '+' ? 9 : 3)
                    << c.what << " at (" << x << ", " << y << ")";
            }
    }
}

// A region open to the clip's edges is filled up to them, exactly: the
// fill's record of what it took starts and ends with the rows it reached.
TEST(FloodFill, ARegionOpenToTheClipStopsAtItsEdges)
{
    for (const bgi::Rect clip : {bgi::Rect{2, 1, 6, 5}, bgi::Rect{0, 0, 9, 7}, bgi::Rect{8, 6, 9, 7}}) {
        bgi::Image im(9, 7);
        im.fill(im.bounds(), 3);
        const bgi::Rect r = bgi::flood_fill(im, clip, clip.right - 1, clip.bottom - 1, 12, {bgi::pattern_tile(1), 9, 0});
        EXPECT_EQ(r, clip);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x) {
                const bool in = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                ASSERT_EQ(im.at(x, y), in ? 9 : 3) << "(" << x << ", " << y << ")";
            }
    }
}

// On scattered pictures, against a plain breadth-first search of the
// picture as it was: the fill takes exactly the 4-connected pixels that
// are not the border, within the clip, whatever colours it paints (here
// the border colour itself in its set bits), across word boundaries of
// its record of what it took.
TEST(FloodFill, TakesExactlyTheRegionASearchOfThePictureFinds)
{
    std::uint32_t seed = 12345;
    const auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 40; ++round) {
        bgi::Image im(150, 37);
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                im.put_pixel(x, y, next() % 100u < unsigned(round % 4) * 12u ? 12 : next() % 3);
        const bgi::Rect clip = round % 3 ? im.bounds() : bgi::Rect{7, 3, 141, 35};
        const int sx = clip.left + int(next() % unsigned(clip.width()));
        const int sy = clip.top + int(next() % unsigned(clip.height()));
        const bgi::Image before = im;
        const bgi::FillStyle style{bgi::pattern_tile(3), 12, 5};
        bgi::flood_fill(im, clip, sx, sy, 12, style);

        std::vector<char> in(150 * 37, 0);
        std::vector<std::pair<int, int>> todo;
        if (before.at(sx, sy) != 12)
            todo.emplace_back(sx, sy), in[std::size_t(sy * 150 + sx)] = 1;
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < clip.left || nx >= clip.right || ny < clip.top || ny >= clip.bottom ||
                    before.at(nx, ny) == 12 || in[std::size_t(ny * 150 + nx)])
                    continue;
                in[std::size_t(ny * 150 + nx)] = 1;
                todo.emplace_back(nx, ny);
            }
        }
        for (int y = 0; y < 37; ++y)
            for (int x = 0; x < 150; ++x)
                ASSERT_EQ(im.at(x, y), in[std::size_t(y * 150 + x)] ? style.at(x, y) : before.at(x, y))
                    << "round " << round << " at (" << x << ", " << y << ")";
    }
}

TEST(FloodFill, APatternInTheBorderColourNeitherStopsNorSpreadsIt)
{
    // The fill paints the border colour in its set bits and BLACK elsewhere:
    // reading its own pixels back would stop it, or let it run past BLACK.
    bgi::Image im(20, 10);
    bgi::Stroke st(im, im.bounds(), {.colour = 12});
    st.line(0, 0, 19, 0), st.line(19, 0, 19, 9), st.line(19, 9, 0, 9), st.line(0, 9, 0, 0);
    st.line(10, 0, 10, 9); // two rooms
    st.finish();
    const bgi::Rect r = bgi::flood_fill(im, im.bounds(), 5, 5, 12, {bgi::pattern_tile(8), 12, 0});
    EXPECT_EQ(r, (bgi::Rect{1, 1, 10, 9}));
    for (int y = 1; y < 9; ++y)
        for (int x = 11; x < 19; ++x)
            ASSERT_EQ(im.at(x, y), 0) << "the other room at (" << x << ", " << y << ")";
}

// The pixels a polygon fills, by exact arithmetic: its centre is inside by
// the even-odd rule, or on an edge. An edge counts on the rows from its upper
// end to just above its lower one.
bool in_polygon(const std::vector<bgi::Point>& pts, std::int64_t x, std::int64_t y)
{
    bool odd = false, on_edge = false;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const bgi::Point& a = pts[i];
        const bgi::Point& b = pts[(i + 1) % pts.size()];
        if (a.second == b.second || y < std::min(a.second, b.second) || y >= std::max(a.second, b.second))
            continue;
        // The crossing lies at or left of x when (x - ax)(by - ay) >= (y - ay)(bx - ax), for by > ay.
        const std::int64_t dy = b.second - a.second, sign = dy > 0 ? 1 : -1;
        const std::int64_t left = (x - a.first) * dy * sign, right = (y - a.second) * (b.first - a.first) * sign;
        odd ^= left >= right;
        on_edge |= left == right;
    }
    return odd || on_edge;
}

// Polygons of few edges and of many (whose rows are filled another way):
// the same rule, pixel for pixel, their vertices partly outside the picture.
TEST(Polygon, FewOrManyEdgesFillThePixelsTheEvenOddRuleFinds)
{
    std::uint32_t seed = 31337;
    const auto next = [&](int n) { return int((seed = seed * 1103515245u + 12345u) >> 16) % n; };
    for (const int vertices : {7, 40, 300}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<bgi::Point> pts;
            for (int i = 0; i < vertices; ++i)
                pts.emplace_back(next(100) - 20, next(90) - 20);
            bgi::Image im(61, 47);
            bgi::fill_polygon(im, im.bounds(), pts, {bgi::pattern_tile(1), 14, 0});
            for (int y = 0; y < im.height(); ++y)
                for (int x = 0; x < im.width(); ++x)
                    ASSERT_EQ(im.at(x, y), in_polygon(pts, x, y) ? 14 : 0)
                        << vertices << " vertices, round " << round << ", at (" << x << ", " << y << ")";
        }
    }
}

TEST(Polygon, FillsThePixelsWhoseCentresAreInside)
{
    bgi::Image im(8, 7);
    const bgi::FillStyle solid{bgi::pattern_tile(1), 15, 0};
    bgi::fill_polygon(im, im.bounds(), {{1, 1}, {6, 1}, {6, 5}}, solid); // a right triangle
    EXPECT_TRUE(same_picture(im, art({"........", ".######.", "...####.", "....###.", ".....##.", "........", "........"})));

    // Even-odd: a square inside a square, as one vertex list, leaves a hole.
    bgi::Image ring(9, 9);
    bgi::fill_polygon(ring, ring.bounds(),
                      {{0, 0}, {8, 0}, {8, 8}, {0, 8}, {0, 0}, {2, 2}, {2, 6}, {6, 6}, {6, 2}, {2, 2}}, solid);
    EXPECT_EQ(ring.at(4, 4), 0) << "the hole";
    EXPECT_EQ(ring.at(1, 4), 15);
    EXPECT_EQ(ring.at(7, 4), 15);
}

} // namespace
