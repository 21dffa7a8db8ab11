// The classic kit's modes, drivers, aspect ratio and loadable fonts, over
// the one window the kit has: VGA with its three modes, square pixels, and
// drivers and fonts that are all built in already.
#include <graphics.h>

#include <string>

#include "api/calls.h"

namespace {

struct ClassicHeight {
    int mode;
    int rows;
};
constexpr ClassicHeight vga_modes[] = {{VGALO, 200}, {VGAMED, 350}, {VGAHI, 480}};

int rows_of(int mode)
{
    for (const ClassicHeight& m : vga_modes)
        if (m.mode == mode)
            return m.rows;
    return 0;
}

// Strings the classic calls hand out as char*: the program may read, never write.
char driver_name[] = "EGAVGA";
char mode_names[3][16] = {"640 x 200 VGA", "640 x 350 VGA", "640 x 480 VGA"};
char no_name[] = "";

} // namespace

using bgi::need_window;

void detectgraph(int* graphdriver, int* graphmode)
{
    if (graphdriver)
        *graphdriver = VGA;
    if (graphmode)
        *graphmode = VGAHI;
}

char* getdrivername(void)
{
    need_window();
    return driver_name;
}

char* getmodename(int mode_number)
{
    if (rows_of(mode_number) == 0) {
        bgi::set_result(grInvalidMode);
        return no_name;
    }
    return mode_names[mode_number];
}

int getgraphmode(void)
{
    return need_window().graph_mode;
}

int getmaxmode(void)
{
    return VGAHI;
}

void getmoderange(int graphdriver, int* lomode, int* himode)
{
    const bool vga = graphdriver == VGA || graphdriver == DETECT;
    if (lomode)
        *lomode = vga ? VGALO : -1;
    if (himode)
        *himode = vga ? VGAHI : -1;
}

void setgraphmode(int mode)
{
    bgi::Session& s = need_window();
    const int rows = rows_of(mode);
    // The window keeps its size: a mode of another height is refused.
    if (mode != s.graph_mode && !(rows && s.canvas.width() == 640 && s.canvas.height() == rows)) {
        bgi::report("setgraphmode: mode " + std::to_string(mode) + " does not fit this " +
                    std::to_string(s.canvas.width()) + " x " + std::to_string(s.canvas.height()) +
                    " window; initgraph opens a window of another mode");
        return bgi::set_result(grInvalidMode);
    }
    s.graph_mode = mode;
    graphdefaults();
    cleardevice();
}

void restorecrtmode(void)
{
    need_window(); // the console is beside the window already
}

void getaspectratio(int* xasp, int* yasp)
{
    const bgi::Session& s = need_window();
    if (xasp)
        *xasp = s.aspect_x;
    if (yasp)
        *yasp = s.aspect_y;
}

void setaspectratio(int xasp, int yasp)
{
    bgi::Session& s = need_window();
    if (xasp <= 0 || yasp <= 0)
        return bgi::set_result(grError);
    s.aspect_x = xasp;
    s.aspect_y = yasp;
}

int installuserfont(const char* /*name*/)
{
    // Font numbers 11 to 20, as the classic kit gives them out; each is
    // drawn in the default font.
    int& n = bgi::kit().user_fonts;
    if (n == 10) {
        bgi::set_result(grNoFontMem);
        return grError;
    }
    return BOLD_FONT + 1 + n++;
}

// The classic driver and font images that programs linked in and
// registered: here they are markers only, for the registration to know.
void CGA_driver(void) {}
void EGAVGA_driver(void) {}
void IBM8514_driver(void) {}
void Herc_driver(void) {}
void ATT_driver(void) {}
void PC3270_driver(void) {}
void triplex_font(void) {}
void small_font(void) {}
void sansserif_font(void) {}
void gothic_font(void) {}

int registerbgidriver(void (*driver)(void))
{
    struct Known {
        void (*driver)(void);
        int number;
    };
    for (const Known& k : {Known{CGA_driver, CGA}, Known{EGAVGA_driver, VGA}, Known{IBM8514_driver, IBM8514},
                           Known{Herc_driver, HERCMONO}, Known{ATT_driver, ATT400}, Known{PC3270_driver, PC3270}})
        if (k.driver == driver)
            return k.number;
    bgi::set_result(grInvalidDriver);
    return grInvalidDriver;
}

int registerbgifont(void (*font)(void))
{
    struct Known {
        void (*font)(void);
        int number;
    };
    for (const Known& k : {Known{triplex_font, TRIPLEX_FONT}, Known{small_font, SMALL_FONT},
                           Known{sansserif_font, SANS_SERIF_FONT}, Known{gothic_font, GOTHIC_FONT}})
        if (k.font == font)
            return k.number;
    bgi::set_result(grInvalidFont);
    return grInvalidFont;
}

int getwindowwidth(void)
{
    return need_window().canvas.width();
}

int getwindowheight(void)
{
    return need_window().canvas.height();
}
