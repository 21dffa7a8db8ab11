/* Where programs written for the classic DOS compilers look for the console
 * calls. getch, getche and kbhit are the BGI kit's own (graphics.h): they
 * read the keys typed into its window, or the console without one. The
 * text-screen calls below act on the console the program runs in: with ANSI
 * sequences on a terminal, through the console API on Windows, and as plain
 * text when standard output is a file or a pipe. */
#ifndef BGI_CONIO_H
#define BGI_CONIO_H

#include <graphics.h>

#ifdef __cplusplus
extern "C" {
#endif

/* For textcolor, with the colours of graphics.h: blinking is not shown. */
#ifndef BLINK
#define BLINK 128
#endif

/* Clears the console and puts the cursor at its top-left corner. */
void clrscr(void);
/* Moves the cursor to column x, row y of the console, from 1; other
 * numbers are ignored. */
void gotoxy(int x, int y);
/* The colours of what cprintf and cputs write from now on: 0 to 15 for the
 * text, 0 to 7 for its background; printf keeps the console's own. */
void textcolor(int newcolor);
void textbackground(int newcolor);
/* printf and fputs to standard output in those colours. cprintf returns
 * the number of characters written. */
int cprintf(const char* format, ...);
int cputs(const char* str);

#ifdef __cplusplus
}
#endif

#endif
