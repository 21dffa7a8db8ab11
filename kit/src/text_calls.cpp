// The BGI text calls: the style and justification, and text placed at a
// point or at the current position, across or upwards.
#include <graphics.h>

#include <algorithm>
#include <climits>
#include <string_view>

#include "bitmap_font.h"
#include "state.h"
#include "text.h"

namespace bgi {

namespace {

constexpr int base_cell_height = 19;

// Where the box of the text goes for the point (x, y) and the justification.
struct Placed {
    std::int64_t left, top;
};

Placed place(const DrawState& d, std::int64_t x, std::int64_t y, std::int64_t across, std::int64_t down)
{
    const std::int64_t dx = d.horiz == CENTER_TEXT ? across / 2 : d.horiz == RIGHT_TEXT ? across : 0;
    const std::int64_t dy = d.vert == CENTER_TEXT ? down / 2 : d.vert == BOTTOM_TEXT ? down : 0;
    return {x - dx, y - dy};
}

long long put_text_now(Session& s, std::int64_t x, std::int64_t y, const char* text);

// Draws at (x, y) in the viewport; returns the text's width.
long long put_text(Session& s, std::int64_t x, std::int64_t y, const char* text)
{
    try {
        return put_text_now(s, x, y, text);
    } catch (const std::bad_alloc&) {
        out_of_memory("text");
    }
}

// The default font, and the numbers installuserfont gives out, are the
// classic 8 x 8 bitmap font; the others the sans-serif face.
bool in_bitmap_font(const DrawState& d)
{
    return d.font == DEFAULT_FONT || d.font > BOLD_FONT;
}

long long put_bitmap_text(Session& s, std::int64_t x, std::int64_t y, std::string_view t)
{
    const DrawState& d = s.state;
    const long long w = bitmap_font::width(t, d.text_size);
    const long long h = bitmap_font::cell * d.text_size;
    const bool upwards = d.direction == VERT_DIR;
    const Placed at = place(d, abs_x(s, x), abs_y(s, y), upwards ? h : w, upwards ? w : h);
    const Rect clip = clip_of(s).intersect(s.canvas_bounds());
    draw(s, [&](Image& im) {
        return upwards ? bitmap_font::draw_upwards(im, clip, at.left, at.top + w, t, d.text_size, d.colour)
                       : bitmap_font::draw(im, clip, at.left, at.top, t, d.text_size, d.colour);
    });
    return w;
}

long long put_text_now(Session& s, std::int64_t x, std::int64_t y, const char* text)
{
    if (in_bitmap_font(s.state))
        return put_bitmap_text(s, x, y, text ? text : "");
    // Opened before the glyphs are rendered: that is the kit's time, not a
    // pause of the program's.
    const DrawingCall call(s);
    Font& font = font_for(s);
    const std::string_view t = text ? text : "";
    const long long w = text_width(font, t);
    const long long h = font.cell_height();
    const DrawState& d = s.state;
    const bool upwards = d.direction == VERT_DIR;
    const Placed at = place(d, abs_x(s, x), abs_y(s, y), upwards ? h : w, upwards ? w : h);
    // Laid out (its glyphs rendered) before the picture is locked.
    const Rect clip = clip_of(s).intersect(s.canvas_bounds());
    if (upwards) {
        const TextUpwards laid = lay_out_upwards(font, clip, at.left, at.top + w, t, w, d.colour, d.background);
        draw_now(s, [&](Image& im) { return draw(im, laid); });
    } else {
        const TextAcross laid = lay_out(font, clip, at.left, at.top, t);
        draw_now(s, [&](Image& im) { return draw(im, laid, d.colour, d.background); });
    }
    return w;
}

} // namespace

Font& font_for(Session& s)
{
    const int cell = base_cell_height * s.state.text_size;
    try {
        if (!s.font) {
            s.font = Font::open_sans(cell);
        } else if (s.font->cell_height() != cell) {
            std::unique_ptr<Font>& kept = s.other_sizes[cell];
            if (!kept)
                kept = Font::open_sans(cell);
            const int was = s.font->cell_height();
            std::swap(s.font, kept);
            s.other_sizes[was] = std::move(kept);
            s.other_sizes.erase(cell);
        }
    } catch (const FontError& e) {
        fail(e.what());
    } catch (const std::bad_alloc&) {
        out_of_memory("no usable font: loading the face");
    }
    return *s.font;
}

} // namespace bgi

using bgi::need_window;
using bgi::Session;

void settextstyle(int font, int direction, int charsize)
{
    Session& s = need_window();
    // Fonts of installuserfont's numbers are drawn in the default font.
    if (font < DEFAULT_FONT || font > BOLD_FONT + bgi::kit().user_fonts)
        return bgi::set_result(grInvalidFontNum);
    if (direction != HORIZ_DIR && direction != VERT_DIR)
        return bgi::set_result(grError);
    s.state.font = font;
    s.state.direction = direction;
    s.state.text_size = std::clamp(charsize, 1, 10);
    if (!bgi::in_bitmap_font(s.state))
        bgi::font_for(s); // the face found now, not at the first text
}

void settextjustify(int horiz, int vert)
{
    Session& s = need_window();
    if (horiz < LEFT_TEXT || horiz > RIGHT_TEXT || vert < BOTTOM_TEXT || vert > TOP_TEXT)
        return bgi::set_result(grError);
    s.state.horiz = horiz;
    s.state.vert = vert;
}

void gettextsettings(struct textsettingstype* texttypeinfo)
{
    Session& s = need_window();
    if (texttypeinfo)
        *texttypeinfo = {s.state.font, s.state.direction, s.state.text_size, s.state.horiz, s.state.vert};
}

void outtextxy(int x, int y, const char* textstring)
{
    bgi::put_text(need_window(), x, y, textstring);
}

void outtext(const char* textstring)
{
    Session& s = need_window();
    const long long w = bgi::put_text(s, s.state.x, s.state.y, textstring);
    if (s.state.direction == HORIZ_DIR && s.state.horiz == LEFT_TEXT)
        s.state.x += w;
}

int textwidth(const char* textstring)
{
    Session& s = need_window();
    const std::string_view t = textstring ? textstring : "";
    const long long w = bgi::in_bitmap_font(s.state) ? bgi::bitmap_font::width(t, s.state.text_size)
                                                     : bgi::text_width(bgi::font_for(s), t);
    return static_cast<int>(std::min<long long>(w, INT_MAX));
}

int textheight(const char* /*textstring*/)
{
    Session& s = need_window();
    if (bgi::in_bitmap_font(s.state))
        return bgi::bitmap_font::cell * s.state.text_size;
    return bgi::font_for(s).cell_height();
}
