// The classic kit's stroked fonts, drawn as the Hershey fonts' strokes: in
// the pen's colour and thickness, with no cell background, scaled freely
// across and down. A cell is the font's full height (32 font units, 37 for
// the scripts' long descenders) and each glyph as wide as its bearings;
// ink that runs past the text's first or last cell is cut there, so the
// text never leaves its box of width by height.
#pragma once

#include <string_view>

#include "draw/image.h"
#include "draw/pen.h"
#include "text/stroked_faces.h"

namespace bgi::stroked_font {

// Pixels per font unit, across and down. Size n is n / 4 both ways, so that
// size 4 is the fonts' own size and a cell at size n is about 8n high.
struct Scale {
    double x, y;
};
inline Scale for_size(int size)
{
    return {size / 4.0, size / 4.0};
}

// Whether the BGI font number is one of the stroked fonts.
bool is_stroked(int font);

long long width(int font, std::string_view s, Scale scale);
long long height(int font, Scale scale);

// Draws s with the top-left corner of its box at (left, top), or turned a
// quarter turn counter-clockwise to read upwards with the box's top edge at
// column left and its first cell ending at row bottom - 1; what falls
// outside clip is left out. Returns the rectangle changed. The glyphs are
// taken from faces, and made and kept there the first time they are drawn.
Rect draw(Faces& faces, Image& image, Rect clip, const Pen& pen, int font, long long left, long long top,
          std::string_view s, Scale scale);
Rect draw_upwards(Faces& faces, Image& image, Rect clip, const Pen& pen, int font, long long left, long long bottom,
                  std::string_view s, Scale scale);

} // namespace bgi::stroked_font
