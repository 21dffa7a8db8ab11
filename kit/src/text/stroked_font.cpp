#include "text/stroked_font.h"

#include <graphics.h>

#include <algorithm>
#include <cmath>

#include "text/hershey_glyphs.h"
#include "draw/rounding.h"
#include "text/text.h"

namespace bgi::stroked_font {

namespace {

// The Hershey faces chosen for the classic fonts, by likeness.
const char* const* glyphs_of(int font)
{
    switch (font) {
    case TRIPLEX_FONT: return hershey_glyphs::triplex;
    case SMALL_FONT: return hershey_glyphs::small;
    case GOTHIC_FONT: return hershey_glyphs::gothic;
    case SCRIPT_FONT: return hershey_glyphs::script;
    case SIMPLEX_FONT: return hershey_glyphs::simplex;
    case TRIPLEX_SCR_FONT: return hershey_glyphs::triplex_script;
    case COMPLEX_FONT: return hershey_glyphs::complex;
    case EUROPEAN_FONT: return hershey_glyphs::european;
    case BOLD_FONT: return hershey_glyphs::bold;
    default: return nullptr;
    }
}

// Font units above the cell's top and its height: the scripts' descenders
// reach further down than the other faces'.
constexpr int top_units = -16;
int height_units(int font)
{
    return font == SCRIPT_FONT || font == TRIPLEX_SCR_FONT ? 37 : 32;
}

// The small font is drawn at three quarters of the others' size, as the
// classic one is smaller than the simplex it shares its strokes with.
Scale own(int font, Scale scale)
{
    return font == SMALL_FONT ? Scale{scale.x * 0.75, scale.y * 0.75} : scale;
}

// The glyph of a code point: a printable ASCII character's own, '?' for
// any other.
const char* glyph(const char* const* glyphs, char32_t code)
{
    return glyphs[code >= 32 && code <= 126 ? code - 32 : '?' - 32];
}

int unit(char c)
{
    return c - 'R';
}

// Calls each(glyph, pen) for each character, pen in font units from the
// text's left edge; returns the units of all the advances.
template <class Each>
long long walk(const char* const* glyphs, std::string_view s, Each&& each)
{
    long long pen = 0;
    for (std::size_t pos = 0; pos < s.size();) {
        const char* g = glyph(glyphs, next_code_point(s, pos));
        each(g, pen);
        pen += unit(g[1]) - unit(g[0]);
    }
    return pen;
}

// Rounded half up; llround is a library call, and this runs for every point.
long long pixels(long long units, double scale)
{
    return static_cast<long long>(floor_of(static_cast<double>(units) * scale + 0.5));
}

// Draws the strokes through to(x, y), which places a point given in pixels
// from the text box's top-left corner, across.
template <class Place>
Rect strokes(Image& image, Rect clip, const Pen& pen, int font, std::string_view s, Scale scale, long long w,
             long long h, Place&& to)
{
    Stroke st(image, clip, pen);
    walk(glyphs_of(font), s, [&](const char* g, long long at) {
        const int left = unit(g[0]);
        bool down = false;
        long long px = 0, py = 0;
        for (const char* p = g + 2; p[0] && p[1]; p += 2) {
            if (p[0] == ' ' && p[1] == 'R') {
                down = false;
                continue;
            }
            // Inside the box, so that the text never leaves it.
            const long long x = std::clamp(pixels(at + unit(p[0]) - left, scale.x), 0LL, w - 1);
            const long long y = std::clamp(pixels(unit(p[1]) - top_units, scale.y), 0LL, h - 1);
            if (down) {
                const auto [x1, y1] = to(px, py);
                const auto [x2, y2] = to(x, y);
                st.line(x1, y1, x2, y2);
                // The bold font: the triplex's strokes doubled a pixel on.
                if (font == BOLD_FONT) {
                    const auto [x3, y3] = to(std::min(px + 1, w - 1), py);
                    const auto [x4, y4] = to(std::min(x + 1, w - 1), y);
                    st.line(x3, y3, x4, y4);
                }
            }
            px = x, py = y, down = true;
        }
    });
    return st.finish();
}

// The box as a Rect, its sides kept well inside int.
Rect rect_of(long long left, long long top, long long right, long long bottom)
{
    const auto c = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30)); };
    return {c(left), c(top), c(right), c(bottom)};
}

} // namespace

bool is_stroked(int font)
{
    return glyphs_of(font) != nullptr;
}

long long width(int font, std::string_view s, Scale scale)
{
    return pixels(walk(glyphs_of(font), s, [](const char*, long long) {}), own(font, scale).x);
}

long long height(int font, Scale scale)
{
    return std::max(1LL, pixels(height_units(font), own(font, scale).y));
}

Rect draw(Image& image, Rect clip, const Pen& pen, int font, long long left, long long top, std::string_view s,
          Scale scale)
{
    const long long w = width(font, s, scale), h = height(font, scale);
    if (w <= 0)
        return {};
    const Rect box = clip.intersect(rect_of(left, top, left + w, top + h));
    if (box.empty())
        return {};
    return strokes(image, box, pen, font, s, own(font, scale), w, h,
                   [&](long long x, long long y) { return std::pair{left + x, top + y}; });
}

Rect draw_upwards(Image& image, Rect clip, const Pen& pen, int font, long long left, long long bottom,
                  std::string_view s, Scale scale)
{
    const long long w = width(font, s, scale), h = height(font, scale);
    if (w <= 0)
        return {};
    const Rect box = clip.intersect(rect_of(left, bottom - w, left + h, bottom));
    if (box.empty())
        return {};
    // Across, (x, y) from the box's corner; upwards, column left + y and
    // row bottom - 1 - x.
    return strokes(image, box, pen, font, s, own(font, scale), w, h,
                   [&](long long x, long long y) { return std::pair{left + y, bottom - 1 - x}; });
}

} // namespace bgi::stroked_font
