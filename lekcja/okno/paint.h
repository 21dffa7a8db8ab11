// The few drawing steps the lesson's parts share, over graphics.h: text in
// the sans face (text.cpp), filled boxes, dashed lines and the points'
// markers (paint.cpp). Each sets what it uses of the kit's drawing state
// and nothing else lingers that another part relies on.
#pragma once

#include <string>
#include <string_view>

#include "okno/layout.h"

namespace lekcja::okno {

// The sans face at size 1, its cells filled with background. horiz and
// vert as settextjustify takes them. (text.cpp)
void text(int x, int y, std::string_view s, int colour, int background, int horiz = 0, int vert = 2);
int text_width(std::string_view s);
// s, or as much of it as fits in width pixels followed by "…".
std::string fitted(std::string_view s, int width);

// Columns box.left .. box.right - 1, rows box.top .. box.bottom - 1.
void fill(const Box& box, int colour);
void solid_line(int x1, int y1, int x2, int y2, int colour, bool thick = false);
void dashed_line(int x1, int y1, int x2, int y2, int colour, bool thick = false);

// Each point of the lesson has a shape of its own: a square for a, a
// diamond for b, a triangle pointing up for xL and down for xR. A filled
// marker is the shape in colour inside a one-pixel rim of outline; a
// hollow one is the same with its inside, two pixels in from the edge,
// in background. Centred on (x, y), at most 7 pixels from it each way.
enum class Shape { square, diamond, triangle_up, triangle_down };
void marker(Shape shape, int x, int y, int colour, int outline, bool filled, int background);

// A ring of radius 4 (or a filled disc) for a sample on the curve.
void ring(int x, int y, int colour, bool filled);

} // namespace lekcja::okno
