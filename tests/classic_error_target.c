/* The error path of a classic handout, for a start that fails: prints the
 * error, waits for a key with getche, says which, and ends with its own
 * status 3. After it, kbhit and getch at the end of input. With "ignored",
 * a program that draws after initwindow failed as if it had not; with
 * "checked", one that asks graphresult first and draws all the same; with
 * "early", one that draws before it opens any window. */
#include <conio.h>
#include <graphics.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv)
{
    int driver = DETECT, mode, error, key;

    if (argc > 1) {
        if (strcmp(argv[1], "ignored") == 0 || strcmp(argv[1], "checked") == 0)
            initwindow(320, 200, "ignored");
        if (strcmp(argv[1], "checked") == 0 && graphresult() == grOk)
            return 4;
        circle(100, 100, 50);
        puts("drew");
        return 0;
    }

    initgraph(&driver, &mode, "");
    error = graphresult();
    if (error != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(error));
        printf("Press any key to halt:");
        key = getche();
        printf("\nkey %d, then kbhit %d getch %d\n", key, kbhit(), getch());
        exit(3);
    }
    closegraph();
    return 0;
}
