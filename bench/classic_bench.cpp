// What the classic calls cost in a 640 x 480 window with two pages (as
// initgraph opens it): a circle and a filled ellipse of radius 100, a
// flood fill of the whole area, a 100 x 100 block put, a cleared page, a
// page flip until it is on screen, and the peak memory of a run that flips
// pages; and the calls a careless or hostile program makes whose cost once
// grew with their arguments: ellipses of radius INT_MAX by 1, a polygon of a
// million random points, an XOR outline of 100,000 random segments. Runs
// under an X server (the bench command starts a virtual one).
#include <graphics.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <map>
#include <string>
#include <vector>

#include "child.h"
#include "measure.h"
#include "report.h"
#include "draw/fill.h"
#include "draw/pen.h"
#include "api/session.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::map<std::string, double> ns_per_call; // by benchmark name

void BM_circle(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state)
        setcolor(++i & 15), circle(320, 240, 100);
}

void BM_fillellipse(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state)
        setfillstyle(SOLID_FILL, ++i & 15), fillellipse(320, 240, 100, 100);
}

void BM_floodfill(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setfillstyle(SOLID_FILL, BLACK);
        bar(0, 0, 640, 480);
        state.ResumeTiming();
        setfillstyle(SOLID_FILL, 1 + (++i % 14));
        floodfill(320, 240, WHITE);
    }
}

// What a call costs should follow what it draws: a sector or an arc its
// angle, an outline the part of it that shows.
void BM_pieslice(benchmark::State& state)
{
    const int angle = static_cast<int>(state.range(0));
    int i = 0;
    for (auto _ : state)
        setfillstyle(SOLID_FILL, ++i & 15), pieslice(320, 240, 10, 10 + angle, 100);
}

void BM_arc(benchmark::State& state)
{
    const int angle = static_cast<int>(state.range(0));
    int i = 0;
    for (auto _ : state)
        setcolor(++i & 15), arc(320, 240, 10, 10 + angle, 100);
}

void BM_circle_around_the_window(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state)
        setcolor(++i & 15), circle(320, 240, 1000); // passes outside all four sides
}

// A 10 x 10 area inside its border, in a picture of the size asked for.
void BM_small_floodfill(benchmark::State& state)
{
    bgi::Image im(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bgi::Stroke st(im, im.bounds(), {.colour = WHITE});
    st.line(100, 100, 111, 100), st.line(111, 100, 111, 111), st.line(111, 111, 100, 111), st.line(100, 111, 100, 100);
    st.finish();
    int i = 0;
    for (auto _ : state)
        bgi::flood_fill(im, im.bounds(), 105, 105, WHITE, {bgi::pattern_tile(SOLID_FILL), std::uint8_t(1 + (++i & 7)), 0});
}

void BM_putimage(benchmark::State& state)
{
    std::vector<unsigned char> block(imagesize(0, 0, 99, 99));
    getimage(0, 0, 99, 99, block.data());
    int i = 0;
    for (auto _ : state)
        putimage(200 + (++i & 63), 150, block.data(), COPY_PUT);
}

// A label and a title in turn, as a program that mixes text sizes draws.
void BM_text_sizes_in_turn(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        settextstyle(SANS_SERIF_FONT, HORIZ_DIR, ++i & 1 ? 1 : 3);
        outtextxy(10, 300, "f(x) = 130 sin(x / -180)");
    }
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
}

void BM_cleardevice(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state)
        setbkcolor(++i & 1 ? BLUE : BLACK), cleardevice();
}

// From swapbuffers to the flipped page on screen, flips back to back: the
// kit shows at most one a frame, so this is the worst a game loop meets.
double page_flip_ms()
{
    std::vector<double> ms;
    for (int i = 0; i < 60; ++i) {
        setbkcolor(i & 1 ? GREEN : RED);
        cleardevice();
        const auto start = Clock::now();
        swapbuffers();
        bgi::detail::wait_shown();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// Resident memory now, in MB.
double resident_mb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

// One outtextxy of a string of every code point (a hostile caption): the
// memory the glyph cache keeps after it, and the longest another thread
// waits for the picture meanwhile (the window's thread would wait as long).
struct EveryCodePoint {
    double kept_mb;
    double longest_wait_ms;
};

EveryCodePoint every_code_point()
{
    std::string s;
    for (char32_t c = 0x20; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue;
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (c >> 18));
            s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
    outtextxy(0, 0, "warm");
    const double before = resident_mb();
    std::atomic<bool> drawing{true};
    double longest = 0;
    std::thread reader([&] {
        while (drawing) {
            const auto start = Clock::now();
            (void)bgi::detail::snapshot();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    });
    outtextxy(0, 300, s.c_str());
    drawing = false;
    reader.join();
    return {resident_mb() - before, longest};
}

// Seconds one call of f takes.
template <class F>
double seconds_of(F&& f)
{
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The slowest of the ellipses, filled ellipses and sectors whose one radius
// is INT_MAX and the other 1, either way round, centred in the window.
double flat_ellipses_ms()
{
    double slowest = 0;
    for (const auto& [rx, ry] : {std::pair{INT_MAX, 1}, std::pair{1, INT_MAX}}) {
        slowest = std::max(slowest, seconds_of([&] { ellipse(320, 240, 0, 360, rx, ry); }));
        slowest = std::max(slowest, seconds_of([&] { ellipse(320, 240, 10, 200, rx, ry); }));
        slowest = std::max(slowest, seconds_of([&] { fillellipse(320, 240, rx, ry); }));
        slowest = std::max(slowest, seconds_of([&] { sector(320, 240, 10, 200, rx, ry); }));
    }
    return slowest * 1e3;
}

std::vector<int> random_points(std::size_t n, unsigned seed)
{
    std::vector<int> xy(2 * n);
    for (std::size_t i = 0; i < xy.size(); ++i)
        xy[i] = static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % (i % 2 ? 480 : 640);
    return xy;
}

double million_point_fillpoly_s()
{
    const std::vector<int> xy = random_points(1000000, 7);
    return seconds_of([&] { fillpoly(1000000, xy.data()); });
}

double xor_outline_s()
{
    const std::vector<int> xy = random_points(100000, 11);
    setwritemode(XOR_PUT);
    const double s = seconds_of([&] { drawpoly(100000, xy.data()); });
    setwritemode(COPY_PUT);
    return s;
}

double flipping_run_peak_rss_mb()
{
    return peak_rss_mb_of(PAGES_TARGET);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk)
        return 1;
    setcolor(WHITE);
    rectangle(0, 0, 639, 479);
    benchmark::RegisterBenchmark("circle, radius 100", BM_circle);
    benchmark::RegisterBenchmark("fillellipse, radius 100", BM_fillellipse);
    benchmark::RegisterBenchmark("floodfill, the whole area", BM_floodfill)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("putimage, 100 x 100", BM_putimage);
    benchmark::RegisterBenchmark("cleardevice", BM_cleardevice);
    benchmark::RegisterBenchmark("text, two sizes in turn", BM_text_sizes_in_turn);
    benchmark::RegisterBenchmark("pieslice", BM_pieslice)->Arg(45)->Arg(315);
    benchmark::RegisterBenchmark("arc", BM_arc)->Arg(45)->Arg(315);
    benchmark::RegisterBenchmark("circle around the window", BM_circle_around_the_window);
    benchmark::RegisterBenchmark("small floodfill", BM_small_floodfill)->Args({640, 480})->Args({4000, 3000});
    Collect reporter(ns_per_call);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    setcolor(WHITE);
    std::vector<Figure> figures{
        {"circle of radius 100, per call", ns_per_call["circle, radius 100"] / 1e3, "us", 2},
        {"fillellipse of radius 100, per call", ns_per_call["fillellipse, radius 100"] / 1e3, "us", 20},
        {"floodfill of the whole 640 x 480 area", ns_per_call["floodfill, the whole area"] / 1e6, "ms", 1},
        {"putimage of 100 x 100, per call", ns_per_call["putimage, 100 x 100"] / 1e3, "us", 10},
        {"cleardevice, per call", ns_per_call["cleardevice"] / 1e3, "us", 50},
        {"settextstyle and outtextxy, two sizes in turn, per call", ns_per_call["text, two sizes in turn"] / 1e3, "us",
         20},
        // In proportion to the angle, but for what every call pays: a slice
        // fills each row it spans (10 to 55 degrees spans 41 % of the disc's
        // rows) and strokes two radii, so even at a whole disc's cost a row
        // the slices' figure would be near 0.4; an arc has its ends and set-up.
        {"pieslice of 45 degrees over one of 315", ns_per_call["pieslice/45"] / ns_per_call["pieslice/315"], "", 0.75},
        {"arc of 45 degrees over one of 315", ns_per_call["arc/45"] / ns_per_call["arc/315"], "", 0.5},
        {"circle of radius 1000 round the window over radius 100",
         ns_per_call["circle around the window"] / ns_per_call["circle, radius 100"], "", 1},
        {"10 x 10 floodfill in 4000 x 3000 over in 640 x 480",
         ns_per_call["small floodfill/4000/3000"] / ns_per_call["small floodfill/640/480"], "", 2},
        {"page flip until shown, back to back, median", page_flip_ms(), "ms", 17},
        {"ellipse, fillellipse or sector of radii INT_MAX and 1, slowest", flat_ellipses_ms(), "ms", 1},
        {"fillpoly of a million random points", million_point_fillpoly_s(), "s", 3},
        {"XOR drawpoly of 100,000 random segments", xor_outline_s(), "s", 0.5},
    };
    const EveryCodePoint every = every_code_point();
    figures.push_back({"memory kept after a text of every code point", every.kept_mb, "MB", 10});
    figures.push_back({"longest wait for the picture meanwhile", every.longest_wait_ms, "ms", 17});
    closegraph();
    figures.push_back({"peak resident memory of a run with two pages", flipping_run_peak_rss_mb(), "MB", 24});
    return print_figures("The classic calls' figures", figures) == 0 ? 0 : 1;
}
