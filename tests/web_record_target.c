/* For the web page's tests: a short run to record, each change one drawing
 * call a fifth of a second after the last, so that each is a frame of its
 * own in a GIF on any machine. */
#include <graphics.h>

int main(void)
{
    initwindow(160, 120, "record");
    delay(200);
    setfillstyle(SOLID_FILL, RED);
    bar(10, 10, 70, 50);
    delay(200);
    setfillstyle(SOLID_FILL, LIGHTBLUE);
    fillellipse(110, 60, 40, 30);
    delay(200);
    setcolor(YELLOW);
    line(0, 119, 159, 0);
    delay(200);
    closegraph();
    return 0;
}
