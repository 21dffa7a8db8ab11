// What the kit costs beside the demonstration's delay: each drawing call
// with the window open and its thread presenting, the whole drawing of a
// demo run, how soon a change reaches the X server, what the kit's threads
// spend per present and while idle, start-up, and a whole run's memory.
// Runs under an X server (the bench command starts a virtual one).
#include <graphics.h>

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <dirent.h>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "child.h"
#include "measure.h"
#include "plot.h"
#include "report.h"
#include "search.h"
#include "api/session.h"
#include "xwin.h"

void grafika();
void opis1();
void opis2();
void opis3();

// The demonstration's pauses taken out: its drawing alone is measured.
void czekaj(std::uint32_t) {}

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const char* const longest_caption =
    "Nastepnie wyznaczamy jego podprzedzial uzywajac metody zlotego podzialu";

std::map<std::string, double> ns_per_call; // by benchmark name

void BM_putpixel(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        putpixel(100 + (i & 255), 300 + ((i >> 8) & 63), (i >> 3) & 15);
        ++i;
    }
}

void BM_marker_stroke(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state)
        setcolor(i++ & 1 ? RED : BLACK), line(300, 180, 300, 199);
}

void BM_axis(benchmark::State& state)
{
    for (auto _ : state)
        line(0, 200, 599, 200);
}

void BM_caption_bar(benchmark::State& state)
{
    for (auto _ : state)
        bar(20, 20, 600, 60);
}

void BM_caption_text(benchmark::State& state)
{
    outtextxy(20, 20, longest_caption); // warms the glyph cache
    for (auto _ : state)
        outtextxy(20, 20, longest_caption);
}

// Thirty characters in the classic 8 x 8 font and in a stroked font; the
// caption's face is set again after.
constexpr const char* thirty = "The quick brown fox, 123456789";

void BM_text_in(benchmark::State& state, int font, int size)
{
    settextstyle(font, HORIZ_DIR, size);
    for (auto _ : state)
        outtextxy(20, 100, thirty);
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
}

// Every kit call of the scenes after the window is open, in order.
void BM_demo_drawing(benchmark::State& state)
{
    for (auto _ : state) {
        settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
        setfillstyle(SOLID_FILL, BLACK);
        opis1();
        rysowanie();
        opis2();
        std::FILE* keep = stdout;
        stdout = std::fopen("/dev/null", "w"); // the trace, out of the way
        licz();
        std::fclose(stdout);
        stdout = keep;
        opis3();
    }
}

// From a drawing call's return until a second X connection reads the
// change. Apart: each change comes after the window has gone quiet for
// 20 ms. Back to back: each comes as soon as the last one was seen, so the
// kit's once-a-frame pacing holds it back.
double presentation_latency_ms(Display* x, ::Window w, bool apart)
{
    std::vector<double> ms;
    for (int i = 0; i < 60; ++i) {
        if (apart)
            std::this_thread::sleep_for(20ms);
        const int colour = i & 1 ? LIGHTGREEN : LIGHTRED;
        putpixel(450, 300, colour);
        const auto start = Clock::now();
        const unsigned long want = colour == LIGHTGREEN ? 0x00FF00 : 0xFF0000;
        for (;;) {
            XImage* im = XGetImage(x, w, 450, 300, 1, 1, AllPlanes, ZPixmap);
            const unsigned long p = XGetPixel(im, 0, 0) & 0xFFFFFF;
            XDestroyImage(im);
            if (p == want)
                break;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return median(ms);
}

// The kit's threads' CPU per present, for changes of the given kind.
template <class Change>
double present_cost_us(int presents, Change change)
{
    const std::int64_t before = kit_threads_cpu_ns();
    for (int i = 0; i < presents; ++i) {
        change(i);
        bgi::detail::wait_shown();
    }
    return double(kit_threads_cpu_ns() - before) / presents / 1e3;
}

// The longest a putpixel takes while the kit's thread presents a full
// frame every frame: a call that waited for a present would show its cost.
// The longest putpixel in a second of full frames presented back to back,
// the median of five such seconds: one second's longest holds whatever
// the machine did meanwhile (an idle window sees 0.4 ms now and then on a
// virtual machine), the median what the presents cost a call.
double longest_call_while_presenting_us()
{
    std::vector<double> longest_each_second;
    for (int second = 0; second < 5; ++second) {
        double longest = 0;
        const auto end = Clock::now() + 1s;
        for (int i = 0; Clock::now() < end; ++i) {
            setfillstyle(SOLID_FILL, i & 1 ? BLUE : BLACK);
            bar(0, 0, 600, 400);
            for (int k = 0; k < 1000; ++k) {
                const auto start = Clock::now();
                putpixel(k % 600, 399, WHITE);
                longest = std::max(longest, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            }
        }
        longest_each_second.push_back(longest);
    }
    return median(longest_each_second);
}

// Share of a 2 s busy wait of the main thread that the kit's threads use.
double idle_share_percent()
{
    bgi::detail::wait_shown();
    const std::int64_t before = kit_threads_cpu_ns();
    const auto end = Clock::now() + 2s;
    while (Clock::now() < end)
        __asm__ volatile("");
    return double(kit_threads_cpu_ns() - before) / 2e9 * 100;
}

double startup_ms()
{
    std::vector<double> ms;
    for (int i = 0; i < 10; ++i) {
        const auto start = Clock::now();
        child::Process p({STARTUP_TARGET});
        p.read_until("mapped\n");
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        p.wait(5s);
    }
    return median(ms);
}

double demo_peak_rss_mb()
{
    return peak_rss_mb_of(DEMO_BINARY);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (initwindow(600, 400, "kit bench") != 0)
        return 1;
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
    setfillstyle(SOLID_FILL, BLACK);
    benchmark::RegisterBenchmark("putpixel", BM_putpixel);
    benchmark::RegisterBenchmark("line, marker stem of 20 pixels", BM_marker_stroke);
    benchmark::RegisterBenchmark("line, the full-width axis", BM_axis);
    benchmark::RegisterBenchmark("bar, a caption band", BM_caption_bar);
    benchmark::RegisterBenchmark("outtextxy, the longest caption", BM_caption_text);
    benchmark::RegisterBenchmark("outtextxy, 30 characters, 8 x 8 font", BM_text_in, DEFAULT_FONT, 1);
    benchmark::RegisterBenchmark("outtextxy, 30 characters, triplex", BM_text_in, TRIPLEX_FONT, 4);
    benchmark::RegisterBenchmark("the drawing of a whole demo run", BM_demo_drawing)
        ->Unit(benchmark::kMicrosecond);
    Collect reporter(ns_per_call);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    xwin::Connection x;
    const ::Window w = xwin::find(x.get(), "kit bench");
    std::vector<Figure> figures{
        {"putpixel, per call", ns_per_call["putpixel"], "ns", 50},
        {"line of 20 pixels (a marker stroke), per call",
         ns_per_call["line, marker stem of 20 pixels"], "ns", 1000},
        {"line across the window (the x axis), per call", ns_per_call["line, the full-width axis"],
         "ns", 5000},
        {"bar over a caption band, per call", ns_per_call["bar, a caption band"], "ns", 20000},
        {"outtextxy of the longest caption, glyphs cached",
         ns_per_call["outtextxy, the longest caption"] / 1e3, "us", 20},
        {"outtextxy of 30 characters in the 8 x 8 font", ns_per_call["outtextxy, 30 characters, 8 x 8 font"] / 1e3,
         "us", 20},
        {"outtextxy of 30 characters in a stroked font (triplex, size 4)",
         ns_per_call["outtextxy, 30 characters, triplex"] / 1e3, "us", 20},
        {"all drawing of one demo run, pauses taken out",
         ns_per_call["the drawing of a whole demo run"] / 1e6, "ms", 5},
        {"drawing call to X server, median, changes apart", presentation_latency_ms(x.get(), w, true),
         "ms", 17},
        {"drawing call to X server, median, back to back", presentation_latency_ms(x.get(), w, false),
         "ms", 17},
        {"kit thread per present, a marker-sized change", present_cost_us(100, [](int i) {
             setcolor(i & 1 ? RED : WHITE);
             line(300, 180, 300, 199);
         }),
         "us", 1000},
        {"kit thread per present, the full frame", present_cost_us(100, [](int i) {
             setfillstyle(SOLID_FILL, i & 1 ? BLUE : BLACK);
             bar(0, 0, 600, 400);
         }),
         "us", 5000},
        {"longest putpixel in a second of full-frame presents, median of 5", longest_call_while_presenting_us(), "us",
         200},
        {"kit threads while the program busy-waits 2 s", idle_share_percent(), "%", 0.2},
        {"start-up to the window mapped, median of 10", startup_ms(), "ms", 100},
    };
    closegraph();
    figures.push_back({"peak resident memory of a whole demo run", demo_peak_rss_mb(), "MB", 20});
    return print_figures("The kit's figures", figures) == 0 ? 0 : 1;
}
