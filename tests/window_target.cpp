// A program for the window tests to run and close: opens a window titled
// argv[1], prints "ready" once it is shown, leaves a line unflushed in
// standard output, then busy-waits (close flag on) or, with "keep-open",
// ignores the close box and ends on the first key typed into the window.
#include <graphics.h>

#include <cstdio>
#include <cstring>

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
    for (;;)
        __asm__ volatile("");
}
