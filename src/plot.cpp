// f(x) = 130 sin(x / -180), plotted with the window column as x and the
// value v at row 200 - v: the x axis is row 200, the y axis column 10.
#include "plot.h"

#include <cmath>
#include <graphics.h>

double f(double x)
{
    double q = x / -180.0;
    double s = std::sin(q);
    return s * 130.0;
}

void rysowanie()
{
    line(0, 200, getmaxx(), 200);
    line(10, 0, 10, getmaxy());

    double x = 10.0;
    while (x < getmaxx()) {
        double v = f(x);
        putpixel((int)x, (int)(200.0 - v), WHITE);
        x = x + 0.5;
    }

    // Ticks under the x axis and beside the y axis; those at rows 400 and
    // 500 fall below the window and are clipped.
    int i = 10;
    while (i < getmaxx()) {
        line(i, 201, i, 205);
        line(11, i - 10, 15, i - 10);
        i = i + 100;
    }
}
