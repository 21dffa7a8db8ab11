/* For the web page's tests: a program that draws and ends at once, in the
 * way its build names (END_RETURN, END_CLOSEGRAPH, END_EXIT, END_ABORT), the
 * last drawing just before the end. */
#include <graphics.h>
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    initwindow(200, 120, "the end");
    setfillstyle(SOLID_FILL, GREEN);
    bar(20, 20, 180, 60);
    setcolor(YELLOW);
    circle(100, 90, 25);
    outtextxy(40, 100, "4 clicks. Bye!");
#if defined(END_CLOSEGRAPH)
    closegraph();
#elif defined(END_EXIT)
    exit(0);
#elif defined(END_ABORT)
    fflush(stdout);
    abort();
#endif
    return 0;
}
