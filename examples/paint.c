/* A drawing program for the mouse: hold the left button and drag to draw,
 * click the right one to change the colour, press any key to end. */
#include <graphics.h>

int main(void)
{
    int colour = YELLOW;
    int drawing = 0;
    int x, y;

    if (initwindow(640, 480, "Paint") != 0)
        return 1;
    outtextxy(10, 10, "Drag with the left button; the right one changes the colour.");
    setfillstyle(SOLID_FILL, colour);
    bar(600, 10, 630, 30);

    while (!kbhit()) {
        if (ismouseclick(WM_LBUTTONDOWN)) {
            getmouseclick(WM_LBUTTONDOWN, &x, &y);
            moveto(x, y);
            drawing = 1;
        }
        if (ismouseclick(WM_LBUTTONUP)) {
            clearmouseclick(WM_LBUTTONUP);
            drawing = 0;
        }
        if (ismouseclick(WM_MOUSEMOVE)) {
            getmouseclick(WM_MOUSEMOVE, &x, &y);
            if (drawing) {
                setcolor(colour);
                lineto(x, y);
            }
        }
        if (ismouseclick(WM_RBUTTONDOWN)) {
            clearmouseclick(WM_RBUTTONDOWN);
            colour = colour % 15 + 1;
            setfillstyle(SOLID_FILL, colour);
            bar(600, 10, 630, 30);
        }
        delay(10);
    }
    getch();
    closegraph();
    return 0;
}
