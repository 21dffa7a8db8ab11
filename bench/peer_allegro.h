// Allegro 4, the closest general-purpose peer of the kit, on an 8-bit
// memory bitmap of its own: the same operations as the kit's benchmark,
// each run n times. Allegro is loaded with its own symbols first
// (RTLD_DEEPBIND), since it exports the same names the kit does (line,
// circle, putpixel, floodfill) and each must call its own. Where a BGI
// call also strokes an outline (fillellipse, fillpoly), so does the peer.
#pragma once

#include <string>

namespace peer {

// Loads Allegro and makes a w x h bitmap; throws std::runtime_error if it cannot.
void open_allegro(int w, int h);

void putpixels(int n);
void lines(int n, const int* segments, int count); // x1 y1 x2 y2 per segment
void circles(int n);
void fillellipses(int n);
void bars(int n);
void blits(int n);
void texts(int n, const char* s);
// The same with no background: only the glyphs' own pixels, as the kit's 8 x 8 font draws.
void texts_transparent(int n, const char* s);
void hexagons(int n, const int* points);
void arcs(int n, int degrees); // radius 100, from 10 degrees
void floodfills(int n);        // on the picture obstacles() drew
void obstacles();

// A new bitmap of w x h in place of the last, for pictures of other sizes.
void resize_allegro(int w, int h);
// The same line n times, in colour i & 15 for the i-th.
void same_lines(int n, int x1, int y1, int x2, int y2);

} // namespace peer
