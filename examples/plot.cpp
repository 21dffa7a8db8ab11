// A function plotter: labelled axes with ticks every unit, and two curves
// with a legend. Ends when a key is pressed.
#include <graphics.h>

#include <cmath>
#include <cstdio>

namespace {

// The plotting frame: x from -4 to 4 and y from -2 to 2 across the window.
const double x_min = -4, x_max = 4, y_min = -2, y_max = 2;

// Linear map of x_min..x_max onto columns 0..getmaxx(), truncated: in a 640-pixel window x = 0
// gives 0.5 * 639 = 319.5, so column 319.
int column(double x)
{
    return static_cast<int>((x - x_min) / (x_max - x_min) * getmaxx());
}

// Measured down from y_max because rows grow downwards: y = 2 gives row 0, y = -2 the last row.
int row(double y)
{
    return static_cast<int>((y_max - y) / (y_max - y_min) * getmaxy());
}

void axes()
{
    setcolor(DARKGRAY);
    for (int x = -4; x <= 4; ++x)
        line(column(x), 0, column(x), getmaxy());
    for (int y = -2; y <= 2; ++y)
        line(0, row(y), getmaxx(), row(y));
    // The axes come after the grey grid, whose lines at 0 they must cover.
    setcolor(WHITE);
    line(0, row(0), getmaxx(), row(0));
    line(column(0), 0, column(0), getmaxy());
    char label[8];
    settextjustify(CENTER_TEXT, TOP_TEXT);
    for (int x = -3; x <= 3; ++x) {
        line(column(x), row(0) - 4, column(x), row(0) + 4);
        if (x != 0) {
            std::snprintf(label, sizeof label, "%d", x);
            outtextxy(column(x), row(0) + 6, label);
        }
    }
    settextjustify(RIGHT_TEXT, CENTER_TEXT);
    for (int y = -1; y <= 1; ++y) {
        line(column(0) - 4, row(y), column(0) + 4, row(y));
        if (y != 0) {
            std::snprintf(label, sizeof label, "%d", y);
            outtextxy(column(0) - 8, row(y), label);
        }
    }
}

void curve(double (*f)(double), int colour)
{
    setcolor(colour);
    moveto(0, row(f(x_min)));
    // One segment per column, each starting where the last ended. The product with c is already a
    // double, so dividing by getmaxx() keeps the fraction.
    for (int c = 1; c <= getmaxx(); ++c)
        lineto(c, row(f(x_min + (x_max - x_min) * c / getmaxx())));
}

double wave(double x)
{
    return std::sin(2 * x);
}

double bell(double x)
{
    return 1.5 * std::exp(-x * x / 2);
}

} // namespace

int main()
{
    if (initwindow(640, 320, "Plot") != 0)
        return 1;
    axes();
    curve(wave, LIGHTGREEN);
    curve(bell, YELLOW);
    // axes() leaves text right-justified; without this reset the legend at x = 10 would run off
    // the left edge.
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(LIGHTGREEN);
    outtextxy(10, 10, "sin 2x");
    setcolor(YELLOW);
    outtextxy(10, 30, "1.5 exp(-x^2 / 2)");
    getch();
    closegraph();
    return 0;
}
