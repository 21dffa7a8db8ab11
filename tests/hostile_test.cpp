// A million random calls into the kit, of the kinds a careless or hostile
// program makes: coordinates anywhere in the int range, colours far outside
// 0..15, corners swapped, empty, very long and broken-UTF-8 text. Each call
// must keep the result the header documents, and the image must only ever
// hold palette colours. Built with the sanitizers, this is also their feed.
#include <graphics.h>

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

#include "session.h"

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

    int colour() { return below(2) ? any_int() : below(60) - 20; }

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
    for (int i = 0; i < 1000000; ++i) {
        const int op = r.below(1000);
        if (op < 400) {
            const int x = r.coordinate(), y = r.coordinate(), c = r.colour();
            putpixel(x, y, c);
            ASSERT_EQ(getpixel(x, y), inside(x, y) ? (c & 15) : BLACK) << "putpixel " << x << "," << y;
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
                ASSERT_EQ(getpixel(in_x, in_y), fill) << "bar corner " << in_x << "," << in_y;
            }
            ASSERT_EQ(getpixel(out_x, out_y), before) << "bar's left-out column";
        } else if (op < 900) {
            const int c = r.colour();
            setcolor(c);
            ASSERT_EQ(getcolor(), c & 15);
        } else if (op < 990) {
            const int pattern = r.below(3) ? r.below(13) : r.any_int(), c = r.colour();
            setfillstyle(pattern, c);
            fill = pattern == EMPTY_FILL ? BLACK : (c & 15);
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
            const bgi::Image im = bgi::detail::snapshot();
            for (std::uint8_t p : im.pixels())
                ASSERT_LT(p, 16) << "after " << i << " calls";
        }
    }
    EXPECT_EQ(getmaxx(), 599);
    EXPECT_EQ(getmaxy(), 399);
    closegraph();
}

} // namespace
