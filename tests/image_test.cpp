// The rasterisers on small odd-sized images, against pixels drawn out by hand.
#include <climits>
#include <cstring>
#include <vector>

#include "draw/blocks.h"
#include "pixels.h"

using testing_pixels::Pixel;
using testing_pixels::picture;
using testing_pixels::same_picture;

namespace {

// Many cases in the table below spell out this size in plain numbers: column 19 and row 11 are the
// last inside, and the case "below" runs along row 12. A new size means working those pixels out
// again.
constexpr int W = 20;
constexpr int H = 12;

// Both ends belong to the line, and expected holds only the pixels that fall inside the W by H
// image. The name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    std::vector<Pixel> expected;
};

// Both from and to are included, so row(1, 2, 5) is four pixels; from greater than to gives none.
std::vector<Pixel> row(int y, int from, int to)
{
    std::vector<Pixel> p;
    for (int x = from; x <= to; ++x)
        p.emplace_back(x, y);
    return p;
}

std::vector<Pixel> column(int x, int from, int to)
{
    std::vector<Pixel> p;
    for (int y = from; y <= to; ++y)
        p.emplace_back(x, y);
    return p;
}

// Ends at (n - 1, n - 1). The int-range diagonal passes H, the shorter side, because the line
// leaves through the bottom before it reaches the right edge.
std::vector<Pixel> diagonal(int n)
{
    std::vector<Pixel> p;
    for (int i = 0; i < n; ++i)
        p.emplace_back(i, i);
    return p;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in LineCase's namespace;
// otherwise a failure would not show the case by its name.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class Lines : public ::testing::TestWithParam<LineCase> {};

// Each direction starts on a blank image, so pixels from the first drawing cannot hide ones the
// second misses. A tie rounded by the direction of travel fails here: (2, 1) of "midpoint_tie"
// must come out from both ends.
TEST_P(Lines, CoverExactlyTheirPixelsWhicheverEndComesFirst)
{
    const LineCase& c = GetParam();
    const bgi::Image expected = picture(W, H, c.expected, 15);
    for (bool reversed : {false, true}) {
        bgi::Image im(W, H);
        if (reversed)
            im.draw_line(c.x2, c.y2, c.x1, c.y1, 15);
        else
            im.draw_line(c.x1, c.y1, c.x2, c.y2, 15);
        EXPECT_TRUE(same_picture(im, expected)) << (reversed ? "drawn reversed" : "drawn as given");
    }
}

// The int-range cases have differences of 2^32 - 1, too large for an int. In "int_range_shallow"
// the height at column 0 is 2^31 / (2^32 - 1), just over one half, so it rounds to row 1; at
// column -1 it is still just under.
INSTANTIATE_TEST_SUITE_P(
    Table, Lines,
    ::testing::Values(
        LineCase{"point", 4, 5, 4, 5, {{4, 5}}},
        LineCase{"horizontal", 2, 1, 5, 1, row(1, 2, 5)},
        LineCase{"vertical", 3, 4, 3, 1, column(3, 1, 4)},
        // The arrow's barbs: steep, one column over three rows.
        LineCase{"left_barb", 3, 2, 4, 5, {{3, 2}, {3, 3}, {4, 4}, {4, 5}}},
        LineCase{"right_barb", 7, 2, 6, 5, {{7, 2}, {7, 3}, {6, 4}, {6, 5}}},
        LineCase{"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        LineCase{"rising", 1, 6, 4, 3, {{1, 6}, {2, 5}, {3, 4}, {4, 3}}},
        // At x = 2 the ideal line is exactly half-way between rows 0 and 1.
        LineCase{"midpoint_tie", 0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
        LineCase{"shallow", 0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}},
        LineCase{"left_part_outside", -3, 2, 2, 2, row(2, 0, 2)},
        LineCase{"right_part_outside", 17, 9, 25, 9, row(9, 17, 19)},
        LineCase{"crosses_a_corner", -2, 3, 3, -2, {{0, 1}, {1, 0}}},
        LineCase{"wholly_outside", -5, -5, -1, -1, {}},
        LineCase{"below", 0, 12, 19, 12, {}},
        LineCase{"int_range_row", INT_MIN, 3, INT_MAX, 3, row(3, 0, W - 1)},
        LineCase{"int_range_column", 2, INT_MIN, 2, INT_MAX, column(2, 0, H - 1)},
        LineCase{"int_range_diagonal", INT_MIN, INT_MIN, INT_MAX, INT_MAX, diagonal(H)},
        // Slope 1 / (2^32 - 1): the step to row 1 falls exactly at column 0.
        LineCase{"int_range_shallow", INT_MIN, 0, INT_MAX, 1, row(1, 0, W - 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// Erasing runs from the other end, so a pixel chosen differently on the way back would stay in
// colour 4. The last line enters through the bottom and leaves through the top, which puts
// clipping to the same test.
TEST(Lines, DrawnAgainInBlackLeaveNothing)
{
    const int ends[][4] = {{3, 2, 4, 5}, {0, 0, 19, 7}, {18, 0, 1, 11}, {-7, 30, 12, -9}};
    for (const auto& e : ends) {
        bgi::Image im(W, H);
        im.draw_line(e[0], e[1], e[2], e[3], 4);
        im.draw_line(e[2], e[3], e[0], e[1], 0);
        EXPECT_TRUE(same_picture(im, bgi::Image(W, H)))
            << e[0] << "," << e[1] << " to " << e[2] << "," << e[3];
    }
}

// Right and bottom are one past the last pixel: a line ending at (4, 5) gives 5 and 6. A clipped
// line reports only what it drew, here (0, 1) and (1, 0), hence {0, 0, 2, 2}.
TEST(Lines, ReportTheRectangleTheyChanged)
{
    bgi::Image im(W, H);
    EXPECT_EQ(im.draw_line(3, 2, 4, 5, 15), (bgi::Rect{3, 2, 5, 6}));
    EXPECT_EQ(im.draw_line(-2, 3, 3, -2, 15), (bgi::Rect{0, 0, 2, 2}));
    EXPECT_TRUE(im.draw_line(-5, -5, -1, -1, 15).empty());
}

TEST(Fill, CoversTheHalfOpenRectangleClippedToTheImage)
{
    bgi::Image im(6, 5);
    EXPECT_EQ(im.fill({1, 1, 4, 3}, 2), (bgi::Rect{1, 1, 4, 3}));
    EXPECT_EQ(im.fill({-3, 3, 2, 99}, 4), (bgi::Rect{0, 3, 2, 5}));
    // Left equals right, so no column is covered; the picture compared next would show any stray
    // pixel of colour 9.
    EXPECT_TRUE(im.fill({5, 0, 5, 5}, 9).empty());
    EXPECT_TRUE(same_picture(im, [] {
        bgi::Image e = picture(6, 5, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}, 2);
        for (auto [x, y] : std::vector<Pixel>{{0, 3}, {1, 3}, {0, 4}, {1, 4}})
            e.put_pixel(x, y, 4);
        return e;
    }()));
}

TEST(PutPixel, OutsideTheImageChangesNothing)
{
    bgi::Image im(6, 5);
    for (auto [x, y] : std::vector<Pixel>{{-1, 0}, {6, 0}, {0, -1}, {0, 5}, {INT_MIN, INT_MAX}})
        EXPECT_TRUE(im.put_pixel(x, y, 15).empty()) << x << "," << y;
    // Must come before the put that succeeds, while the image is still expected to be blank.
    EXPECT_TRUE(same_picture(im, bgi::Image(6, 5)));
    EXPECT_EQ(im.put_pixel(5, 4, 15), (bgi::Rect{5, 4, 6, 5}));
    EXPECT_EQ(im.at(5, 4), 15);
}

// putimage's five operations on blocks of every width from 1 to 40 and of
// 100 (sixteen pixels at a time, and what is left), the block's bytes with
// high bits set that only their low four count for, on a picture of many
// colours, at places where the picture's edge or a clip cuts the block on
// either side: each pixel under the block is the operation's result, each
// other pixel stays, and the rectangle changed is the part of the block
// inside the clip.
TEST(Blocks, PutCombinesEachPixelByItsOperationAtEveryWidth)
{
    const bgi::PutOp ops[] = {bgi::PutOp::copy, bgi::PutOp::xor_, bgi::PutOp::or_, bgi::PutOp::and_,
                              bgi::PutOp::not_};
    // The expected value, worked out one pixel at a time. With 6 under a block byte of 0xBA, whose
    // low bits are 10, copy gives 10, xor 12, or 14, and 2, not 5; not inverts the block and
    // ignores what was under it.
    const auto result = [](bgi::PutOp op, unsigned under, unsigned block) {
        switch (op) {
        case bgi::PutOp::copy: return block & 15;
        case bgi::PutOp::xor_: return (under ^ block) & 15;
        case bgi::PutOp::or_: return (under | block) & 15;
        case bgi::PutOp::and_: return under & block & 15;
        default: return ~block & 15;
        }
    };
    std::vector<int> widths;
    for (int w = 1; w <= 40; ++w)
        widths.push_back(w);
    widths.push_back(100);
    // Wide enough for the block of 100 to lie whole at column 7, with untouched pixels on both
    // sides.
    const int pw = 130, ph = 6;
    bgi::Image backdrop(pw, ph);
    // Steps of 3 modulo 16 take any sixteen neighbouring pixels of a row through all sixteen
    // colours.
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x)
            backdrop.put_pixel(x, y, static_cast<std::uint8_t>((x * 3 + y * 5) % 16));
    for (const int w : widths) {
        const int h = 3;
        std::vector<std::uint8_t> block(bgi::block_size(w, h));
        // The block starts with its width and height as two 32-bit numbers; the pixels follow from
        // block_header on, one byte each, row after row without padding.
        const std::int32_t size[2] = {w, h};
        std::memcpy(block.data(), size, sizeof size);
        // 37 is 5 modulo 16, so the low four bits also pass through all sixteen values.
        for (std::size_t i = bgi::block_header; i < block.size(); ++i)
            block[i] = static_cast<std::uint8_t>(i * 37 + 0x95);
        struct Place {
            int x, y;
            bgi::Rect clip;
        };
        // In turn: whole; cut at the left; cut at the top and by four columns at the right; cut by
        // a clip. At width 20 the last block spans columns 3 to 22 and the clip keeps 9 to 19.
        // Narrow blocks can miss entirely, as widths up to 5 do at column -5.
        const Place places[] = {{7, 1, backdrop.bounds()}, {-5, 2, backdrop.bounds()}, {pw - w + 4, -1, backdrop.bounds()},
                                {3, 1, {9, 0, 9 + w / 2 + 1, ph}}};
        for (const bgi::PutOp op : ops)
            for (const Place& p : places) {
                // A fresh copy each time, since xor, or and and depend on what lies under the
                // block.
                bgi::Image im = backdrop;
                const bgi::Rect got = bgi::put_block(im, p.clip, p.x, p.y, block.data(), op);
                // Grows by each pixel under the block; if there are none, put_block's result must
                // equal a default Rect.
                bgi::Rect want;
                for (int y = 0; y < ph; ++y)
                    for (int x = 0; x < pw; ++x) {
                        const bool under = x >= p.x && x < p.x + w && y >= p.y && y < p.y + h && x >= p.clip.left &&
                                           x < p.clip.right && y >= p.clip.top && y < p.clip.bottom;
                        // The block's byte only where the block is: elsewhere the index leaves it.
                        const unsigned b =
                            under ? block[bgi::block_header + static_cast<std::size_t>((y - p.y) * w + (x - p.x))] : 0;
                        if (under)
                            want.unite({x, y, x + 1, y + 1});
                        ASSERT_EQ(im.at(x, y), under ? result(op, backdrop.at(x, y), b) : backdrop.at(x, y))
                            << "width " << w << ", op " << int(op) << ", at " << p.x << "," << p.y << ": pixel " << x
                            << "," << y;
                    }
                EXPECT_EQ(got, want) << "width " << w << ", op " << int(op) << ", at " << p.x << "," << p.y;
            }
    }
}

} // namespace
