/* The classic console extras as a handout uses them, built as GNU C so that
 * <stdlib.h>, included first, declares POSIX's random() too (and last in
 * console_after.c): random(6) against rand() % 6 from the same seed, itoa,
 * then the text screen. With an argument, cprintf alone: "nul" writes a NUL
 * between two letters, "broken" 8 MB into a pipe that has no reader (with
 * SIGPIPE ignored); each prints what cprintf returned. */
#include <stdlib.h>
#include <conio.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

int roll(void); /* console_after.c */

static int cprintf_alone(const char* how)
{
    if (strcmp(how, "nul") == 0) {
        const int n = cprintf("a%cb\n", 0);
        printf("%d\n", n);
        return 0;
    }
    if (strcmp(how, "broken") == 0) {
        const size_t size = (size_t)8 << 20;
        char* text = malloc(size + 1);
        int ends[2];
        if (!text || pipe(ends) != 0 || dup2(ends[1], STDOUT_FILENO) < 0)
            return 2;
        close(ends[0]);
        signal(SIGPIPE, SIG_IGN);
        memset(text, 'x', size);
        text[size] = '\0';
        fprintf(stderr, "%d\n", cprintf("%s", text));
        free(text);
        return 0;
    }
    return 2;
}

int main(int argc, char** argv)
{
    char a[40], b[40], c[40];
    int first, second, n;

    if (argc > 1)
        return cprintf_alone(argv[1]);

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
