// SDL2_gfx, the other general-purpose peer, where it has the operation:
// its primitives drawn by SDL's software renderer into a 32-bit surface of
// its own, each batch of n flushed before it returns, so that the time is
// the drawing's, not the queueing's. Where a BGI call also strokes an
// outline (fillellipse, fillpoly, pieslice), so does the peer.
#pragma once

namespace peer::gfx {

// Makes the renderer and a w x h surface; throws std::runtime_error if it cannot.
void open(int w, int h);
void close();

void putpixels(int n);
void lines(int n, const int* segments, int count); // x1 y1 x2 y2 per segment
void circles(int n);
void fillellipses(int n);
void bars(int n);
void texts(int n, const char* s);
void hexagons(int n, const int* points);
void arcs(int n, int degrees);   // radius 100, from 10 degrees
void pies(int n, int degrees);   // filled and outlined, likewise

} // namespace peer::gfx
