/*
 * Draws each benchmark operation with SDL2_gfx into an off-screen ARGB surface. open has to come
 * first, since the surface and renderer it makes are shared by the drawing functions, and close
 * releases both. A drawing function repeats its primitive n times, usually cycling the colour with
 * the loop index, and ends with a single flush for the whole batch.
 */
#include "peer_sdl_gfx.h"

#include <SDL.h>
#include <SDL2_gfxPrimitives.h>

#include <stdexcept>
#include <string>

namespace peer::gfx {

namespace {

SDL_Surface* surface = nullptr;
SDL_Renderer* renderer = nullptr;

struct Rgb {
    Uint8 r, g, b;
};

// Sixteen colours, as the kit's palette has.
Rgb colour(int i)
{
    // Bit 3 raises both levels, and bits 2, 1 and 0 pick the high one for red, green and blue: i =
    // 25 wraps to 9, which gives 85, 85, 255.
    const int c = i & 15;
    const Uint8 hi = c & 8 ? 255 : 170, lo = c & 8 ? 85 : 0;
    return {c & 4 ? hi : lo, c & 2 ? hi : lo, c & 1 ? hi : lo};
}

void flush()
{
    SDL_RenderFlush(renderer);
}

} // namespace

void open(int w, int h)
{
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        throw std::runtime_error(std::string("SDL made no surface: ") + SDL_GetError());
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer)
        throw std::runtime_error(std::string("SDL made no software renderer: ") + SDL_GetError());
}

void close()
{
    // The renderer goes first, because it draws into the surface's pixels.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    renderer = nullptr, surface = nullptr;
}

void putpixels(int n)
{
    for (int i = 0; i < n; ++i) {
        const Rgb c = colour(i >> 3);
        // i = 300 lands at x = 144, y = 301; the block is 256 by 64, so i = 16384 starts over at
        // its top left.
        pixelRGBA(renderer, Sint16(100 + (i & 255)), Sint16(300 + ((i >> 8) & 63)), c.r, c.g, c.b, 255);
    }
    flush();
}

void lines(int n, const int* s, int count)
{
    for (int i = 0; i < n; ++i) {
        // Four ints make a segment, and the index wraps at count, which must not be zero: with
        // count 1024, i = 1025 reads from s[4].
        const int* p = s + 4 * (i % count);
        const Rgb c = colour(i);
        lineRGBA(renderer, Sint16(p[0]), Sint16(p[1]), Sint16(p[2]), Sint16(p[3]), c.r, c.g, c.b, 255);
    }
    flush();
}

void circles(int n)
{
    for (int i = 0; i < n; ++i) {
        const Rgb c = colour(i);
        circleRGBA(renderer, 320, 240, 100, c.r, c.g, c.b, 255);
    }
    flush();
}

void fillellipses(int n)
{
    for (int i = 0; i < n; ++i) {
        const Rgb c = colour(i);
        filledEllipseRGBA(renderer, 320, 240, 100, 100, c.r, c.g, c.b, 255);
        // The white outline goes on last, so that the fill cannot cover it.
        ellipseRGBA(renderer, 320, 240, 100, 100, 255, 255, 255, 255);
    }
    flush();
}

void bars(int n)
{
    for (int i = 0; i < n; ++i) {
        const Rgb c = colour(i);
        boxRGBA(renderer, 100, 100, 199, 199, c.r, c.g, c.b, 255);
    }
    flush();
}

void texts(int n, const char* s)
{
    for (int i = 0; i < n; ++i)
        stringRGBA(renderer, 20, 20, s, 255, 255, 255, 255);
    flush();
}

void hexagons(int n, const int* points)
{
    Sint16 vx[6], vy[6];
    for (int k = 0; k < 6; ++k)
        vx[k] = Sint16(points[2 * k]), vy[k] = Sint16(points[2 * k + 1]);
    for (int i = 0; i < n; ++i) {
        const Rgb c = colour(i);
        filledPolygonRGBA(renderer, vx, vy, 6, c.r, c.g, c.b, 255);
        polygonRGBA(renderer, vx, vy, 6, 255, 255, 255, 255);
    }
    flush();
}

void arcs(int n, int degrees)
{
    for (int i = 0; i < n; ++i) {
        const Rgb c = colour(i);
        // The end is an absolute angle: 315 degrees runs from 10 to 325.
        arcRGBA(renderer, 320, 240, 100, 10, Sint16(10 + degrees), c.r, c.g, c.b, 255);
    }
    flush();
}

void pies(int n, int degrees)
{
    for (int i = 0; i < n; ++i) {
        const Rgb c = colour(i);
        filledPieRGBA(renderer, 320, 240, 100, 10, Sint16(10 + degrees), c.r, c.g, c.b, 255);
        pieRGBA(renderer, 320, 240, 100, 10, Sint16(10 + degrees), 255, 255, 255, 255);
    }
    flush();
}

} // namespace peer::gfx
