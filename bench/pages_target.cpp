// A run with two pages, for its peak memory: 200 frames, each drawn on the
// hidden page and then shown, as a game loop does.
#include <graphics.h>

int main()
{
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk)
        return 1;
    for (int frame = 0; frame < 200; ++frame) {
        setbkcolor(frame & 1 ? BLUE : BLACK);
        cleardevice();
        setfillstyle(frame % 12, YELLOW);
        fillellipse(100 + frame * 2, 240, 60, 60);
        outtextxy(10, 10, "Two pages");
        swapbuffers();
    }
    closegraph();
    return 0;
}
