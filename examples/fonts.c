/* The classic fonts, one line each, as a handout on text shows them: the
 * 8 x 8 default font, the stroked fonts and the sans-serif face, then a
 * title stretched with setusercharsize and a label reading upwards.
 * Ends when a key is pressed. */
#include <conio.h>
#include <graphics.h>

int main(void)
{
    static const char* names[] = {"DEFAULT",  "TRIPLEX", "SMALL",   "SANS_SERIF", "GOTHIC",  "SCRIPT",
                                  "SIMPLEX",  "TRIPLEX_SCR", "COMPLEX", "EUROPEAN", "BOLD"};
    int driver = DETECT, mode, font, y = 10;

    initgraph(&driver, &mode, "");
    if (graphresult() != grOk)
        return 1;

    for (font = DEFAULT_FONT; font <= BOLD_FONT; font++) {
        setcolor(font == SANS_SERIF_FONT ? LIGHTGREEN : font % 2 ? YELLOW : WHITE);
        settextstyle(font, HORIZ_DIR, font == DEFAULT_FONT ? 2 : font == SANS_SERIF_FONT ? 1 : 3);
        outtextxy(10, y, names[font]);
        y += textheight(names[font]) + 8;
    }

    setcolor(LIGHTCYAN);
    setusercharsize(3, 1, 2, 1);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, USER_CHAR_SIZE);
    settextjustify(RIGHT_TEXT, BOTTOM_TEXT);
    outtextxy(getmaxx() - 40, getmaxy() - 10, "BGI");
    settextstyle(SANS_SERIF_FONT, VERT_DIR, 1);
    settextjustify(RIGHT_TEXT, TOP_TEXT);
    outtextxy(getmaxx() - 10, 10, "upwards");

    getch();
    closegraph();
    return 0;
}
