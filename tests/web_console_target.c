/* For the web page's tests: a first course program's console, read with
 * scanf, getchar, fgets, the kit's getch and read(0) before the window
 * opens and with scanf after. */
#include <graphics.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int main(void)
{
    int r = 0, c;
    char name[64];
    ssize_t n;
    printf("radius? ");
    if (scanf("%d", &r) != 1)
        return 2;
    printf("r=%d\n", r);
    c = getchar(); /* the Enter after the number */
    printf("name? ");
    if (c != '\n' || !fgets(name, sizeof name, stdin))
        return 3;
    name[strcspn(name, "\n")] = '\0';
    printf("hello %s\n", name);
    printf("key? ");
    c = getch(); /* a line's first key, as on a terminal; the Enter waits */
    printf("getch %d\n", c);
    if (getchar() != '\n')
        return 4;
    printf("line? ");
    n = read(0, name, sizeof name);
    printf("read %d\n", (int)n);
    initwindow(200, 100, "console");
    printf("again? ");
    if (scanf("%d", &r) != 1)
        return 5;
    circle(100, 50, r);
    printf("got %d\n", r);
    closegraph();
    return 0;
}
