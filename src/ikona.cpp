// Rysuje ikone programu: wykres f, przedzial poszukiwan i punkty zlotego
// podzialu w 64 x 64 pikselach. The kit records it (BGI_RECORD) at build time.
#include <graphics.h>

#include <cmath>

int main()
{
    if (initwindow(64, 64, "ikona") != 0)
        return 1;
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, 64, 64);
    setcolor(WHITE);
    line(2, 32, 61, 32);
    setcolor(YELLOW);
    moveto(2, 32);
    for (int x = 3; x < 62; ++x) {
        const double fx = 130 * std::sin((x - 2) * 10.0 / -180);
        lineto(x, static_cast<int>(32 - fx / 5));
    }
    setcolor(WHITE);
    line(23, 26, 23, 38);
    line(50, 26, 50, 38);
    setcolor(RED);
    line(33, 28, 33, 36);
    line(40, 28, 40, 36);
    setcolor(LIGHTGREEN);
    line(27, 20, 27, 44);
    line(31, 20, 31, 44);
    closegraph();
    return 0;
}
