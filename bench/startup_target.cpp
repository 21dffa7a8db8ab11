// Opens a window and says so: start-up is measured to this line.
#include <graphics.h>

#include <cstdio>

int main()
{
    if (initwindow(600, 400, "start-up") != 0)
        return 1;
    std::printf("mapped\n");
    std::fflush(stdout);
    return 0;
}
