/* The classic console extras as a handout uses them, built as GNU C so that
 * <stdlib.h>, included first, declares POSIX's random() too (and last in
 * console_after.c): random(6) against rand() % 6 from the same seed, itoa,
 * then the text screen. */
#include <stdlib.h>
#include <conio.h>
#include <stdio.h>

int roll(void); /* console_after.c */

int main(void)
{
    char a[40], b[40], c[40];
    int first, second, n;

    srand(7);
    first = random(6);
    srand(7);
    second = rand() % 6;
    randomize();
    n = roll();
    printf("random %s\n", first == second && random(1) == 0 && random(0) == 0 && n >= 1 && n <= 6 ? "ok" : "wrong");
    printf("itoa %s %s %s\n", itoa(-255, a, 10), itoa(255, b, 16), itoa(-1, c, 2));
    clrscr();
    gotoxy(3, 2);
    textcolor(LIGHTRED);
    textbackground(BLUE);
    n = cprintf("%s!", "hi");
    printf(" %d\n", n);
    return 0;
}
