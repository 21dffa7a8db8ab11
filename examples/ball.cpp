// A ball bouncing in the window, each frame drawn on the hidden page and
// then shown whole. Runs until a key is pressed, or for as many frames as
// its argument says (for making slides).
#include <graphics.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    const long frames = argc > 1 ? std::atol(argv[1]) : -1;
    if (initwindow(400, 300, "Ball", 0, 0, true) != 0)
        return 1;
    int x = 60, y = 50, dx = 5, dy = 3;
    int page = 0;
    for (long frame = 0; frame != frames && !kbhit(); ++frame) {
        setactivepage(page);
        setbkcolor(BLUE);
        cleardevice();
        setcolor(WHITE);
        rectangle(0, 0, getmaxx(), getmaxy());
        setfillstyle(SOLID_FILL, YELLOW);
        fillellipse(x, y, 20, 20);
        setvisualpage(page);
        page = 1 - page;
        if (x + dx < 20 || x + dx > getmaxx() - 20)
            dx = -dx;
        if (y + dy < 20 || y + dy > getmaxy() - 20)
            dy = -dy;
        x += dx;
        y += dy;
        delay(20);
    }
    if (kbhit())
        getch();
    closegraph();
    return 0;
}
