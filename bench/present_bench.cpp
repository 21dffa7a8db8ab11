// What the teacher's step mode costs a drawing call (the same call in and
// out of it, in one run), and what a full-frame present costs the kit's
// threads at zooms 1 to 3 beyond what any present costs, against a memcpy
// of the same bytes; then the
// conversion into window pixels alone, without the X server, at those zooms
// and at fit on a 3840 x 2160 screen. Each row is the ratio it is judged
// by. Runs under an X server of 1920 x 1080 or more (the bench command
// starts a virtual one).
#include <graphics.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "measure.h"
#include "report.h"
#include "api/session.h"
#include "window/scaler.h"

namespace {

using Clock = std::chrono::steady_clock;

// The fastest of five runs of a million calls, per call.
double ns_per_call(const std::function<void(int)>& call)
{
    std::vector<double> runs;
    for (int run = 0; run < 5; ++run) {
        constexpr int calls = 1'000'000;
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i)
            call(i);
        runs.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls);
    }
    return *std::min_element(runs.begin(), runs.end());
}

void a_putpixel(int i)
{
    putpixel(100 + (i & 255), 300 + ((i >> 8) & 63), (i >> 3) & 15);
}

void a_short_line(int i)
{
    setcolor(i & 1 ? RED : WHITE);
    line(300, 180, 319, 180);
}

struct StepCost {
    double off, on; // ns per call
};

// Each call in a window of its own, out of step mode and in it, three
// times in turn: the fastest of each (what the presents and the machine
// add meanwhile is no cost of the gate's).
StepCost step_mode_cost(void (*call)(int))
{
    std::vector<double> off, on;
    for (int turn = 0; turn < 6; ++turn) {
        const bool step = turn & 1;
        if (step)
            setenv("BGI_STEP", "1", 1);
        else
            unsetenv("BGI_STEP");
        if (initwindow(600, 400, "step bench") != 0)
            std::exit(1);
        (step ? on : off).push_back(ns_per_call(call));
        closegraph();
    }
    unsetenv("BGI_STEP");
    return {*std::min_element(off.begin(), off.end()), *std::min_element(on.begin(), on.end())};
}

struct PresentCost {
    double whole, one_pixel; // the kit's threads' CPU per present, in ns
    double beyond;           // the whole's beyond the one pixel's, present by present
};

// The kit's threads' CPU for a present of the whole frame and for one of
// a single pixel, in turn in one window: the medians. The single pixel's
// is what every present costs whatever it shows (waking the window's
// thread, the X server's round trip, waking the program that waits for
// it); what the whole frame costs beyond it is the work on its bytes,
// which is what a memcpy of the same bytes is like for like with. Each
// whole-frame present is paired with the one-pixel present after it, so
// that what the machine adds meanwhile lands on both.
PresentCost present_cost()
{
    constexpr int presents = 60;
    std::vector<double> whole, one, beyond;
    bgi::detail::wait_shown();
    for (int i = 0; i < presents; ++i) {
        const int colour = i & 1 ? BLUE : LIGHTRED;
        std::int64_t before = kit_threads_cpu_ns();
        setfillstyle(SOLID_FILL, colour);
        bar(0, 0, 600, 400);
        bgi::detail::wait_shown();
        const std::int64_t middle = kit_threads_cpu_ns();
        whole.push_back(double(middle - before));
        before = kit_threads_cpu_ns();
        putpixel(300, 200, colour ^ 1);
        bgi::detail::wait_shown();
        one.push_back(double(kit_threads_cpu_ns() - before));
        beyond.push_back(whole.back() - one.back());
    }
    return {median(whole), median(one), median(beyond)};
}

// A memcpy of a frame of `bytes`, into one of two frames in turn (as a
// present writes a frame the X server has just read): the median, in ns.
double memcpy_ns(std::size_t bytes)
{
    std::vector<std::uint8_t> from(bytes, 1), to[2] = {std::vector<std::uint8_t>(bytes), std::vector<std::uint8_t>(bytes)};
    std::vector<double> ns;
    for (int i = 0; i < 60; ++i) {
        std::vector<std::uint8_t>& into = to[i & 1];
        const auto start = Clock::now();
        std::memcpy(into.data(), from.data(), bytes);
        ns.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
        from[static_cast<std::size_t>(i)] = into[bytes - 1 - static_cast<std::size_t>(i)]; // kept
    }
    return median(ns);
}

// The conversion alone: a 600 x 400 picture of all 16 colours drawn whole
// into window pixels laid out as view says; the median of 30, in ns.
double conversion_ns(bgi::Presentation view, int client_w, int client_h)
{
    view.lay_out(client_w, client_h, 600, 400);
    bgi::Image picture(600, 400);
    std::mt19937 random(1);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x)
            picture.put_pixel(x, y, static_cast<std::uint8_t>(random() % 16));
    bgi::MappedColours colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = static_cast<std::uint32_t>(i * 0x0F0F0F);
    bgi::Scaler scaler;
    scaler.lay_out(view);
    bgi::WindowPixels out;
    out.width = client_w;
    out.height = client_h;
    out.pixels.assign(static_cast<std::size_t>(client_w) * static_cast<std::size_t>(client_h), 0);
    std::vector<double> ns;
    for (int i = 0; i < 30; ++i) {
        const auto start = Clock::now();
        scaler.draw(picture, colours, picture.bounds(), out);
        ns.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    }
    return median(ns);
}

} // namespace

int main()
{
    alarm(600); // a pause the gate should not have found would hold the bench for good
    std::vector<Figure> figures;
    struct Call {
        const char* name;
        void (*call)(int);
    };
    for (const auto& [name, call] : {Call{"putpixel", a_putpixel}, Call{"line of 20 pixels", a_short_line}}) {
        const StepCost c = step_mode_cost(call);
        figures.push_back({std::string(name) + " in step mode / outside it (" + std::to_string(c.on).substr(0, 5) +
                               " / " + std::to_string(c.off).substr(0, 5) + " ns)",
                           c.on / c.off, "x", 1.5});
    }
    for (int zoom = 1; zoom <= 3; ++zoom) {
        setenv("BGI_ZOOM", std::to_string(zoom).c_str(), 1);
        if (initwindow(600, 400, "present bench") != 0)
            return 1;
        const PresentCost present = present_cost();
        closegraph();
        const double copy = memcpy_ns(std::size_t{600} * 400 * 4 * static_cast<std::size_t>(zoom * zoom));
        const auto us = [](double ns) { return std::to_string(ns / 1e3).substr(0, 5); };
        figures.push_back({"full-frame present, zoom " + std::to_string(zoom) +
                               ", kit threads beyond a one-pixel present / memcpy (" + us(present.beyond) + " / " + us(copy) +
                               " us; the whole " + us(present.whole) + ", one pixel " + us(present.one_pixel) +
                               " us; the whole / memcpy " +
                               std::to_string(present.whole / copy).substr(0, 4) + " x)",
                           present.beyond / copy, "x", 5});
    }
    unsetenv("BGI_ZOOM");
    struct Layout {
        const char* name;
        int zoom, client_w, client_h;
        bool fit;
    };
    for (const Layout& l : {Layout{"zoom 1", 1, 600, 400, false}, Layout{"zoom 2", 2, 1200, 800, false},
                            Layout{"zoom 3", 3, 1800, 1200, false}, Layout{"fit on 3840 x 2160", 1, 3840, 2160, true}}) {
        bgi::Presentation view;
        view.zoom = l.zoom;
        view.fit = l.fit;
        const double convert = conversion_ns(view, l.client_w, l.client_h);
        view.lay_out(l.client_w, l.client_h, 600, 400);
        const double copy = memcpy_ns(std::size_t{4} * static_cast<std::size_t>(view.shown_w) *
                                      static_cast<std::size_t>(view.shown_h));
        figures.push_back({std::string("conversion alone, ") + l.name + " / memcpy (" +
                               std::to_string(convert / 1e3).substr(0, 6) + " / " +
                               std::to_string(copy / 1e3).substr(0, 6) + " us)",
                           convert / copy, "x", 5});
    }
    return print_figures("Step mode and the present", figures) == 0 ? 0 : 1;
}
