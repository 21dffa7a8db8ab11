/* For the web page's tests: a page built without the sans-serif face,
 * whose text must end the program with the kit's message. */
#include <graphics.h>

int main(void)
{
    if (initwindow(300, 200, "no font") != 0)
        return 1;
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
    outtextxy(10, 10, "text");
    closegraph();
    return 0;
}
