/*
 * Decodes UTF-8 one code point at a time and uses that to draw or measure a string in a Font.
 * draw_text fills each glyph's cell with the background, puts the ink on top, and returns the
 * union of what changed; text_width adds up the same advances without drawing.
 */
#include "text.h"

namespace bgi {

// Needs pos < s.size(), since the first byte is read unchecked. pos moves on by at least one byte,
// so callers' loops end.
char32_t next_code_point(std::string_view s, std::size_t& pos)
{
    constexpr char32_t bad = 0xFFFD;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos++);
    if (b0 < 0x80)
        return b0;
    int extra;
    char32_t cp;
    char32_t least;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, least = 0x10000;
    } else {
        return bad;
    }
    // A separate cursor leaves pos just after the lead byte if the sequence breaks off. E2 82 AC
    // goes 0x2, 0x82, 0x20AC.
    std::size_t p = pos;
    for (int i = 0; i < extra; ++i, ++p) {
        if (p >= s.size() || (byte(p) & 0xC0) != 0x80)
            return bad; // the stray lead byte alone is replaced; resume after it
        cp = (cp << 6) | (byte(p) & 0x3F);
    }
    pos = p;
    // Overlong forms, surrogates and values past Unicode's end are refused, with the whole
    // sequence consumed: C0 80 gives 0, below its least of 0x80.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return bad;
    return cp;
}

Rect draw_text(Image& image, Font& font, int x, int y, std::string_view s, std::uint8_t fg,
               std::uint8_t bg)
{
    Rect changed;
    const int h = font.cell_height();
    // Widened so that sums with coordinates near the int limits do not overflow.
    const long long top = y;
    if (top >= image.height() || top + h <= 0)
        return changed;
    long long pen = x;
    for (std::size_t pos = 0; pos < s.size() && pen < image.width();) {
        const Font::Glyph& g = font.glyph(next_code_point(s, pos));
        const long long cell_right = pen + g.advance;
        // A cell wholly left of the image is skipped but still moves the pen.
        if (cell_right > 0) {
            const Rect cell{static_cast<int>(std::max(pen, 0LL)), static_cast<int>(std::max(top, 0LL)),
                            static_cast<int>(std::min<long long>(cell_right, image.width())),
                            static_cast<int>(std::min<long long>(top + h, image.height()))};
            changed.unite(image.fill(cell, bg));
            const long long gx = pen + g.left;
            // The baseline is ascent rows below top: with ascent 12 and g.top 9, ink starts 3 rows
            // down.
            const long long gy = top + font.ascent() - g.top;
            for (int row = 0; row < g.rows; ++row) {
                const long long py = gy + row;
                // Ink stays inside its own cell rows, like the cell fill.
                if (py < cell.top || py >= cell.bottom)
                    continue;
                const std::uint8_t* bits = g.bits.data() + static_cast<std::size_t>(row * g.width);
                for (int col = 0; col < g.width; ++col) {
                    // Checked against the image, not the cell, so ink may overhang sideways; the
                    // next cell's fill can then cover it.
                    const long long px = gx + col;
                    if (bits[col] && px >= 0 && px < image.width())
                        changed.unite(image.put_pixel(static_cast<int>(px), static_cast<int>(py), fg));
                }
            }
        }
        pen = cell_right;
    }
    return changed;
}

long long text_width(Font& font, std::string_view s)
{
    long long w = 0;
    for (std::size_t pos = 0; pos < s.size();)
        w += font.glyph(next_code_point(s, pos)).advance;
    return w;
}

} // namespace bgi
