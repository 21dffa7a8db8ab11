// The window's text, written as lekcja/okno/text.cpp writes it, each
// text's cells kept: the size textwidth and textheight give, placed as
// the justification and the viewport place it.
#include "text_boxes.h"

#include <graphics.h>

#include "okno/paint.h"

namespace text_boxes {

std::vector<Box>& written()
{
    static std::vector<Box> boxes;
    return boxes;
}

} // namespace text_boxes

namespace lekcja::okno {

void text(int x, int y, std::string_view s, int colour, int background, int horiz, int vert)
{
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
    settextjustify(horiz, vert);
    setcolor(colour);
    setbkcolor(background);
    const std::string z(s);
    const int w = textwidth(z.c_str()), h = textheight(z.c_str());
    viewporttype v;
    getviewsettings(&v);
    const int left = v.left + x - (horiz == CENTER_TEXT ? w / 2 : horiz == RIGHT_TEXT ? w : 0);
    const int top = v.top + y - (vert == CENTER_TEXT ? h / 2 : vert == BOTTOM_TEXT ? h : 0);
    text_boxes::written().push_back({left, top, left + w, top + h});
    outtextxy(x, y, z.c_str());
}

int text_width(std::string_view s)
{
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
    const std::string z(s);
    return textwidth(z.c_str());
}

} // namespace lekcja::okno
