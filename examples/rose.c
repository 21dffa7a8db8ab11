/* A rose r = 100 cos(k t) for k = 2 to 5, drawn point by point with sin
 * and cos from <math.h>, as a handout on polar curves has it. Ends when a
 * key is pressed. */
#include <conio.h>
#include <graphics.h>
#include <math.h>

#define PI 3.14159265358979

int main(void)
{
    int driver = DETECT, mode;
    int k;
    double t;

    initgraph(&driver, &mode, "");
    if (graphresult() != grOk)
        return 1;

    for (k = 2; k <= 5; k++) {
        int cx = 160 + (k - 2) % 2 * 320, cy = 120 + (k - 2) / 2 * 240;
        setcolor(k == 2 ? LIGHTRED : k == 3 ? YELLOW : k == 4 ? LIGHTGREEN : LIGHTCYAN);
        moveto(cx + 100, cy);
        for (t = 0; t <= 2 * PI; t += 0.01) {
            double r = 100 * cos(k * t);
            lineto(cx + (int)floor(r * cos(t) + 0.5), cy - (int)floor(r * sin(t) + 0.5));
        }
    }

    getch();
    closegraph();
    return 0;
}
