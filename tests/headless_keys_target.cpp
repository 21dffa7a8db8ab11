// Reads keys, without a window as a program recorded headless does or in
// its window: says what kbhit reports, then prints each key until Escape,
// then kbhit again.
#include <graphics.h>

#include <cstdio>

int main()
{
    if (initwindow(40, 30, "keys") != 0)
        return 1;
    std::printf("kbhit %d\n", kbhit());
    std::fflush(stdout);
    for (int key = 0; key != 27;) {
        key = getch();
        std::printf("key %d\n", key);
        std::fflush(stdout);
    }
    std::printf("kbhit %d\n", kbhit());
    return 0;
}
