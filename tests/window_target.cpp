// A program for the window tests to run and close: opens a window titled
// argv[1], prints "ready" once it is shown, leaves a line unflushed in
// standard output, then busy-waits (close flag on) or, with "keep-open",
// ignores the close box and ends on the first key typed into the window.
// With "pies", "polygons" or "flat" as argv[2] it draws instead, call after
// call for ever: pie slices of radius 230, polygons of 1000 random points,
// or ellipses of radius INT_MAX by 1.
#include <graphics.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const bool keep_open = argc > 2 && std::strcmp(argv[2], "keep-open") == 0;
    if (initwindow(200, 100, argv[1], 0, 0, false, !keep_open) != 0)
        return 3;
    line(0, 0, 199, 99);
    // The line waits in stdout's buffer before "ready" goes out past it, so
    // a close request that follows "ready" always finds it there.
    std::printf("a line still in the buffer\n");
    static const char ready[] = "ready\n";
    if (write(STDOUT_FILENO, ready, sizeof ready - 1) != sizeof ready - 1)
        return 4;
    if (keep_open) {
        std::printf("key %d\n", getch());
        return 0;
    }
    const char* drawing = argc > 2 ? argv[2] : "";
    std::vector<int> points(2000);
    for (unsigned i = 0, seed = 5; i < points.size(); ++i)
        points[i] = static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % (i % 2 ? 100 : 200);
    for (int i = 0;; ++i) {
        setfillstyle(SOLID_FILL, 1 + i % 15);
        if (std::strcmp(drawing, "pies") == 0)
            pieslice(100, 50, 0, 1 + i % 359, 230);
        else if (std::strcmp(drawing, "polygons") == 0)
            fillpoly(1000, points.data());
        else if (std::strcmp(drawing, "flat") == 0)
            fillellipse(100, 50, i % 2 ? INT_MAX : 1, i % 2 ? 1 : INT_MAX);
        else
            __asm__ volatile("");
    }
}
