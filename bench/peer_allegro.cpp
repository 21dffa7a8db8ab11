/*
 * Runs Allegro 4 drawing calls in timed batches on one shared 8-bit memory bitmap. open_allegro
 * must come first: it loads the library at run time, fills the table of function pointers and
 * makes the bitmaps that the batches draw on. Calls such as line and rectfill are Allegro's inline
 * functions, which dispatch through the bitmap's own vtable, so only the remaining functions are
 * looked up by name.
 */
#include "peer_allegro.h"

#include <dlfcn.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <allegro.h>

namespace peer {

namespace {

struct Api {
    int (*install)(int, int*, int (*)(void (*)()), int);
    void (*set_color_depth)(int);
    BITMAP* (*create_bitmap_ex)(int, int, int);
    void (*destroy_bitmap)(BITMAP*);
    void (*blit)(BITMAP*, BITMAP*, int, int, int, int, int, int);
    void (*textout_ex)(BITMAP*, const FONT*, const char*, int, int, int, int);
    FONT** font;
};

Api api;
// The target of every batch; resize_allegro replaces it, while block, the source of blits, stays
// as it was made.
BITMAP* bmp = nullptr;
BITMAP* block = nullptr;

template <class F>
void take(void* lib, F& f, const char* name)
{
    // F comes from the field passed in, so nothing checks that its signature matches the
    // library's.
    f = reinterpret_cast<F>(dlsym(lib, name));
    if (!f)
        throw std::runtime_error(std::string("Allegro has no ") + name);
}

} // namespace

void open_allegro(int w, int h)
{
    void* lib = dlopen("liballeg.so.4.4", RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    if (!lib)
        throw std::runtime_error(std::string("cannot load Allegro 4: ") + dlerror());
    take(lib, api.install, "_install_allegro_version_check");
    take(lib, api.set_color_depth, "set_color_depth");
    take(lib, api.create_bitmap_ex, "create_bitmap_ex");
    take(lib, api.destroy_bitmap, "destroy_bitmap");
    take(lib, api.blit, "blit");
    take(lib, api.textout_ex, "textout_ex");
    take(lib, api.font, "font");
    // The callback stands in for atexit and registers nothing, so Allegro installs no exit handler
    // of its own.
    if (api.install(SYSTEM_NONE, &errno, [](void (*)()) { return 0; },
                    MAKE_VERSION(ALLEGRO_VERSION, ALLEGRO_SUB_VERSION, ALLEGRO_WIP_VERSION)) != 0)
        throw std::runtime_error("Allegro 4 did not start");
    api.set_color_depth(8);
    bmp = api.create_bitmap_ex(8, w, h);
    block = api.create_bitmap_ex(8, 100, 100);
    if (!bmp || !block)
        throw std::runtime_error("Allegro 4 made no bitmap");
    rectfill(block, 0, 0, 99, 99, 3);
}

void putpixels(int n)
{
    for (int i = 0; i < n; ++i)
        putpixel(bmp, 100 + (i & 255), 300 + ((i >> 8) & 63), (i >> 3) & 15);
}

void lines(int n, const int* s, int count)
{
    for (int i = 0; i < n; ++i) {
        const int* p = s + 4 * (i % count);
        line(bmp, p[0], p[1], p[2], p[3], i & 15);
    }
}

void circles(int n)
{
    for (int i = 0; i < n; ++i)
        circle(bmp, 320, 240, 100, i & 15);
}

void fillellipses(int n)
{
    for (int i = 0; i < n; ++i) {
        ellipsefill(bmp, 320, 240, 100, 100, i & 15);
        ellipse(bmp, 320, 240, 100, 100, 15);
    }
}

void bars(int n)
{
    // Both corners are inclusive, so 100 to 199 covers 100 x 100 pixels.
    for (int i = 0; i < n; ++i)
        rectfill(bmp, 100, 100, 199, 199, i & 15);
}

void blits(int n)
{
    for (int i = 0; i < n; ++i)
        api.blit(block, bmp, 0, 0, 200 + (i & 7), 150, 100, 100);
}

void texts(int n, const char* s)
{
    // dlsym gave the address of the library's font variable, hence the dereference.
    for (int i = 0; i < n; ++i)
        api.textout_ex(bmp, *api.font, s, 20, 20, 15, 0);
}

void texts_transparent(int n, const char* s)
{
    for (int i = 0; i < n; ++i)
        api.textout_ex(bmp, *api.font, s, 20, 20, 15, -1);
}

void hexagons(int n, const int* points)
{
    for (int i = 0; i < n; ++i) {
        polygon(bmp, 6, points, i & 15);
        // The modulo closes the outline: for k = 5 the line runs from elements 10 and 11 back to 0
        // and 1.
        for (int k = 0; k < 6; ++k)
            line(bmp, points[2 * k], points[2 * k + 1], points[(2 * k + 2) % 12], points[(2 * k + 3) % 12], 15);
    }
}

void arcs(int n, int degrees)
{
    // Allegro's angles: 16.16 fixed point, 256 to the turn, counter-clockwise
    // from 3 o'clock (ftofix would need Allegro's errno, which is not linked).
    const auto angle = [](double d) { return static_cast<fixed>(std::lround(d * 256 / 360 * 65536)); };
    // For 45 degrees, from is 10 degrees, or 466034, and to is 55 degrees, or 2563186.
    const fixed from = angle(10), to = angle(10 + degrees);
    for (int i = 0; i < n; ++i)
        arc(bmp, 320, 240, from, to, 100, i & 15);
}

void obstacles()
{
    clear_to_color(bmp, 0);
    rect(bmp, 0, 0, 639, 479, 15);
    for (int k = 0; k < 5; ++k)
        rectfill(bmp, 60 + 110 * k, 100 + 40 * k, 100 + 110 * k, 160 + 40 * k, 15);
}

void floodfills(int n)
{
    // Alternating colours 1 and 2 give each fill a region to change; filling with the colour
    // already there would do no work.
    for (int i = 0; i < n; ++i)
        floodfill(bmp, 320, 20, 1 + (i & 1)); // the seed's region, whichever colour it has now
}

void resize_allegro(int w, int h)
{
    // Made before the old one is destroyed, so a failure leaves bmp usable.
    BITMAP* next = api.create_bitmap_ex(8, w, h);
    if (!next)
        throw std::runtime_error("Allegro 4 made no bitmap");
    api.destroy_bitmap(bmp);
    bmp = next;
}

void same_lines(int n, int x1, int y1, int x2, int y2)
{
    for (int i = 0; i < n; ++i)
        line(bmp, x1, y1, x2, y2, i & 15);
}

} // namespace peer
