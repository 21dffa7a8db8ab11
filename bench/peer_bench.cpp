// The kit side by side with its peers on the same work, in one process, in
// interleaved rounds: Allegro 4 and SDL2_gfx, each where it has the
// operation, with the same coordinates and counts as the kit, the median
// of the rounds for each, and the ratio kit / peer. Also putpixel against
// the same store done by hand under one mutex. The kit runs without a
// window. Where the BGI call also strokes an outline (fillellipse,
// fillpoly, pieslice), so do the peers.
// With --readme, prints the table as the README's Markdown rows.
#include <graphics.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <condition_variable>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "peer_allegro.h"
#include "peer_sdl_gfx.h"
#include "report.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const thirty = "Zloty podzial, metoda i wynik!"; // 30 characters

// One peer's side of an operation; none where it lacks the operation.
struct Side {
    std::function<void(int)> run;
    double target = 0; // the ratio kit / peer must stay at or below; 0: shown only
};

struct Operation {
    const char* name;
    int n; // calls per timed batch
    std::function<void(int)> kit;
    Side allegro, gfx;
    bool on_obstacles = false; // drawn on a fresh picture of five obstacles
};

struct Peer {
    const char* name;
    Side Operation::*side;
};

const Peer peers[] = {{"Allegro 4", &Operation::allegro}, {"SDL2_gfx", &Operation::gfx}};

// Nanoseconds per call of f(n), one batch.
double per_call_ns(const std::function<void(int)>& f, int n)
{
    const auto start = Clock::now();
    f(n);
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / n;
}

// A time for the table: nanoseconds below 10 us, microseconds above.
std::string ns(double t)
{
    char s[32];
    if (t < 10000)
        std::snprintf(s, sizeof s, t < 100 ? "%.1f ns" : "%.0f ns", t);
    else
        std::snprintf(s, sizeof s, "%.0f us", t / 1000);
    return s;
}

// An arc, and a filled slice, of radius 100 from 10 degrees on.
Operation arc_of(const char* name, int degrees)
{
    return {name, 2000,
            [degrees](int n) {
                for (int i = 0; i < n; ++i)
                    setcolor(i & 15), arc(320, 240, 10, 10 + degrees, 100);
            },
            // Shown beside Allegro's, whose arcs are its quickest calls; the
            // arcs' own target is their cost in proportion to the angle.
            {[degrees](int n) { peer::arcs(n, degrees); }}, {[degrees](int n) { peer::gfx::arcs(n, degrees); }}};
}

Operation pieslice_of(const char* name, int degrees)
{
    return {name, 500,
            [degrees](int n) {
                for (int i = 0; i < n; ++i)
                    setfillstyle(SOLID_FILL, i & 15), pieslice(320, 240, 10, 10 + degrees, 100);
            },
            {}, {[degrees](int n) { peer::gfx::pies(n, degrees); }, 1.0}};
}

void kit_obstacles()
{
    setfillstyle(SOLID_FILL, BLACK);
    bar(0, 0, 640, 480);
    setcolor(WHITE);
    rectangle(0, 0, 639, 479);
    setfillstyle(SOLID_FILL, WHITE);
    for (int k = 0; k < 5; ++k)
        bar(60 + 110 * k, 100 + 40 * k, 101 + 110 * k, 161 + 40 * k);
}

} // namespace

int main(int argc, char** argv)
{
    const bool readme = argc > 1 && std::strcmp(argv[1], "--readme") == 0;
    try {
        peer::open_allegro(640, 480);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "peer_bench: %s (install liballegro4-dev)\n", e.what());
        return 1;
    }
    try {
        peer::gfx::open(640, 480);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "peer_bench: %s\n", e.what());
        return 1;
    }
    if (initwindow(640, 480, "peer bench") != 0)
        return 1;
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);

    std::mt19937 rng(20261223);
    std::vector<int> segments(4 * 1024);
    for (std::size_t i = 0; i < segments.size(); ++i)
        segments[i] = static_cast<int>(rng() % (i % 2 ? 480u : 640u));
    int hexagon[12];
    for (int k = 0; k < 6; ++k) {
        hexagon[2 * k] = 320 + static_cast<int>(80 * std::cos(k * 3.14159265358979 / 3));
        hexagon[2 * k + 1] = 240 + static_cast<int>(80 * std::sin(k * 3.14159265358979 / 3));
    }
    std::vector<unsigned char> block(imagesize(0, 0, 99, 99));
    getimage(0, 0, 99, 99, block.data());

    // The same store by hand: a picture of bytes under one uncontended mutex.
    std::vector<unsigned char> by_hand(640 * 480);
    std::mutex lock;

    const std::vector<Operation> operations{
        {"putpixel", 20000,
         [](int n) {
             for (int i = 0; i < n; ++i)
                 putpixel(100 + (i & 255), 300 + ((i >> 8) & 63), (i >> 3) & 15);
         },
         {peer::putpixels, 2.0}, {peer::gfx::putpixels}},
        {"line, random end points", 2000,
         [&](int n) {
             for (int i = 0; i < n; ++i) {
                 const int* p = &segments[static_cast<std::size_t>(4 * (i % 1024))];
                 setcolor(i & 15);
                 line(p[0], p[1], p[2], p[3]);
             }
         },
         {[&](int n) { peer::lines(n, segments.data(), 1024); }, 1.0},
         {[&](int n) { peer::gfx::lines(n, segments.data(), 1024); }}},
        {"circle, radius 100", 2000,
         [](int n) {
             for (int i = 0; i < n; ++i)
                 setcolor(i & 15), circle(320, 240, 100);
         },
         {peer::circles, 1.0}, {peer::gfx::circles}},
        arc_of("arc of 45 degrees, radius 100", 45),
        arc_of("arc of 315 degrees, radius 100", 315),
        {"fillellipse, radius 100, outlined", 500,
         [](int n) {
             for (int i = 0; i < n; ++i)
                 setfillstyle(SOLID_FILL, i & 15), fillellipse(320, 240, 100, 100);
         },
         {peer::fillellipses, 1.0}, {peer::gfx::fillellipses}},
        pieslice_of("pieslice of 45 degrees, radius 100", 45),
        pieslice_of("pieslice of 315 degrees, radius 100", 315),
        {"bar, 100 x 100", 2000,
         [](int n) {
             for (int i = 0; i < n; ++i)
                 setfillstyle(SOLID_FILL, i & 15), bar(100, 100, 200, 200);
         },
         {peer::bars, 1.0}, {peer::gfx::bars}},
        {"putimage, 100 x 100", 2000,
         [&](int n) {
             for (int i = 0; i < n; ++i)
                 putimage(200 + (i & 7), 150, block.data(), COPY_PUT);
         },
         {peer::blits, 1.0}, {}},
        // Unlike work: the kit's sans face, whose cells are 19 pixels high,
        // against the peers' 8 x 8 fonts; text_bench sets the kit's 8 x 8
        // font against Allegro's.
        {"text, 30 characters, sans face against the peers' 8 x 8", 2000,
         [](int n) {
             for (int i = 0; i < n; ++i)
                 outtextxy(20, 20, thirty);
         },
         {[](int n) { peer::texts(n, thirty); }, 1.0}, {[](int n) { peer::gfx::texts(n, thirty); }}},
        {"fillpoly, hexagon R = 80, outlined", 1000,
         [&](int n) {
             for (int i = 0; i < n; ++i)
                 setfillstyle(SOLID_FILL, i & 15), fillpoly(6, hexagon);
         },
         {[&](int n) { peer::hexagons(n, hexagon); }, 1.0}, {[&](int n) { peer::gfx::hexagons(n, hexagon); }}},
        {"floodfill 640 x 480, 5 obstacles", 20,
         [](int n) {
             for (int i = 0; i < n; ++i)
                 setfillstyle(SOLID_FILL, 1 + (i & 1)), floodfill(320, 20, WHITE);
         },
         {peer::floodfills, 1.0}, {}, true},
    };

    constexpr int rounds = 15;
    std::vector<Figure> figures;
    std::vector<std::string> rows;
    for (const Operation& op : operations) {
        if (op.on_obstacles)
            kit_obstacles(), peer::obstacles();
        std::vector<double> kit, times[std::size(peers)];
        const auto round = [&](bool keep) {
            const double k = per_call_ns(op.kit, op.n);
            if (keep)
                kit.push_back(k);
            for (std::size_t p = 0; p < std::size(peers); ++p)
                if (const Side& side = op.*peers[p].side; side.run) {
                    const double t = per_call_ns(side.run, op.n);
                    if (keep)
                        times[p].push_back(t);
                }
        };
        round(false); // warm
        for (int r = 0; r < rounds; ++r)
            round(true);
        const double k = median(kit);
        std::string row = "| `" + std::string(op.name) + "` | " + ns(k);
        std::string targets;
        std::printf("%-38s kit %9.1f ns", op.name, k);
        for (std::size_t p = 0; p < std::size(peers); ++p) {
            const Side& side = op.*peers[p].side;
            if (!side.run) {
                row += " | | ";
                continue;
            }
            const double t = median(times[p]);
            char cell[80];
            std::snprintf(cell, sizeof cell, " | %s | %.2f", ns(t).c_str(), k / t);
            row += cell;
            std::printf("   %s %9.1f ns (%.2f)", peers[p].name, t, k / t);
            if (side.target > 0) {
                figures.push_back({std::string(op.name) + ": kit / " + peers[p].name, k / t, "", side.target + 1e-9});
                char target[60];
                std::snprintf(target, sizeof target, "%s<= %g against %s", targets.empty() ? "" : "; ", side.target,
                              peers[p].name);
                targets += target;
            }
        }
        rows.push_back(row + " | " + targets + " |");
        std::printf("\n");
    }
    {
        // A program of the kit's always has a second thread (its window's or
        // its recording's), and with one glibc's mutex takes its atomic
        // path; alone in the process it would not. So one idles meanwhile.
        std::mutex idle_lock;
        std::condition_variable idle_done;
        bool done = false;
        std::thread idle([&] {
            std::unique_lock g(idle_lock);
            idle_done.wait(g, [&] { return done; });
        });
        std::vector<double> kit, hand;
        const auto store = [&](int n) {
            for (int i = 0; i < n; ++i) {
                const std::lock_guard g(lock);
                by_hand[static_cast<std::size_t>((300 + ((i >> 8) & 63)) * 640 + 100 + (i & 255))] =
                    static_cast<unsigned char>((i >> 3) & 15);
            }
        };
        for (int r = 0; r < rounds; ++r) {
            kit.push_back(per_call_ns(operations[0].kit, 20000));
            hand.push_back(per_call_ns(store, 20000));
        }
        {
            const std::lock_guard g(idle_lock);
            done = true;
        }
        idle_done.notify_one();
        idle.join();
        const double k = median(kit), h = median(hand);
        figures.push_back({"putpixel: kit / the store by hand under a mutex", k / h, "", 3 + 1e-9});
        char row[200];
        std::snprintf(row, sizeof row, "| `putpixel` against a store by hand under a mutex (%.1f ns) | %.1f ns | | %.2f | | | <= 3 |", h, k, k / h);
        rows.emplace_back(row);
    }
    closegraph();
    peer::gfx::close();
    if (readme) {
        std::puts("| operation | kit | Allegro 4 | kit / Allegro | SDL2_gfx | kit / SDL2_gfx | target |");
        std::puts("|---|---|---|---|---|---|---|");
        for (const std::string& r : rows)
            std::puts(r.c_str());
    }
    return print_figures("The kit against its peers, medians of interleaved rounds", figures) == 0 ? 0 : 1;
}
