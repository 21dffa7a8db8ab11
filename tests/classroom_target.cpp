// A program for the teacher's controls: draws, busy-waits 1.5 s
// (a pause, for step mode), draws again and says what it has done, then
// animates with delay until a key comes.
#include <graphics.h>

#include <chrono>
#include <cstdio>

int main()
{
    if (initwindow(200, 100, "classroom") != 0)
        return 1;
    setfillstyle(SOLID_FILL, RED);
    bar(0, 0, 100, 100);
    std::printf("first\n");
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1500)) {
    }
    setfillstyle(SOLID_FILL, GREEN);
    bar(100, 0, 200, 100);
    std::printf("second, kbhit %d\n", kbhit());
    std::fflush(stdout);
    for (int i = 0; !kbhit(); ++i) {
        putpixel(i % 200, 99, YELLOW);
        delay(10);
    }
    std::printf("key %d\n", getch());
    return 0;
}
