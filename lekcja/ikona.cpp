// Draws the lesson's icon, 64 x 64: a parabola over the shaded interval,
// its ends and inner points marked in the window's colours and shapes.
// Recorded at build time (BGI_RECORD) for the window and the desktop menu.
#include <graphics.h>

int main()
{
    if (initwindow(64, 64, "lekcja-ikona") != 0)
        return 1;
    setbkcolor(COLOR(20, 22, 30));
    cleardevice();
    setfillstyle(SOLID_FILL, COLOR(36, 56, 84));
    bar(18, 6, 47, 50);
    setcolor(COLOR(245, 245, 245));
    moveto(3, 8);
    for (int x = 4; x <= 60; ++x) {
        const int dx = x - 32;
        lineto(x, 44 - (36 * dx * dx) / (29 * 29));
    }
    setcolor(COLOR(165, 168, 180));
    line(3, 51, 60, 51);
    // a and b in blue, a square and a diamond; xL and xR triangles.
    setcolor(COLOR(0, 114, 178));
    line(18, 6, 18, 51);
    line(46, 6, 46, 51);
    setfillstyle(SOLID_FILL, COLOR(0, 114, 178));
    bar(15, 48, 22, 55);
    const int diamond[] = {46, 47, 50, 51, 46, 55, 42, 51};
    setcolor(COLOR(0, 114, 178));
    fillpoly(4, diamond);
    setfillstyle(SOLID_FILL, COLOR(213, 94, 0));
    setcolor(COLOR(213, 94, 0));
    const int up[] = {29, 47, 33, 55, 25, 55};
    fillpoly(3, up);
    setfillstyle(SOLID_FILL, COLOR(230, 159, 0));
    setcolor(COLOR(230, 159, 0));
    const int down[] = {35, 55, 39, 47, 31, 47};
    fillpoly(3, down);
    closegraph();
    return 0;
}
