// A BGI graphics kit for Linux: the classic Borland drawing calls over an
// off-screen image of BGI colour numbers, shown in a window that the kit's
// own thread serves (SDL2).
//
// Coordinates are pixels, (0, 0) the top-left corner of the drawing area,
// x to the right and y down. Any int coordinates are legal: whatever falls
// outside the drawing area is left out, and nothing is reported.
//
// Colours are BGI numbers 0..15 (the enum below). A colour outside that range
// keeps only its low four bits (so 16 is BLACK and -1 is WHITE).
//
// Threads: call the drawing functions from one thread at a time (normally the
// one that opened the window). None of them waits for the screen: each draws
// into the image and marks what changed; the kit's thread shows it within
// about a frame.
//
// Without a window (initwindow failed or was never called) every other call
// prints "Drawing operation was attempted when there was no current window."
// on standard error and ends the process with exit status 1.
#pragma once

enum colors {
    BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
    DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE
};

enum font_names {
    DEFAULT_FONT, TRIPLEX_FONT, SMALL_FONT, SANS_SERIF_FONT, GOTHIC_FONT,
    SCRIPT_FONT, SIMPLEX_FONT, TRIPLEX_SCR_FONT, COMPLEX_FONT, EUROPEAN_FONT, BOLD_FONT
};

enum directions { HORIZ_DIR, VERT_DIR };

enum fill_styles {
    EMPTY_FILL, SOLID_FILL, LINE_FILL, LTSLASH_FILL, SLASH_FILL, BKSLASH_FILL, LTBKSLASH_FILL,
    HATCH_FILL, XHATCH_FILL, INTERLEAVE_FILL, WIDE_DOT_FILL, CLOSE_DOT_FILL, USER_FILL
};

// Opens the window: a drawing area of width x height pixels (the client area;
// title bar and frame lie outside it) with its outer top-left corner at
// (left, top), titled as given, not resizable. Returns once the window is
// shown: 0, the window's number, or -1 after printing the reason on standard
// error (no display, a bad size, a second window, double buffering asked for:
// the kit draws on the page on view and has no second page).
// Afterwards: the image is BLACK, the drawing colour WHITE, the fill
// SOLID_FILL in WHITE, the background BLACK.
// closeflag: when true, closing the window ends the process at once with exit
// status 0 (standard output is flushed, the terminal left as it was);
// when false the close box is ignored.
int initwindow(int width, int height, const char* title = "Windows BGI", int left = 0,
               int top = 0, bool dbflag = false, bool closeflag = true);

// Closes the window and stops the kit's thread; the next initwindow opens a new one.
void closegraph();

// Every font is drawn with one sans-serif face (DejaVu Sans on Debian),
// horizontally; charsize n gives character cells 19 x n pixels high
// (0 counts as 1, more than 10 as 10). Ends the process with status 1 and a
// message naming the package to install when no such face is found.
void settextstyle(int font, int direction, int charsize);

// The colour that bar fills with. EMPTY_FILL fills with the background
// colour; every other pattern fills solid.
void setfillstyle(int pattern, int color);

void setcolor(int color);
int getcolor();

// Draws text in one line, no wrapping, with the top-left corner of its first
// character cell at (x, y). Each cell is first filled with the background
// colour, then the glyph is drawn in the drawing colour, without smoothing.
// Text is UTF-8 (invalid bytes draw as the replacement character). The
// current position is unchanged.
void outtextxy(int x, int y, const char* text);

// Fills columns left .. right-1 of rows top .. bottom-1 with the fill colour,
// no outline. Swapped corners name the same rectangle (still leaving out the
// larger column and row). Neither the drawing colour nor the position change.
void bar(int left, int top, int right, int bottom);

// A solid line one pixel wide in the drawing colour, both end points
// included. The pixels do not depend on which end comes first, so drawing a
// line again in BLACK erases it exactly. The current position is unchanged.
void line(int x1, int y1, int x2, int y2);

// Colours exactly the pixel (x, y); the drawing colour is unchanged.
void putpixel(int x, int y, int color);

// The colour number at (x, y); BLACK outside the drawing area.
int getpixel(int x, int y);

// The last column and the last row of the drawing area: width - 1, height - 1.
int getmaxx();
int getmaxy();

// Keys typed while the window has the focus wait in the kit's own queue of
// up to 64 keys (more are dropped). kbhit tells whether one waits; getch
// takes the oldest, blocking until one comes. Arrow keys come as 0 and then 72, 80, 75 or 77.
int kbhit();
int getch();
