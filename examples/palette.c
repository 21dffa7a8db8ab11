/* A handout on colours: the 16 colour numbers as bars, then a gradient in
 * colours of the program's own with COLOR, and the palette turned so that
 * the bars already drawn change colour, a beep each time. The console
 * gets a coloured heading with the classic text-screen calls. Ends when a
 * key is pressed, or after the palette has turned round. */
#include <conio.h>
#include <dos.h>
#include <graphics.h>
#include <stdio.h>

int main(void)
{
    struct palettetype original;
    int driver = DETECT, mode, c, x, step;

    clrscr();
    gotoxy(1, 1);
    textcolor(YELLOW);
    cprintf("Colours of the BGI");
    printf("\n");

    initgraph(&driver, &mode, "");
    if (graphresult() != grOk)
        return 1;
    getpalette(&original);

    for (c = 0; c < 16; c++) {
        setfillstyle(SOLID_FILL, c);
        bar(c * 40, 0, c * 40 + 40, 240);
    }
    for (x = 0; x < 640; x++) {
        setcolor(COLOR(x * 255 / 639, 128, 255 - x * 255 / 639));
        line(x, 260, x, 479);
    }

    for (step = 1; step < 16 && !kbhit(); step++) {
        for (c = 1; c < 16; c++)
            setpalette(c, original.colors[1 + (c - 1 + step) % 15]);
        sound(220 + 20 * step);
        delay(120);
        nosound();
    }
    setallpalette(&original);
    printf("The palette is back.\n");

    getch();
    closegraph();
    return 0;
}
