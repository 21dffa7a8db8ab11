// Text in the sans face, the one way the lesson's window writes and
// measures words: a file of its own, so that a test can stand in for it
// and learn where each text's cells lie.
#include "okno/paint.h"

#include <graphics.h>

namespace lekcja::okno {

void text(int x, int y, std::string_view s, int colour, int background, int horiz, int vert)
{
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
    settextjustify(horiz, vert);
    setcolor(colour);
    setbkcolor(background);
    const std::string z(s);
    outtextxy(x, y, z.c_str());
}

int text_width(std::string_view s)
{
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
    const std::string z(s);
    return textwidth(z.c_str());
}

} // namespace lekcja::okno
