// A million random calls into the kit, of the kinds a careless or hostile
// program makes: coordinates anywhere in the int range, colours far outside
// 0..15, corners swapped, empty, very long and broken-UTF-8 text. Each call
// must keep the result the header documents, and the image must only ever
// hold palette colours. Built with the sanitizers, this is also their feed.
#include <graphics.h>

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "draw/blocks.h"
#include "api/session.h"

namespace {

class Random {
public:
    explicit Random(std::uint64_t seed) : rng_(seed) {}

    int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    int any_int() { return static_cast<int>(static_cast<std::uint32_t>(rng_())); }

    // Near the image, anywhere at all, or at the edges of int and the image.
    int coordinate()
    {
        static const int edges[] = {INT_MIN, INT_MIN + 1, -2, -1, 0, 1, 398, 399, 400,
                                    598, 599, 600, INT_MAX - 1, INT_MAX};
        switch (below(10)) {
        case 0:
        case 1:
        case 2: return any_int();
        case 3:
        case 4: return edges[below(std::size(edges))];
        default: return below(700) - 50;
        }
    }

    // Any int but COLOR's, a small number, or one of eight COLOR values.
    int colour()
    {
        switch (below(5)) {
        case 0:
        case 1: {
            const int c = any_int();
            return IS_RGB_COLOR(c) ? c ^ 0x01000000 : c;
        }
        case 2: return COLOR(below(2) * 255, below(2) * 255, below(2) * 128);
        default: return below(60) - 20;
        }
    }

    std::string text()
    {
        std::string s;
        switch (below(5)) {
        case 0: return s; // empty
        case 1:           // long plain ASCII
            s.resize(static_cast<std::size_t>(below(3000)));
            for (char& c : s)
                c = static_cast<char>(32 + below(95));
            return s;
        case 2: // any bytes, broken UTF-8 among them
            s.resize(static_cast<std::size_t>(below(40)));
            for (char& c : s)
                c = static_cast<char>(1 + below(255));
            return s;
        default:
            return "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84 \xE2\x82\xAC";
        }
    }

private:
    std::mt19937_64 rng_;
};

// What the calls report for a colour given: a COLOR value as itself (the
// random colours make few enough to each have a colour number of its own),
// any other number by its low four bits.
bool reported_as(int got, int given)
{
    return got == (IS_RGB_COLOR(given) ? given : given & 15);
}

bool inside(int x, int y)
{
    return x >= 0 && x < 600 && y >= 0 && y < 400;
}

TEST(Hostile, AMillionRandomCallsKeepTheirDocumentedResults)
{
    ASSERT_EQ(initwindow(600, 400, "hostile"), 0);
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
    Random r(20261222);
    int fill = WHITE;
    bool patterned = false; // a pattern paints the corner in the fill or the background colour
    for (int i = 0; i < 1000000; ++i) {
        const int op = r.below(1000);
        if (op < 400) {
            const int x = r.coordinate(), y = r.coordinate(), c = r.colour();
            putpixel(x, y, c);
            ASSERT_TRUE(reported_as(getpixel(x, y), inside(x, y) ? c : BLACK)) << "putpixel " << x << "," << y;
        } else if (op < 650) {
            const int x1 = r.coordinate(), y1 = r.coordinate(), x2 = r.coordinate(), y2 = r.coordinate();
            line(x1, y1, x2, y2);
            for (auto [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
                if (inside(x, y)) {
                    ASSERT_EQ(getpixel(x, y), getcolor()) << "line end " << x << "," << y;
                }
            }
        } else if (op < 850) {
            const int l = r.coordinate(), t = r.coordinate(), rr = r.coordinate(), b = r.coordinate();
            // Left out: the larger column and the larger row.
            const int out_x = std::max(l, rr), out_y = std::min(t, b);
            const int before = getpixel(out_x, out_y);
            bar(l, t, rr, b);
            const int in_x = std::min(l, rr), in_y = std::min(t, b);
            if (inside(in_x, in_y) && in_x < std::max(l, rr) && in_y < std::max(t, b)) {
                const int got = getpixel(in_x, in_y);
                if (patterned) {
                    ASSERT_TRUE(reported_as(got, fill) || got == BLACK) << "bar corner " << in_x << "," << in_y;
                } else {
                    ASSERT_TRUE(reported_as(got, fill)) << "bar corner " << in_x << "," << in_y;
                }
            }
            ASSERT_EQ(getpixel(out_x, out_y), before) << "bar's left-out column";
        } else if (op < 900) {
            const int c = r.colour();
            setcolor(c);
            ASSERT_TRUE(reported_as(getcolor(), c)) << c;
        } else if (op < 990) {
            const int pattern = r.below(3) ? r.below(13) : r.any_int(), c = r.colour();
            setfillstyle(pattern, c);
            if (pattern >= EMPTY_FILL && pattern <= USER_FILL) {
                fill = pattern == EMPTY_FILL ? BLACK : c;
                patterned = pattern != EMPTY_FILL && pattern != SOLID_FILL && pattern != USER_FILL;
            } else {
                ASSERT_EQ(graphresult(), grError) << "pattern " << pattern;
            }
        } else {
            const int x = r.coordinate(), y = r.coordinate();
            const std::string t = r.text();
            const int before = getpixel(x, y);
            outtextxy(x, y, t.c_str());
            if (t.empty()) {
                ASSERT_EQ(getpixel(x, y), before) << "empty text drew";
            }
        }
        if (i % 100000 == 0) {
            // The 16 numbers, and one of its own for each of the eight COLOR values.
            const bgi::Image im = bgi::detail::snapshot();
            for (std::uint8_t p : im.pixels())
                ASSERT_LT(p, 16 + 8) << "after " << i << " calls";
        }
    }
    EXPECT_EQ(getmaxx(), 599);
    EXPECT_EQ(getmaxy(), 399);
    closegraph();
}

} // namespace

namespace {

// The shapes, fills, blocks, styles and viewports with arguments anywhere in
// the int range: each call returns (a radius of INT_MAX walks only the
// visible rows and columns), and the picture holds only palette colours.
TEST(Hostile, ShapesFillsAndBlocksWithAnyArgumentsReturnAndStayInThePalette)
{
    ASSERT_EQ(initwindow(600, 400, "hostile shapes", 0, 0, true), 0);
    Random r(20261223);
    std::vector<unsigned char> block(bgi::block_header + 64 * 64);
    for (int i = 0; i < 20000; ++i) {
        const int x = r.coordinate(), y = r.coordinate(), a = r.coordinate(), b = r.coordinate();
        const int p[] = {x, y, a, b, r.coordinate(), r.coordinate(), x, b};
        switch (r.below(22)) {
        case 0: circle(x, y, a); break;
        case 1: arc(x, y, a, b, r.coordinate()); break;
        case 2: ellipse(x, y, a, b, r.coordinate(), r.coordinate()); break;
        case 3: fillellipse(x, y, a, b); break;
        case 4: pieslice(x, y, a, b, r.coordinate()); break;
        case 5: sector(x, y, a, b, r.coordinate(), r.coordinate()); break;
        case 6: rectangle(x, y, a, b); break;
        case 7: bar3d(x, y, a, b, r.coordinate(), r.below(2)); break;
        case 8: drawpoly(4, p); break;
        case 9: fillpoly(4, p); break;
        case 10: floodfill(r.below(700) - 50, r.below(500) - 50, r.colour()); break;
        case 11: setlinestyle(r.below(6), static_cast<unsigned>(r.any_int()), r.below(5)); break;
        case 12: setwritemode(r.below(3)); break;
        case 13: setfillstyle(r.below(14), r.colour()); break;
        case 14: setviewport(x, y, a, b, r.below(2)); break;
        case 15: setviewport(r.below(300), r.below(200), 300 + r.below(300), 200 + r.below(200), r.below(2)); break;
        case 16: {
            const int w = r.below(63), h = r.below(63); // blocks of up to 64 x 64
            getimage(x, y, x > INT_MAX - 64 ? x - w : x + w, y > INT_MAX - 64 ? y - h : y + h, block.data());
            putimage(a, b, block.data(), r.below(6));
            break;
        }
        case 17: moveto(x, y), lineto(a, b), linerel(r.coordinate(), r.coordinate()); break;
        case 18: settextstyle(r.below(12), r.below(3), r.below(12)); break;
        case 19: settextjustify(r.below(4), r.below(4)); break;
        case 20: outtextxy(x, y, "Zlota"), outtext("podzial"); break;
        default: setactivepage(r.below(3)), setvisualpage(r.below(3)), cleardevice(); break;
        }
        if (i % 1000 == 0) {
            // The 16 numbers, and one each for the COLOR values of setfillstyle
            // and floodfill here (up to eight).
            const bgi::Image im = bgi::detail::snapshot();
            for (std::uint8_t px : im.pixels())
                ASSERT_LT(px, 16 + 8) << "after " << i << " calls";
        }
    }
    graphresult();
    closegraph();
}

} // namespace
