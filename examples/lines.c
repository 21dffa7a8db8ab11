/* Line styles, arcs and text placed by its justification. Ends when a key
 * is pressed. */
#include <conio.h>
#include <graphics.h>
#include <stdio.h>

int main(void)
{
    int driver = DETECT, mode;
    int style;
    char label[40];
    struct arccoordstype ends;

    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) {
        printf("%s\n", grapherrormsg(graphresult()));
        return 1;
    }

    for (style = SOLID_LINE; style <= DASHED_LINE; ++style) {
        /* The pattern argument counts only for USERBIT_LINE, so it is 0 here; the rows run from y
           = 40 to 100, inside the frame drawn below. */
        setlinestyle(style, 0, NORM_WIDTH);
        line(20, 40 + 20 * style, 300, 40 + 20 * style);
        setlinestyle(style, 0, THICK_WIDTH);
        line(340, 40 + 20 * style, 620, 40 + 20 * style);
    }
    /* 0xF0F0 alternates four set bits with four clear ones, giving even dashes. */
    setlinestyle(USERBIT_LINE, 0xF0F0u, NORM_WIDTH);
    rectangle(10, 20, 630, 130);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);

    setcolor(YELLOW);
    arc(160, 260, 30, 150, 90);
    /* The arc call leaves its centre and end points for this, so both radii meet the curve where
       it was drawn. */
    getarccoords(&ends);
    line(ends.x, ends.y, ends.xstart, ends.ystart);
    line(ends.x, ends.y, ends.xend, ends.yend);
    setcolor(LIGHTCYAN);
    ellipse(480, 260, 0, 270, 120, 60);

    setcolor(WHITE);
    moveto(20, 400);
    outtext("Current ");
    outtext("position");
    /* Under the default left justification outtext moves the current position past its text, so
       the two words join and the line starts where they end. */
    lineto(getx() + 100, gety());
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    sprintf(label, "%d x %d pixels", textwidth("Centred"), textheight("Centred"));
    outtextxy(getmaxx() / 2, 340, "Centred");
    outtextxy(getmaxx() / 2, 370, label);
    settextjustify(RIGHT_TEXT, BOTTOM_TEXT);
    settextstyle(SANS_SERIF_FONT, VERT_DIR, 1);
    outtextxy(getmaxx() - 10, getmaxy() - 10, "Upwards");

    getch();
    closegraph();
    return 0;
}
