// What the teacher's views cost the kit's thread: a full-frame present of
// the 600 x 400 picture at zoom 3, and in full screen on a 1920 x 1080
// screen (2.7 times, centred). Runs under an X server of that size (the
// bench command starts a virtual one). With --fit, on a server of any size:
// a full-frame present at BGI_ZOOM=fit, the largest scale the screen takes.
#include <graphics.h>

#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <vector>

#include "measure.h"
#include "report.h"
#include "api/session.h"
#include "xwin.h"

namespace {

double full_frame_present_ms()
{
    constexpr int presents = 60;
    bgi::detail::wait_shown();
    const std::int64_t before = kit_threads_cpu_ns();
    for (int i = 0; i < presents; ++i) {
        setfillstyle(SOLID_FILL, i & 1 ? BLUE : LIGHTRED);
        bar(0, 0, 600, 400);
        bgi::detail::wait_shown();
    }
    return double(kit_threads_cpu_ns() - before) / presents / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<Figure> figures;
    if (argc > 1 && std::string(argv[1]) == "--fit") {
        setenv("BGI_ZOOM", "fit", 1);
        if (initwindow(600, 400, "fit bench") != 0)
            return 1;
        xwin::Connection x;
        const xwin::Geometry screen = xwin::geometry(x.get(), DefaultRootWindow(x.get()));
        figures.push_back({"kit thread per full-frame present at fit on " + std::to_string(screen.width) + " x " +
                               std::to_string(screen.height),
                           full_frame_present_ms(), "ms", 4});
        closegraph();
        return print_figures("The teacher's views at fit", figures) == 0 ? 0 : 1;
    }
    setenv("BGI_ZOOM", "3", 1);
    if (initwindow(600, 400, "zoom bench") != 0)
        return 1;
    figures.push_back({"kit thread per full-frame present, zoom 3", full_frame_present_ms(), "ms", 8});
    closegraph();
    unsetenv("BGI_ZOOM");

    if (initwindow(600, 400, "full screen bench") != 0)
        return 1;
    xwin::Connection x;
    const ::Window w = xwin::find(x.get(), "full screen bench");
    xwin::type_key(x.get(), w, "F11");
    const xwin::Geometry screen = xwin::geometry(x.get(), DefaultRootWindow(x.get()));
    const bool full = xwin::wait_until(x.get(), w, [&] {
        const xwin::Geometry g = xwin::geometry(x.get(), w);
        return g.width == screen.width && g.height == screen.height;
    });
    if (!full)
        figures.push_back({"the window did not go full screen", 1, "", 0});
    figures.push_back({"kit thread per full-frame present, full screen " + std::to_string(screen.width) + " x " +
                           std::to_string(screen.height),
                       full_frame_present_ms(), "ms", 12});
    closegraph();
    return print_figures("The teacher's views", figures) == 0 ? 0 : 1;
}
