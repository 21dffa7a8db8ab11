/* For the web page's tests: says each key getch gives and each left click,
 * at the program's own coordinates, until q, sleeping in waitforinput
 * between them. */
#include <graphics.h>
#include <stdio.h>

int main(void)
{
    int x, y;
    if (initwindow(300, 200, "web input") != 0)
        return 1;
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, 150, 100);
    printf("ready\n");
    for (;;) {
        if (kbhit()) {
            const int c = getch();
            printf("key %d\n", c);
            if (c == 'q')
                break;
        }
        if (ismouseclick(WM_LBUTTONDOWN)) {
            getmouseclick(WM_LBUTTONDOWN, &x, &y);
            printf("click %d %d\n", x, y);
        }
        waitforinput(-1);
    }
    closegraph();
    return 0;
}
