// Boxes, lines and markers. The markers are drawn as rows of bar(),
// one span a row, so that their pixels are exactly those the shapes'
// half-widths give, whatever the kit's polygon rules.
#include "okno/paint.h"

#include <graphics.h>

#include <cstdlib>

namespace lekcja::okno {

std::string fitted(std::string_view s, int width)
{
    if (text_width(s) <= width)
        return std::string(s);
    const std::string_view dots = "…";
    std::size_t keep = s.size();
    while (keep > 0) {
        --keep;
        while (keep > 0 && (static_cast<unsigned char>(s[keep]) & 0xC0u) == 0x80u)
            --keep; // never cut inside a character
        std::string cut(s.substr(0, keep));
        cut += dots;
        if (text_width(cut) <= width)
            return cut;
    }
    return std::string(dots);
}

void fill(const Box& box, int colour)
{
    setfillstyle(SOLID_FILL, colour);
    bar(box.left, box.top, box.right, box.bottom);
}

void solid_line(int x1, int y1, int x2, int y2, int colour, bool thick)
{
    setlinestyle(SOLID_LINE, 0, thick ? THICK_WIDTH : NORM_WIDTH);
    setcolor(colour);
    line(x1, y1, x2, y2);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

void dashed_line(int x1, int y1, int x2, int y2, int colour, bool thick)
{
    setlinestyle(DASHED_LINE, 0, thick ? THICK_WIDTH : NORM_WIDTH);
    setcolor(colour);
    line(x1, y1, x2, y2);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

namespace {

// The shape's half-width in row dy from the centre, or -1 outside it.
int base_width(Shape shape, int dy)
{
    switch (shape) {
    case Shape::square: return std::abs(dy) <= 5 ? 5 : -1;
    case Shape::diamond: return std::abs(dy) <= 6 ? 6 - std::abs(dy) : -1;
    case Shape::triangle_up: return dy >= -6 && dy <= 5 ? (dy + 6) / 2 : -1;
    case Shape::triangle_down: return dy >= -5 && dy <= 6 ? (6 - dy) / 2 : -1;
    }
    return -1;
}

// The shape widened by grow pixels all round (a square of 2 grow + 1
// pixels swept over it), or with a negative grow narrowed by as much.
int half_width(Shape shape, int dy, int grow)
{
    const int g = std::abs(grow);
    int h = grow >= 0 ? -1 : 1000;
    for (int j = -g; j <= g; ++j) {
        const int w = base_width(shape, dy + j);
        if (grow >= 0 && w > h)
            h = w;
        if (grow < 0 && (w < 0 || w < h))
            h = w;
    }
    if (h < 0)
        return -1;
    h += grow;
    return h >= 0 ? h : -1;
}

void spans(Shape shape, int x, int y, int grow, int colour)
{
    setfillstyle(SOLID_FILL, colour);
    for (int dy = -8; dy <= 8; ++dy)
        if (const int h = half_width(shape, dy, grow); h >= 0)
            bar(x - h, y + dy, x + h + 1, y + dy + 1);
}

} // namespace

void marker(Shape shape, int x, int y, int colour, int outline, bool filled, int background)
{
    spans(shape, x, y, 1, outline);
    spans(shape, x, y, 0, colour);
    if (!filled)
        spans(shape, x, y, -2, background);
}

void ring(int x, int y, int colour, bool filled)
{
    setcolor(colour);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    if (filled) {
        setfillstyle(SOLID_FILL, colour);
        fillellipse(x, y, 4, 4);
    } else {
        circle(x, y, 4);
    }
}

} // namespace lekcja::okno
