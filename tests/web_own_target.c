/* For the web page's tests: a student's first program, built from a folder
 * outside the tree into a page named after its file. Circles, a filled
 * bar and a caption, then a key ends it. */
#include <graphics.h>
#include <stdio.h>

int main(void)
{
    int r;
    initwindow(320, 240, "my first picture");
    for (r = 10; r <= 100; r += 15) {
        setcolor(r / 15 + 1);
        circle(160, 120, r);
    }
    setfillstyle(HATCH_FILL, LIGHTMAGENTA);
    bar(10, 200, 150, 230);
    setcolor(WHITE);
    outtextxy(170, 210, "Hello, BGI!");
    printf("drawn\n");
    getch();
    closegraph();
    return 0;
}
