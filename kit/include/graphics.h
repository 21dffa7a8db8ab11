/* A BGI graphics kit: the classic BGI drawing calls over an off-screen
 * image of BGI colour numbers, shown in a window that the kit's own thread
 * serves (SDL2 on Linux, Win32 on Windows), or recorded to a file without
 * one (BGI_RECORD). For C (C99 and later) and C++ (C++11 and later).
 *
 * Coordinates are pixels, (0, 0) the top-left corner of the viewport (the
 * whole drawing area until setviewport), x to the right and y down. Any int
 * coordinates are legal: whatever falls outside the drawing area, or outside
 * a clipping viewport, is left out, and nothing is reported.
 *
 * Colours are BGI numbers 0..15 (the enum below), or COLOR(r, g, b). Another
 * number keeps only its low four bits (so 16 is BLACK and -1 is WHITE).
 *
 * Threads: call the drawing functions from one thread at a time (normally the
 * one that opened the window). None of them waits for the screen: each draws
 * into the image and marks what changed; the kit's thread shows it within
 * about a frame.
 *
 * Without a window (initwindow or initgraph failed or was never called)
 * every call but graphresult, grapherrormsg, closegraph, delay and the
 * console's kbhit, getch and getche prints "Drawing operation was
 * attempted when there was no current window." on standard error and ends
 * the process with exit status 1.
 *
 * BGI_RECORD=file.gif (or .png, .bmp) records the picture to the file as
 * the program runs, with or without a display; a name the kit cannot write
 * ends the process at initwindow with a message and status 1. The file
 * appears when the program ends (or at closegraph), also when a signal such
 * as Ctrl+C ends it; a recording that cannot be finished (a full disk)
 * makes the exit status 1. A signal handler of the program's own runs as
 * it would without the kit. In the window Ctrl+S saves the picture as a
 * new PNG in the current folder.
 *
 * A call given a value it cannot use (an unknown line style, a viewport
 * with its corners swapped) changes nothing and leaves grError for
 * graphresult. */
#ifndef BGI_GRAPHICS_H
#define BGI_GRAPHICS_H

/* Before random(n) is defined below, so that a later #include <stdlib.h>
 * finds its declarations already made. */
#include <stdlib.h>

#ifdef __cplusplus
#define BGI_DEFAULT(value) = value
extern "C" {
#else
#include <stdbool.h>
#define BGI_DEFAULT(value)
#endif

enum colors {
    BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
    DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE
};

enum graphics_drivers {
    DETECT, CGA, MCGA, EGA, EGA64, EGAMONO, IBM8514, HERCMONO, ATT400, VGA, PC3270
};

enum graphics_modes { VGALO, VGAMED, VGAHI };

enum graphics_errors {
    grOk = 0, grNoInitGraph = -1, grNotDetected = -2, grFileNotFound = -3, grInvalidDriver = -4,
    grNoLoadMem = -5, grNoScanMem = -6, grNoFloodMem = -7, grFontNotFound = -8, grNoFontMem = -9,
    grInvalidMode = -10, grError = -11, grIOerror = -12, grInvalidFont = -13,
    grInvalidFontNum = -14, grInvalidVersion = -18
};

enum font_names {
    DEFAULT_FONT, TRIPLEX_FONT, SMALL_FONT, SANS_SERIF_FONT, GOTHIC_FONT,
    SCRIPT_FONT, SIMPLEX_FONT, TRIPLEX_SCR_FONT, COMPLEX_FONT, EUROPEAN_FONT, BOLD_FONT
};

enum directions { HORIZ_DIR, VERT_DIR };

/* settextstyle's size for the stroked fonts scaled by setusercharsize. */
#define USER_CHAR_SIZE 0

/* settextjustify: LEFT_TEXT, CENTER_TEXT, RIGHT_TEXT across;
 * BOTTOM_TEXT, CENTER_TEXT, TOP_TEXT up and down. */
enum text_just { LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2, BOTTOM_TEXT = 0, TOP_TEXT = 2 };

enum fill_styles {
    EMPTY_FILL, SOLID_FILL, LINE_FILL, LTSLASH_FILL, SLASH_FILL, BKSLASH_FILL, LTBKSLASH_FILL,
    HATCH_FILL, XHATCH_FILL, INTERLEAVE_FILL, WIDE_DOT_FILL, CLOSE_DOT_FILL, USER_FILL
};

enum line_styles { SOLID_LINE, DOTTED_LINE, CENTER_LINE, DASHED_LINE, USERBIT_LINE };

enum line_widths { NORM_WIDTH = 1, THICK_WIDTH = 3 };

/* setwritemode takes COPY_PUT and XOR_PUT; putimage takes all five. */
enum putimage_ops { COPY_PUT, XOR_PUT, OR_PUT, AND_PUT, NOT_PUT };

/* The kinds of mouse event, with the numbers of their Windows messages. */
#ifndef WM_MOUSEMOVE
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#endif

struct linesettingstype {
    int linestyle;
    unsigned upattern;
    int thickness;
};

struct fillsettingstype {
    int pattern;
    int color;
};

struct textsettingstype {
    int font;
    int direction;
    int charsize;
    int horiz;
    int vert;
};

struct viewporttype {
    int left, top, right, bottom; /* in the drawing area, right and bottom included */
    int clip;
};

struct arccoordstype {
    int x, y;
    int xstart, ystart, xend, yend;
};

/* ---- Opening and closing ---------------------------------------------- */

/* Opens the window: a drawing area of width x height pixels (the client area;
 * title bar and frame lie outside it) with its outer top-left corner at
 * (left, top), titled as given, not resizable. Returns once the window is
 * shown: 0, the window's number, or -1 after printing the reason on standard
 * error (no display, a bad size, a second window), with grNotDetected or
 * grError for graphresult. dbflag gives the window two pages (setactivepage).
 * Afterwards: the image is BLACK, the drawing colour WHITE, the fill
 * SOLID_FILL in WHITE, the background BLACK, and every other setting as
 * graphdefaults leaves it.
 * BGI_ZOOM=N (1 to 8) shows each pixel as an N x N block; by default 2 on
 * a display of about 144 dpi or more where that fits, else 1. The drawing
 * area, getpixel, mouse positions, Ctrl+S and recordings keep the size
 * asked for, whatever the zoom or full screen.
 * closeflag: when true, closing the window ends the process at once with exit
 * status 0 (standard output is flushed, the terminal left as it was);
 * when false the close box is ignored. */
int initwindow(int width, int height, const char* title BGI_DEFAULT("Windows BGI"),
               int left BGI_DEFAULT(0), int top BGI_DEFAULT(0), bool dbflag BGI_DEFAULT(false),
               bool closeflag BGI_DEFAULT(true));

/* The classic start: DETECT, or VGA with VGAHI, opens a 640 x 480 window
 * titled "Windows BGI" at (0, 0) with two pages, and sets *graphdriver to
 * VGA and *graphmode to VGAHI. VGA with VGAMED or VGALO gives 640 x 350 or
 * 640 x 200. pathtodriver is ignored. On failure the reason is printed,
 * *graphdriver holds the error code and graphresult returns it:
 * grInvalidDriver for another driver, grInvalidMode for another mode,
 * grNotDetected when no window can be opened. */
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);

/* Closes the window and stops the kit's thread; the next initwindow opens a new one. */
void closegraph(void);

/* The code of the last error, which it then resets to grOk. */
int graphresult(void);
/* The classic text for an error code, such as "Graphics hardware not detected". */
const char* grapherrormsg(int errorcode);

/* ---- Picture files ------------------------------------------------------ */

/* The rectangle from (left, top) to (right, bottom), both included, in the
 * viewport's coordinates and cut to the drawing area, written as a new BMP
 * file in the 16 colours: of the active page, or with active false of the
 * page on view. The defaults take the whole picture. A file that cannot be
 * written is reported, with grIOerror for graphresult. */
void writeimagefile(const char* filename, int left BGI_DEFAULT(0), int top BGI_DEFAULT(0),
                    int right BGI_DEFAULT(0x7FFFFFFF), int bottom BGI_DEFAULT(0x7FFFFFFF),
                    bool active BGI_DEFAULT(true));
/* A BMP file (1, 4, 8, 24 or 32 bits a pixel, uncompressed) drawn into the
 * rectangle, cut first at the drawing area's right and bottom edges, scaled
 * to fill it and each pixel in the nearest of the 16 colours; the viewport
 * clips it. A file that cannot be read or is no such BMP changes nothing:
 * the reason is printed and graphresult gives grError. */
void readimagefile(const char* filename, int left BGI_DEFAULT(0), int top BGI_DEFAULT(0),
                   int right BGI_DEFAULT(0x7FFFFFFF), int bottom BGI_DEFAULT(0x7FFFFFFF));

/* ---- Modes, drivers and fonts of the classic kit ------------------------- */

/* The one driver is VGA ("EGAVGA"), with the modes VGALO (640 x 200),
 * VGAMED (640 x 350) and VGAHI (640 x 480; a window of initwindow is in
 * VGAHI unless it has another mode's size). detectgraph gives VGA and
 * VGAHI. getmodename gives "640 x 480 VGA" and the like, and "" with
 * grInvalidMode for another number. The strings are the kit's: read them,
 * do not write them. */
void detectgraph(int* graphdriver, int* graphmode);
char* getdrivername(void);
char* getmodename(int mode_number);
int getgraphmode(void);
int getmaxmode(void);
void getmoderange(int graphdriver, int* lomode, int* himode);
/* Clears the active page and puts every setting back (graphdefaults). The
 * window keeps its size: a mode of another size is refused with a message
 * and grInvalidMode. */
void setgraphmode(int mode);
/* The console is always there beside the window: the window stays as it
 * is, and setgraphmode(getgraphmode()) then clears it as on the classic kit. */
void restorecrtmode(void);

/* 10000 : 10000 until set: pixels are square, and circles are round in
 * pixels whatever is set here. */
void getaspectratio(int* xasp, int* yasp);
void setaspectratio(int xasp, int yasp);

/* Fonts and drivers are all built in. installuserfont loads nothing and
 * gives out the font numbers 11 to 20, which settextstyle takes and draws
 * in the default font. registerbgidriver and registerbgifont take the
 * classic images below (which are only markers here) and return their
 * driver or font number, or grInvalidDriver, grInvalidFont for anything else. */
int installuserfont(const char* name);
void CGA_driver(void);
void EGAVGA_driver(void);
void IBM8514_driver(void);
void Herc_driver(void);
void ATT_driver(void);
void PC3270_driver(void);
void triplex_font(void);
void small_font(void);
void sansserif_font(void);
void gothic_font(void);
int registerbgidriver(void (*driver)(void));
int registerbgifont(void (*font)(void));

/* The drawing area's size, as getmaxx() + 1 and getmaxy() + 1 (the frame
 * around it is the window manager's). */
int getwindowwidth(void);
int getwindowheight(void);

/* Back to the settings a new window starts with: the viewport the whole
 * drawing area, the current position (0, 0), WHITE on BLACK, SOLID_FILL in
 * WHITE, solid thin lines, COPY_PUT, DEFAULT_FONT horizontal at size 1
 * justified LEFT_TEXT, TOP_TEXT. The picture and the pages stay. */
void graphdefaults(void);

/* ---- Palettes and colours of the program's own --------------------------- */

/* The 16 colour numbers show the colours above until the palette calls
 * change them; what is drawn in a number changes with it, on screen, in
 * Ctrl+S and in recordings, as on the classic hardware. setpalette gives a
 * number an EGA colour (0 to 63, rgbRGB: the default palette's own show the
 * kit's colours above); setrgbpalette gives it any red, green and blue from
 * 0 to 255. getpalette reports the EGA colours last given by setpalette or
 * setallpalette (in which -1 leaves a number as it is). A number or colour
 * out of range changes nothing and leaves grError. */
#define MAXCOLORS 15
struct palettetype {
    unsigned char size;
    signed char colors[MAXCOLORS + 1];
};
void setpalette(int colornum, int color);
void setallpalette(const struct palettetype* palette);
void getpalette(struct palettetype* palette);
struct palettetype* getdefaultpalette(void); /* the kit's: read it, do not write it */
int getpalettesize(void);
void setrgbpalette(int colornum, int red, int green, int blue);

/* A colour of the program's own, wherever a colour number is taken: it
 * draws that red, green and blue (0 to 255 each), in up to 240 such
 * colours (more take the nearest of those already drawn). getpixel,
 * getcolor and the like report it as the same COLOR value. */
#define COLOR(r, g, b) ((int)(0x03000000u | ((unsigned)(b) & 0xFFu) << 16 | ((unsigned)(g) & 0xFFu) << 8 | \
                              ((unsigned)(r) & 0xFFu)))
#define IS_RGB_COLOR(c) (((unsigned)(c) & 0xFF000000u) == 0x03000000u)
#define IS_BGI_COLOR(c) (!IS_RGB_COLOR(c))
#define RED_VALUE(c) ((int)((unsigned)(c) & 0xFFu))
#define GREEN_VALUE(c) ((int)((unsigned)(c) >> 8 & 0xFFu))
#define BLUE_VALUE(c) ((int)((unsigned)(c) >> 16 & 0xFFu))

/* ---- The drawing area, colours and pages -------------------------------- */

/* The last column and the last row of the drawing area: width - 1, height - 1. */
int getmaxx(void);
int getmaxy(void);
/* 15: the largest colour number. */
int getmaxcolor(void);

void setcolor(int color);
int getcolor(void);
/* The colour of cleardevice, clearviewport, text cells and the unset bits
 * of fill patterns. Pixels already drawn keep their colour. */
void setbkcolor(int color);
int getbkcolor(void);

/* Fills the whole active page with the background colour and moves the
 * current position to (0, 0). */
void cleardevice(void);

/* The viewport: drawing calls take coordinates from (left, top) and, when
 * clip is nonzero, leave out what falls outside left..right, top..bottom
 * (all included). The current position moves to (0, 0). */
void setviewport(int left, int top, int right, int bottom, int clip);
/* Fills the viewport with the background colour; the position goes to (0, 0). */
void clearviewport(void);
void getviewsettings(struct viewporttype* viewport);

/* Pages, with two of them (initgraph, or initwindow with dbflag): drawing
 * goes to the active page, and the window, Ctrl+S and recordings show the
 * visual page, so a frame drawn on the hidden page appears whole. Page
 * numbers other than 0 and 1 (or 0 alone, with one page) are grError. */
void setactivepage(int page);
void setvisualpage(int page);
int getactivepage(void);
int getvisualpage(void);
/* Shows the active page and makes the other page active. */
void swapbuffers(void);

/* ---- Pixels, lines and the current position ----------------------------- */

/* Colours exactly the pixel (x, y); the drawing colour is unchanged. */
void putpixel(int x, int y, int color);
/* The colour number at (x, y) on the active page; BLACK outside the drawing area. */
int getpixel(int x, int y);

/* A line in the drawing colour and the line style, both end points
 * included. The pixels do not depend on which end comes first, so drawing a
 * line again in BLACK, or again in XOR_PUT mode, erases it exactly (a
 * pattern starts at (x1, y1)). The current position is unchanged. */
void line(int x1, int y1, int x2, int y2);
/* The same from the current position, which then moves to the end. */
void lineto(int x, int y);
void linerel(int dx, int dy);
void moveto(int x, int y);
void moverel(int dx, int dy);
int getx(void);
int gety(void);

/* linestyle SOLID_LINE, DOTTED_LINE, CENTER_LINE, DASHED_LINE or
 * USERBIT_LINE with the 16 bits of upattern (bit 15 for the first pixel);
 * thickness NORM_WIDTH or THICK_WIDTH (three pixels across). Lines,
 * rectangles and polygons use the whole style; circles, arcs and ellipses
 * only its thickness. */
void setlinestyle(int linestyle, unsigned upattern, int thickness);
void getlinesettings(struct linesettingstype* lineinfo);
/* For line, lineto, linerel, rectangle and drawpoly, as in the classic kit:
 * COPY_PUT draws in the drawing colour; XOR_PUT XORs its number into each
 * pixel, once per pixel per call, so the same call again restores. Curves
 * and the outlines of filled shapes always draw in the colour itself. */
void setwritemode(int mode);

/* ---- Outlines ----------------------------------------------------------- */

/* The four sides, corners included, in any order of the corners. */
void rectangle(int left, int top, int right, int bottom);
/* Lines joining numpoints points given as x, y pairs; repeat the first point
 * last to close the shape. */
void drawpoly(int numpoints, const int* polypoints);
/* Each outline pixel is the one nearest the curve in its column or row. */
void circle(int x, int y, int radius);
/* Angles in degrees, counter-clockwise from 3 o'clock; from stangle to
 * endangle, so 0 to 360 is the whole curve. */
void arc(int x, int y, int stangle, int endangle, int radius);
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
/* The centre and end points of the last arc, ellipse, pieslice or sector. */
void getarccoords(struct arccoordstype* arccoords);

/* ---- Filled shapes -------------------------------------------------------- */

/* The fill for bar, the filled shapes and floodfill: a pattern's set bits in
 * color and its unset ones in the background colour, in 8 x 8 tiles
 * aligned to the drawing area. EMPTY_FILL is all background. */
void setfillstyle(int pattern, int color);
/* USER_FILL with eight rows of eight bits (bit 7 the leftmost pixel). */
void setfillpattern(const char* upattern, int color);
void getfillpattern(char* pattern);
void getfillsettings(struct fillsettingstype* fillinfo);

/* Fills columns left .. right-1 of rows top .. bottom-1, no outline.
 * Swapped corners name the same rectangle (still leaving out the larger
 * column and row). Neither the drawing colour nor the position change. */
void bar(int left, int top, int right, int bottom);
/* bar, then its outline as rectangle draws it, and a depth, receding up
 * and to the right at 45 degrees; topflag nonzero draws the top. */
void bar3d(int left, int top, int right, int bottom, int depth, int topflag);
/* The inside filled, then the outline in the drawing colour. */
void fillellipse(int x, int y, int xradius, int yradius);
void pieslice(int x, int y, int stangle, int endangle, int radius);
void sector(int x, int y, int stangle, int endangle, int xradius, int yradius);
/* The polygon closed by itself, filled (even-odd), then outlined. */
void fillpoly(int numpoints, const int* polypoints);
/* Fills the 4-connected region around (x, y) up to pixels of the border
 * colour, in the fill style. Nothing when (x, y) is a border pixel. */
void floodfill(int x, int y, int border);

/* ---- Blocks of pixels ----------------------------------------------------- */

/* The bytes getimage needs for the rectangle, corners included: 8 and one a
 * pixel; 0 (and grError) when that would pass 2 GiB. */
unsigned imagesize(int left, int top, int right, int bottom);
/* Copies the rectangle of the active page, corners included, into bitmap;
 * what lies outside the drawing area comes as BLACK. */
void getimage(int left, int top, int right, int bottom, void* bitmap);
/* Puts a block from getimage with its top-left corner at (left, top):
 * COPY_PUT, XOR_PUT, OR_PUT, AND_PUT or NOT_PUT (the block inverted). */
void putimage(int left, int top, const void* bitmap, int op);

/* ---- Text ----------------------------------------------------------------- */

/* DEFAULT_FONT (and the numbers of installuserfont) is the classic fixed
 * 8 x 8 bitmap font: cells 8n x 8n pixels at charsize n, only the glyphs'
 * pixels drawn. SANS_SERIF_FONT is a sans-serif face (DejaVu Sans on
 * Debian) in cells 19 x n pixels high, filled with the background colour;
 * it ends the process with status 1 and a message naming the package to
 * install when no such face is found. The other fonts are stroked, from
 * the Hershey fonts: drawn in the drawing colour and line thickness with
 * no background, about 8n pixels high at size n, 4 being the fonts' own
 * size. charsize runs from 1 to 10 (more counts as 10); USER_CHAR_SIZE
 * scales the stroked fonts by setusercharsize, and is size 1 for the
 * others. VERT_DIR turns text a quarter turn counter-clockwise, to read
 * upwards. */
void settextstyle(int font, int direction, int charsize);
/* The stroked fonts at USER_CHAR_SIZE: multx / divx across and multy / divy
 * down, of the fonts' own size (size 4). All four must be positive. */
void setusercharsize(int multx, int divx, int multy, int divy);
/* Where the text's box stands against the point given: LEFT_TEXT,
 * CENTER_TEXT or RIGHT_TEXT across, BOTTOM_TEXT, CENTER_TEXT or TOP_TEXT up
 * and down (for vertical text the same, of the turned box). */
void settextjustify(int horiz, int vert);
void gettextsettings(struct textsettingstype* texttypeinfo);

/* Draws text in one line, no wrapping, its box placed at (x, y) as
 * settextjustify says (the default: the top-left corner of its first
 * character cell). Each cell is first filled with the background colour,
 * then the glyph is drawn in the drawing colour, without smoothing. Text is
 * UTF-8; a byte that begins no well-formed UTF-8 sequence is its code
 * page 437 character (the stroked fonts draw ? for all but ASCII). The current
 * position is unchanged. */
void outtextxy(int x, int y, const char* textstring);
/* The same at the current position, which moves past the text when it is
 * horizontal and LEFT_TEXT justified. */
void outtext(const char* textstring);
/* The size of the cells the text is drawn in, along its own direction. */
int textwidth(const char* textstring);
int textheight(const char* textstring);

/* ---- Keys, the mouse and time --------------------------------------------- */

/* Keys typed while the window has the focus wait in the kit's own queue of
 * up to 64 keys (more are dropped). kbhit tells whether one waits; getch
 * takes the oldest, blocking until one comes. Keys that are not characters
 * come as 0 and then their classic scan code: arrows 72, 80, 75, 77; Home
 * 71, End 79, Page Up 73, Page Down 81, Insert 82, Delete 83; F1 to F10 59
 * to 68, F12 134. The kit keeps some keys for itself and the teacher, and
 * they never reach the queue: Ctrl+S (save the picture), Ctrl+plus,
 * Ctrl+minus and Ctrl+0 (zoom), F11 (full screen; Esc leaves it), Pause and
 * Ctrl+P (hold), and with BGI_STEP=1 Space, Enter and Right (step on).
 * Without a window (recording headless, before initwindow or initgraph,
 * after one failed or after closegraph), keys are the bytes of standard
 * input, as the classic console calls read them: kbhit never blocks and
 * reports a key once input has ended, and getch at the end of input
 * returns 27 (Escape) at once. getche is getch that also writes the key to
 * standard output when it is a printable character. */
int kbhit(void);
int getch(void);
int getche(void);

/* Sleeps; the window stays live and answers its close box meanwhile. With
 * BGI_STEP=1 it is also a pause after which the next drawing call waits
 * for the teacher to step on. */
void delay(int milliseconds);

/* The mouse's last position in the drawing area. */
int mousex(void);
int mousey(void);
/* Whether an event of the kind (WM_LBUTTONDOWN and the others) has come
 * since it was last taken or cleared; getmouseclick takes it with its
 * position, or gives -1, -1 when none came. Without a window, none come. */
int ismouseclick(int kind);
void getmouseclick(int kind, int* x, int* y);
void clearmouseclick(int kind);

/* Waits until a key waits in the queue or a mouse button was pressed,
 * released or double-clicked since waitforinput last returned (moves do
 * not count), and returns 1; or returns 0 once milliseconds have passed
 * (a negative number: no limit). For a program that answers both keys and
 * clicks, which would otherwise look for them again and again. It is no
 * delay: in step mode it is a pause only as any wait for the user is. The
 * events stay to be taken with getch and getmouseclick. Without a window it
 * waits for a byte of standard input, as kbhit sees one. */
int waitforinput(int milliseconds);

/* ---- From the classic compilers' stdlib.h ----------------------------------- */

/* random(num): a number from 0 to num - 1 from rand(), 0 when num is not
 * positive; randomize() seeds rand() from the clock. They work whether
 * <stdlib.h> comes before graphics.h or after, beside POSIX's random(). */
int bgi_random(int num);
void randomize(void);
#if !defined(_WIN32) /* Windows's C runtime has its own */
/* value in base radix (2 to 36) into string, which it returns; negative
 * numbers have a '-' in base 10 only. */
char* itoa(int value, char* string, int radix);
#endif

#ifdef __cplusplus
}
inline int random(int num)
{
    return bgi_random(num);
}
#else
#define random(num) bgi_random(num)
#endif

#undef BGI_DEFAULT

#ifndef __cplusplus
/* In C, initwindow takes from 2 to 7 arguments as C++'s defaults allow:
 * initwindow(400, 300) and initwindow(400, 300, "Plot") work there too.
 * The macro is defined after the declaration and calls the function itself
 * (a macro is not expanded again inside its own expansion). */
#define BGI_PICK(a, b, c, d, e, f, g, name, ...) name
#define BGI_INITWINDOW_2(w, h) initwindow(w, h, "Windows BGI", 0, 0, false, true)
#define BGI_INITWINDOW_3(w, h, t) initwindow(w, h, t, 0, 0, false, true)
#define BGI_INITWINDOW_4(w, h, t, l) initwindow(w, h, t, l, 0, false, true)
#define BGI_INITWINDOW_5(w, h, t, l, tp) initwindow(w, h, t, l, tp, false, true)
#define BGI_INITWINDOW_6(w, h, t, l, tp, db) initwindow(w, h, t, l, tp, db, true)
#define BGI_INITWINDOW_7(w, h, t, l, tp, db, cl) initwindow(w, h, t, l, tp, db, cl)
#define initwindow(...)                                                                          \
    BGI_PICK(__VA_ARGS__, BGI_INITWINDOW_7, BGI_INITWINDOW_6, BGI_INITWINDOW_5, BGI_INITWINDOW_4, \
             BGI_INITWINDOW_3, BGI_INITWINDOW_2, unused)(__VA_ARGS__)
/* The picture files' calls likewise, from the file name on. */
#define BGI_WRITEIMAGE_1(n) writeimagefile(n, 0, 0, 0x7FFFFFFF, 0x7FFFFFFF, true)
#define BGI_WRITEIMAGE_2(n, l) writeimagefile(n, l, 0, 0x7FFFFFFF, 0x7FFFFFFF, true)
#define BGI_WRITEIMAGE_3(n, l, t) writeimagefile(n, l, t, 0x7FFFFFFF, 0x7FFFFFFF, true)
#define BGI_WRITEIMAGE_4(n, l, t, r) writeimagefile(n, l, t, r, 0x7FFFFFFF, true)
#define BGI_WRITEIMAGE_5(n, l, t, r, b) writeimagefile(n, l, t, r, b, true)
#define BGI_WRITEIMAGE_6(n, l, t, r, b, a) writeimagefile(n, l, t, r, b, a)
#define writeimagefile(...)                                                                      \
    BGI_PICK(__VA_ARGS__, unused, BGI_WRITEIMAGE_6, BGI_WRITEIMAGE_5, BGI_WRITEIMAGE_4,            \
             BGI_WRITEIMAGE_3, BGI_WRITEIMAGE_2, BGI_WRITEIMAGE_1, unused)(__VA_ARGS__)
#define BGI_READIMAGE_1(n) readimagefile(n, 0, 0, 0x7FFFFFFF, 0x7FFFFFFF)
#define BGI_READIMAGE_2(n, l) readimagefile(n, l, 0, 0x7FFFFFFF, 0x7FFFFFFF)
#define BGI_READIMAGE_3(n, l, t) readimagefile(n, l, t, 0x7FFFFFFF, 0x7FFFFFFF)
#define BGI_READIMAGE_4(n, l, t, r) readimagefile(n, l, t, r, 0x7FFFFFFF)
#define BGI_READIMAGE_5(n, l, t, r, b) readimagefile(n, l, t, r, b)
#define readimagefile(...)                                                                       \
    BGI_PICK(__VA_ARGS__, unused, unused, BGI_READIMAGE_5, BGI_READIMAGE_4, BGI_READIMAGE_3,       \
             BGI_READIMAGE_2, BGI_READIMAGE_1, unused)(__VA_ARGS__)
#endif

#endif
