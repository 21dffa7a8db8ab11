#include "text/text.h"

#include <algorithm>

#include "text/code_page_437.h"

namespace bgi {

char32_t next_code_point(std::string_view s, std::size_t& pos)
{
    constexpr char32_t bad = 0xFFFD;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos++);
    if (b0 < 0x80)
        return b0;
    // The bytes that may follow, as Unicode's table of well-formed
    // sequences gives them: the second byte's range depends on the first,
    // which rules out overlong forms, surrogates and code points past 10FFFF.
    int extra;
    char32_t cp;
    unsigned char lower = 0x80, upper = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1, cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2, cp = b0 & 0x0F;
        lower = b0 == 0xE0 ? 0xA0 : 0x80;
        upper = b0 == 0xED ? 0x9F : 0xBF;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3, cp = b0 & 0x07;
        lower = b0 == 0xF0 ? 0x90 : 0x80;
        upper = b0 == 0xF4 ? 0x8F : 0xBF;
    } else {
        return bad;
    }
    for (int i = 0; i < extra; ++i) {
        // A byte that cannot come next ends the bad run without being taken.
        if (pos >= s.size() || byte(pos) < lower || byte(pos) > upper)
            return bad;
        cp = (cp << 6) | (byte(pos++) & 0x3F);
        lower = 0x80, upper = 0xBF;
    }
    return cp;
}

char32_t next_character(std::string_view s, std::size_t& pos)
{
    const std::size_t start = pos;
    if (const char32_t code = next_code_point(s, pos); code != 0xFFFD || s.substr(start, pos - start) == "\xEF\xBF\xBD")
        return code;
    pos = start + 1;
    return code_page_437(static_cast<unsigned char>(s[start]));
}

TextAcross lay_out(Font& font, Rect clip, long long x, long long y, std::string_view s)
{
    TextAcross t;
    t.clip = clip;
    t.top = y;
    t.cell = font.cell_height();
    t.ascent = font.ascent();
    if (clip.empty() || y >= clip.bottom || y + t.cell <= clip.top || x >= clip.right)
        return t;
    // From the first cell that reaches the clip to its edge or the end.
    long long pen = x;
    t.glyphs.reserve(std::min<std::size_t>(s.size(), 256));
    for (std::size_t pos = 0; pos < s.size() && pen < clip.right;) {
        const char32_t c = next_character(s, pos);
        const std::shared_ptr<const Font::Glyph>& g = font.shared_glyph(c);
        if (t.glyphs.empty() && pen + g->advance > clip.left)
            t.first = pen;
        if (!t.glyphs.empty() || pen + g->advance > clip.left) {
            t.glyphs.push_back({pen, g.get()});
            if (!Font::stays(c))
                t.kept.push_back(g);
        }
        pen += g->advance;
    }
    t.end = pen;
    return t;
}

namespace {

// A glyph's runs are a few pixels each: stored byte by byte, since a call
// of memset (which the compiler would make of a plain loop) costs more.
void ink(std::uint8_t* row, long long from, long long to, std::uint8_t fg)
{
    for (long long x = from; x < to; ++x) {
        __asm__("" : "+r"(x)); // no memset made of this loop
        row[x] = fg;
    }
}

} // namespace

Rect draw(Image& image, const TextAcross& t, std::uint8_t fg, std::uint8_t bg)
{
    if (t.glyphs.empty())
        return {};
    // The ink stays within the text's cells, so what is reported changed
    // covers all that was drawn, whatever the face's overhangs.
    const Rect cells = Rect{static_cast<int>(std::max<long long>(t.first, t.clip.left)),
                            static_cast<int>(std::max<long long>(t.top, t.clip.top)),
                            static_cast<int>(std::min<long long>(t.end, t.clip.right)),
                            static_cast<int>(std::min<long long>(t.top + t.cell, t.clip.bottom))};
    const Rect changed = image.fill(cells, bg);
    const int width = image.width();
    for (const auto& [pen, placed] : t.glyphs) {
        const Font::Glyph& g = *placed;
        const long long gx = pen + g.left;
        const long long gy = t.top + t.ascent - g.top;
        if (g.spans.empty())
            continue;
        if (gx >= cells.left && gx + g.width <= cells.right && gy >= cells.top && gy + g.rows <= cells.bottom) {
            // The whole glyph is inside: no clipping run by run.
            std::uint8_t* origin = image.row(static_cast<int>(gy)) + gx;
            for (const Font::Glyph::Span& span : g.spans) {
                std::uint8_t* row = origin + static_cast<std::ptrdiff_t>(span.row) * width;
                ink(row, span.from, span.to, fg);
            }
            continue;
        }
        for (const Font::Glyph::Span& span : g.spans) {
            const long long py = gy + span.row;
            const long long from = std::max<long long>(gx + span.from, cells.left);
            const long long to = std::min<long long>(gx + span.to, cells.right);
            if (py < cells.top || py >= cells.bottom || from >= to)
                continue;
            ink(image.row(static_cast<int>(py)), from, to, fg);
        }
    }
    return changed;
}

Rect draw_text(Image& image, Rect clip, Font& font, long long x, long long y, std::string_view s,
               std::uint8_t fg, std::uint8_t bg)
{
    return draw(image, lay_out(font, clip.intersect(image.bounds()), x, y, s), fg, bg);
}

Rect draw_text(Image& image, Font& font, int x, int y, std::string_view s, std::uint8_t fg,
               std::uint8_t bg)
{
    return draw_text(image, image.bounds(), font, x, y, s, fg, bg);
}

TextUpwards lay_out_upwards(Font& font, Rect clip, long long left, long long bottom, std::string_view s,
                            long long width, std::uint8_t fg, std::uint8_t bg)
{
    TextUpwards t;
    t.clip = clip;
    t.left = left;
    t.bottom = bottom;
    const int h = font.cell_height();
    // The text's run u = 0, 1, ... goes up from row bottom - 1; its cells'
    // row v = 0 .. h-1 lies in column left + v. Only the part of the run
    // that reaches the clip's rows is laid out, in a strip of its own.
    t.u_from = std::max<long long>(0, bottom - clip.bottom);
    const long long u_to = std::min<long long>(width, bottom - clip.top);
    if (clip.empty() || t.u_from >= u_to || left >= clip.right || left + h <= clip.left)
        return t;
    t.strip.emplace(static_cast<int>(u_to - t.u_from), h);
    draw_text(*t.strip, t.strip->bounds(), font, -t.u_from, 0, s, fg, bg);
    return t;
}

Rect draw(Image& image, const TextUpwards& t)
{
    if (!t.strip)
        return {};
    const Image& strip = *t.strip;
    const Rect clip = t.clip;
    const long long u_to = t.u_from + strip.width();
    Rect changed;
    for (int v = 0; v < strip.height(); ++v) {
        const long long x = t.left + v;
        if (x < clip.left || x >= clip.right)
            continue;
        for (int u = 0; u < strip.width(); ++u) {
            const long long py = t.bottom - 1 - (t.u_from + u);
            image.row(static_cast<int>(py))[x] = strip.at(u, v);
        }
        changed.unite({static_cast<int>(x), static_cast<int>(t.bottom - u_to), static_cast<int>(x) + 1,
                       static_cast<int>(t.bottom - t.u_from)});
    }
    return changed;
}

long long text_width(Font& font, std::string_view s)
{
    long long w = 0;
    for (std::size_t pos = 0; pos < s.size();)
        w += font.glyph(next_character(s, pos)).advance;
    return w;
}

} // namespace bgi
