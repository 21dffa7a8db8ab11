/*
 * Runs the demonstration's scenes without a visible window and builds, independently of the
 * drawing code, the figures they are compared with. The scenes call czekaj, which waits for
 * nothing and appends its count and a snapshot to the list behind pauses(). That list is shared by
 * the whole test program, so a run must clear it first. In expected, plot() starts from a blank
 * picture and lays graph_points() over the axes, and trace() is assembled from the iterations()
 * table.
 */
#include "scene_support.h"

#include <cmath>
#include <set>

#include <graphics.h>
#include <gtest/gtest.h>

#include "plot.h"
#include "search.h"
#include "api/session.h"

std::vector<Pause>& pauses()
{
    static std::vector<Pause> all;
    return all;
}

void czekaj(std::uint32_t ile)
{
    pauses().push_back({ile, bgi::detail::snapshot()});
}

// The scenes of main.cpp.
void grafika();
void opis1();
void opis2();
void opis3();

bgi::Image final_picture()
{
    // Tests index the pauses from 0, so entries of an earlier run must go.
    pauses().clear();
#if !defined(_WIN32)
    // Where the kit has a real window backend, SDL's dummy driver shows nothing.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
#endif
    grafika();
    opis1();
    rysowanie();
    opis2();
    ::testing::internal::CaptureStdout();
    licz();
    ::testing::internal::GetCapturedStdout();
    opis3();
    // Taken before closegraph, while the picture is still open.
    bgi::Image im = bgi::detail::snapshot();
    closegraph();
#if !defined(_WIN32)
    unsetenv("SDL_VIDEODRIVER");
#endif
    return im;
}

namespace expected {

const std::vector<Iteration>& iterations()
{
    // The integers are the printed values truncated, so 396.869177 gives column 396. Each row
    // reuses three values of the row before: in the second, b is the old xR, 333.130823, and xR
    // the old xL, 293.738354.
    static const std::vector<Iteration> table{
        {"230.000000", "293.738354", "333.130823", "396.869177", 230, 293, 333, 396},
        {"230.000000", "269.392469", "293.738354", "333.130823", 230, 269, 293, 333},
        {"269.392469", "293.738354", "308.784938", "333.130823", 269, 293, 308, 333},
        {"269.392469", "284.439053", "293.738354", "308.784938", 269, 284, 293, 308},
        {"269.392469", "278.691770", "284.439053", "293.738354", 269, 278, 284, 293},
        {"278.691770", "284.439053", "287.991070", "293.738354", 278, 284, 287, 293},
        {"278.691770", "282.243786", "284.439053", "287.991070", 278, 282, 284, 287},
    };
    return table;
}

std::string trace()
{
    std::string t;
    for (const Iteration& i : iterations())
        t += std::string("a:") + i.a + "\nxL:" + i.xL + "\nxR:" + i.xR + "\nb:" + i.b + "\n\n";
    return t;
}

void marker(bgi::Image& im, int c, std::uint8_t colour)
{
    for (int y = 180; y <= 199; ++y)
        im.put_pixel(c, y, colour);
    // Each barb covers two rows per column: it falls one column in four rows.
    for (auto [dx, y] : {std::pair{2, 196}, {2, 197}, {1, 198}, {1, 199}}) {
        im.put_pixel(c - dx, y, colour);
        im.put_pixel(c + dx, y, colour);
    }
}

std::vector<std::pair<int, int>> graph_points()
{
    std::vector<std::pair<int, int>> out;
    for (int k = 20; k < 1198; ++k) {
        const double x = k / 2.0;
        // Both casts truncate: k = 565 gives x = 282.5 and a height just under 330, hence the
        // pixel (282, 329).
        out.emplace_back(static_cast<int>(x), static_cast<int>(200.0 - 130.0 * std::sin(x / -180.0)));
    }
    return out;
}

bgi::Image plot()
{
    bgi::Image im(600, 400);
    const std::uint8_t white = 15;
    // Right and bottom are exclusive, so this is row 200 alone.
    im.fill({0, 200, 600, 201}, white);
    im.fill({10, 0, 11, 400}, white);
    for (int c : {10, 110, 210, 310, 410, 510})
        im.fill({c, 201, c + 1, 206}, white);
    for (int r : {0, 100, 200, 300})
        im.fill({11, r, 16, r + 1}, white);
    for (auto [x, y] : graph_points())
        im.put_pixel(x, y, white);
    return im;
}

} // namespace expected
