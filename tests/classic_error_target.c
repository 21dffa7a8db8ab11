/* The error path of a classic handout, for a start that fails: prints the
 * error, waits for a key with getche, says which, and ends with its own
 * status 3. After it, kbhit and getch at the end of input. */
#include <conio.h>
#include <graphics.h>
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    int driver = DETECT, mode, error, key;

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
