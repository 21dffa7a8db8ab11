// A numbered recording (BGI_RECORD=DIR/%05d.png, a picture at every pause)
// of 2,000 and of 10,000 pauses, headless: the time a picture takes must
// not grow with the pictures already in the folder. The folder is in
// memory (/dev/shm) where there is one, so that the disk's flushes, which
// vary from run to run, do not hide the kit's own time.
#include <graphics.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "report.h"

namespace {

// Seconds for a run of that many pauses into a new folder under base,
// each pause a picture; the folder is removed after.
double seconds_for(const std::filesystem::path& base, int pauses)
{
    const std::filesystem::path folder = base / std::to_string(pauses);
    std::filesystem::create_directory(folder);
    setenv("BGI_RECORD", (folder / "%05d.png").c_str(), 1);
    const auto start = std::chrono::steady_clock::now();
    if (initwindow(40, 30) != 0)
        std::exit(3);
    for (int i = 0; i < pauses; ++i) {
        putpixel(i % 40, i / 40 % 30, 1 + i % 15);
        delay(0); // a pause: the next drawing call writes its picture
    }
    putpixel(0, 0, WHITE);
    closegraph();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const auto made = std::distance(std::filesystem::directory_iterator(folder), {});
    if (made != pauses + 1) {
        std::fprintf(stderr, "%d pauses made %ld files\n", pauses, static_cast<long>(made));
        std::exit(4);
    }
    std::filesystem::remove_all(folder);
    return took.count();
}

} // namespace

int main()
{
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "BGI_STEP"})
        unsetenv(v);
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path where = std::filesystem::is_directory(memory) ? memory
                                                                              : std::filesystem::temp_directory_path();
    std::string pattern = (where / "bgi-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 2;
    const std::filesystem::path base = pattern;
    const double small = seconds_for(base, 2000), large = seconds_for(base, 10000);
    std::filesystem::remove_all(base);
    std::printf("In %s: 2,000 pauses %.2f s, 10,000 pauses %.2f s\n", where.c_str(), small, large);
    const std::vector<Figure> figures{
        {"ms a picture, of 10,000 pauses", large / 10000 * 1e3, "ms", where == memory ? 1.0 : 10.0},
        {"a picture's time at 10,000 pauses / at 2,000", (large / 10000) / (small / 2000), "", 1.5},
    };
    return print_figures("A numbered recording's figures", figures) == 0 ? 0 : 1;
}
