/* Shapes and flood fills: a house in a landscape, filled region by region.
 * Ends when a key is pressed. */
#include <conio.h>
#include <graphics.h>

int main(void)
{
    int driver = DETECT, mode;
    int roof[] = {120, 220, 220, 140, 320, 220};

    initgraph(&driver, &mode, "");
    if (graphresult() != grOk)
        return 1;

    setcolor(WHITE);
    rectangle(0, 0, getmaxx(), getmaxy());
    line(0, 380, getmaxx(), 380);           /* the ground */
    rectangle(140, 220, 300, 380);          /* the walls */
    drawpoly(3, roof);
    line(120, 220, 320, 220);
    rectangle(200, 300, 240, 380);          /* the door */
    circle(520, 90, 50);                    /* the sun */
    ellipse(420, 440, 0, 360, 120, 25);     /* a pond */

    setfillstyle(SOLID_FILL, LIGHTBLUE);
    floodfill(10, 10, WHITE);               /* the sky */
    setfillstyle(SOLID_FILL, YELLOW);
    floodfill(520, 90, WHITE);
    setfillstyle(HATCH_FILL, RED);
    floodfill(160, 240, WHITE);             /* the walls, brick by brick */
    setfillstyle(SOLID_FILL, BROWN);
    floodfill(220, 200, WHITE);             /* the roof */
    floodfill(220, 340, WHITE);             /* the door */
    setfillstyle(LTSLASH_FILL, GREEN);
    floodfill(40, 420, WHITE);              /* the grass */
    setfillstyle(SOLID_FILL, BLUE);
    floodfill(420, 440, WHITE);             /* the pond */

    setfillstyle(SOLID_FILL, LIGHTGREEN);
    pieslice(80, 300, 0, 180, 40);          /* a bush */
    setfillstyle(XHATCH_FILL, CYAN);
    bar3d(400, 300, 460, 370, 15, 1);       /* a shed */
    setfillstyle(SOLID_FILL, WHITE);
    fillellipse(380, 80, 40, 15);           /* a cloud */

    settextjustify(CENTER_TEXT, TOP_TEXT);
    setbkcolor(LIGHTBLUE);
    outtextxy(getmaxx() / 2, 10, "A house");

    getch();
    closegraph();
    return 0;
}
