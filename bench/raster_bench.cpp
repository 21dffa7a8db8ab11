// The rasterisers near their limit: short lines and lines outside the
// picture against Allegro 4, polygons, flood fills and pie slices against
// the limit (limit.h: the kit's own written pixels replayed as stores under
// one mutex a call), in pictures of 600 x 400 and 4000 x 3000. The kit,
// Allegro and the limit take turns in interleaved rounds in one process,
// each figure the median of the rounds; each target row prints the ratio
// it is judged by. The kit runs without a window.
#include <graphics.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "limit.h"
#include "peer_allegro.h"
#include "report.h"
#include "rounds.h"

namespace {


using rounds::medians;
using rounds::per_call_ns;

void open_kit(int w, int h)
{
    if (initwindow(w, h, "raster bench") != 0)
        throw std::runtime_error("the kit opened no picture");
}

// A star of n points (n even) about (cx, cy), its tips at radius R and its
// notches at r.
std::vector<int> star(int n, int cx, int cy, double R, double r)
{
    std::vector<int> xy;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * 3.14159265358979 * k / n, d = k % 2 ? r : R;
        xy.push_back(cx + static_cast<int>(std::lround(d * std::cos(a))));
        xy.push_back(cy + static_cast<int>(std::lround(d * std::sin(a))));
    }
    return xy;
}

std::vector<Figure> figures;
std::string only; // rows whose names hold it, when given

bool wanted(const std::string& name)
{
    return name.find(only) != std::string::npos;
}

void print_row(const char* name, double kit, const char* other, double t)
{
    std::printf("%-52s kit %10.1f ns   %s %10.1f ns (%.2f)\n", name, kit, other, t, kit / t);
}

// The kit's same line n times against Allegro's, and the kit's limit.
void line_row(const char* name, int x1, int y1, int x2, int y2, double target)
{
    if (!wanted(name))
        return;
    const auto kit = [=](int n) {
        for (int i = 0; i < n; ++i)
            setcolor(i & 15), line(x1, y1, x2, y2);
    };
    setcolor(LIGHTRED);
    cleardevice();
    limit::Replay lim = limit::record([&] { line(x1, y1, x2, y2); });
    const std::vector<double> m =
        medians({kit, [=](int n) { peer::same_lines(n, x1, y1, x2, y2); }, [&](int n) { lim(n); }}, 20000);
    print_row(name, m[0], "Allegro 4", m[1]);
    std::printf("%-52s     %10s      limit %10.1f ns (%.2f), %zu pixels\n", "", "", m[2], m[0] / m[2], lim.pixels());
    if (target > 0)
        figures.push_back({std::string(name) + ": kit / Allegro 4", m[0] / m[1], "", target + 1e-9});
}

// A call against its limit, recorded on a cleared picture that prepare drew on.
double limit_row(const char* name, int n, const std::function<void(int)>& kit, double target,
                 const std::function<void()>& prepare = [] {})
{
    if (!wanted(name))
        return 0;
    cleardevice();
    prepare();
    limit::Replay lim = limit::record([&] { kit(1); });
    const std::vector<double> m = medians({kit, [&](int k) { lim(k); }}, n);
    print_row(name, m[0], "limit", m[1]);
    std::printf("%-52s     %10s      %zu pixels in %zu runs\n", "", "", lim.pixels(), lim.runs());
    if (target > 0)
        figures.push_back({std::string(name) + ": kit / limit", m[0] / m[1], "", target + 1e-9});
    return m[0];
}

void fillpolys(int n, const std::vector<int>& xy)
{
    for (int i = 0; i < n; ++i)
        setfillstyle(SOLID_FILL, 1 + (i % 14)), fillpoly(static_cast<int>(xy.size() / 2), xy.data());
}

// The rows drawn in a picture of w x h.
void rows_in(int w, int h)
{
    open_kit(w, h);
    peer::resize_allegro(w, h);
    char name[120];
    const bool small = w == 600;
    if (small) {
        line_row("line, 20 pixels, horizontal", 300, 200, 319, 200, 1.5);
        line_row("line, 20 pixels, vertical", 300, 180, 300, 199, 1.2);
    }
    std::snprintf(name, sizeof name, "line above the %d x %d picture, across it", w, h);
    line_row(name, -10, -5, w + 10, -1, 5);
    std::snprintf(name, sizeof name, "line past the corner of the %d x %d picture", w, h);
    line_row(name, -30, 20, 20, -30, 0);
    if (!small) {
        closegraph();
        return;
    }
    for (const int points : {10, 100, 1000, 10000}) {
        const std::vector<int> xy = star(points, 300, 200, 180, 90);
        std::snprintf(name, sizeof name, "fillpoly, a star of %d points", points);
        limit_row(name, points >= 1000 ? 20 : 500, [&](int n) { fillpolys(n, xy); }, points == 1000 ? 5 : 0);
    }
    limit_row("floodfill, a 300 x 200 region", 200,
              [](int n) {
                  for (int i = 0; i < n; ++i)
                      setfillstyle(SOLID_FILL, 1 + (i & 1)), floodfill(200, 200, WHITE);
              },
              4, [] { setcolor(WHITE), rectangle(99, 99, 400, 300); });
    limit_row("pieslice of 45 degrees, radius 100", 2000,
              [](int n) {
                  setcolor(WHITE);
                  for (int i = 0; i < n; ++i)
                      setfillstyle(SOLID_FILL, 1 + (i % 14)), pieslice(320, 240, 10, 55, 100);
              },
              4);
    closegraph();
}

// A small polygon in both picture sizes, a round of each in turn.
void same_polygon_both_sizes()
{
    if (!wanted("fillpoly, the same star"))
        return;
    const std::vector<int> xy = star(200, 300, 200, 60, 30);
    std::vector<double> small, large;
    for (int r = -1; r < rounds::count; ++r) {
        open_kit(600, 400);
        const double s = per_call_ns([&](int n) { fillpolys(n, xy); }, 500);
        closegraph();
        open_kit(4000, 3000);
        const double l = per_call_ns([&](int n) { fillpolys(n, xy); }, 500);
        closegraph();
        if (r >= 0)
            small.push_back(s), large.push_back(l);
    }
    const double s = median(small), l = median(large);
    std::printf("%-52s 600 x 400 %10.1f ns   4000 x 3000 %10.1f ns (%.2f)\n", "fillpoly, a star of 200 points, R = 60",
                s, l, l / s);
    figures.push_back({"fillpoly, the same star: in 4000 x 3000 / in 600 x 400", l / s, "", 1, 0.1});
}

// A million points in 4000 x 3000, the median of three calls.
void million_points()
{
    if (!wanted("fillpoly, a star of a million points"))
        return;
    open_kit(4000, 3000);
    const std::vector<int> xy = star(1000000, 2000, 1500, 1400, 1390);
    std::vector<double> ms;
    for (int r = 0; r < 3; ++r)
        ms.push_back(per_call_ns([&](int n) { fillpolys(n, xy); }, 1) / 1e6);
    closegraph();
    std::printf("%-52s kit %10.1f ms\n", "fillpoly, a star of a million points", median(ms));
    figures.push_back({"fillpoly, a star of a million points in 4000 x 3000", median(ms), "ms", 1000});
}

} // namespace

// With an argument, only the rows whose names hold it.
int main(int argc, char** argv)
{
    if (argc > 1)
        only = argv[1];
    try {
        peer::open_allegro(600, 400);
        rows_in(600, 400);
        rows_in(4000, 3000);
        same_polygon_both_sizes();
        million_points();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "raster_bench: %s\n", e.what());
        return 1;
    }
    return print_figures("The rasterisers against Allegro 4 and their limit, medians of interleaved rounds", figures) == 0
               ? 0
               : 1;
}
