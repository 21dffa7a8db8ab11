// The BGI text calls: the style and justification, and text placed at a
// point or at the current position, across or upwards.
#include <graphics.h>

#include <algorithm>
#include <climits>
#include <string_view>

#include "text/bitmap_font.h"
#include "api/calls.h"
#include "text/stroked_font.h"
#include "text/text.h"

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
// classic 8 x 8 bitmap font; SANS_SERIF_FONT the sans-serif face; the rest
// the stroked fonts.
enum class Face { bitmap, sans, stroked };
Face face_of(const DrawState& d)
{
    return d.font == SANS_SERIF_FONT      ? Face::sans
           : stroked_font::is_stroked(d.font) ? Face::stroked
                                          : Face::bitmap;
}

// The size, where USER_CHAR_SIZE gives the bitmap and sans faces size 1.
int whole_size(const DrawState& d)
{
    return std::max(1, d.text_size);
}

stroked_font::Scale stroke_scale(const DrawState& d)
{
    if (d.text_size > 0)
        return stroked_font::for_size(d.text_size);
    return {double(d.user_scale[0]) / d.user_scale[1], double(d.user_scale[2]) / d.user_scale[3]};
}

// The text's length along its line and its height, in the bitmap or
// stroked faces.
std::pair<long long, long long> extent(const DrawState& d, std::string_view t)
{
    if (face_of(d) == Face::stroked)
        return {stroked_font::width(d.font, t, stroke_scale(d)), stroked_font::height(d.font, stroke_scale(d))};
    return {bitmap_font::width(t, whole_size(d)), bitmap_font::cell * whole_size(d)};
}

// The bitmap and stroked faces, which draw no cells: no glyphs to render
// before the picture is locked.
long long put_drawn_text(Session& s, std::int64_t x, std::int64_t y, std::string_view t)
{
    const DrawState& d = s.state;
    const auto size = extent(d, t);
    const long long w = size.first, h = size.second; // as plain names, for the lambda below
    const bool upwards = d.direction == VERT_DIR;
    const Placed at = place(d, abs_x(s, x), abs_y(s, y), upwards ? h : w, upwards ? w : h);
    const Rect clip = clip_of(s).intersect(s.canvas_bounds());
    Pen pen = pen_of(s);
    pen.pattern = 0xFFFF; // strokes are solid, in the line thickness
    draw(s, [&](Image& im) {
        if (face_of(d) == Face::stroked)
            return upwards ? stroked_font::draw_upwards(s.stroked_faces, im, clip, pen, d.font, at.left, at.top + w, t,
                                                        stroke_scale(d))
                           : stroked_font::draw(s.stroked_faces, im, clip, pen, d.font, at.left, at.top, t,
                                                stroke_scale(d));
        return upwards ? bitmap_font::draw_upwards(im, clip, at.left, at.top + w, t, whole_size(d), d.colour)
                       : bitmap_font::draw(im, clip, at.left, at.top, t, whole_size(d), d.colour);
    });
    return w;
}

long long put_text_now(Session& s, std::int64_t x, std::int64_t y, const char* text)
{
    if (face_of(s.state) != Face::sans)
        return put_drawn_text(s, x, y, text ? text : "");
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
    const int cell = base_cell_height * whole_size(s.state);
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
    s.state.text_size = charsize == USER_CHAR_SIZE ? USER_CHAR_SIZE : std::clamp(charsize, 1, 10);
    if (bgi::face_of(s.state) == bgi::Face::sans)
        bgi::font_for(s); // the face found now, not at the first text
}

void setusercharsize(int multx, int divx, int multy, int divy)
{
    Session& s = need_window();
    if (multx <= 0 || divx <= 0 || multy <= 0 || divy <= 0)
        return bgi::set_result(grError);
    s.state.user_scale[0] = multx;
    s.state.user_scale[1] = divx;
    s.state.user_scale[2] = multy;
    s.state.user_scale[3] = divy;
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
    const long long w = bgi::face_of(s.state) == bgi::Face::sans ? bgi::text_width(bgi::font_for(s), t)
                                                                 : bgi::extent(s.state, t).first;
    return static_cast<int>(std::min<long long>(w, INT_MAX));
}

int textheight(const char* textstring)
{
    Session& s = need_window();
    if (bgi::face_of(s.state) != bgi::Face::sans)
        return static_cast<int>(std::min<long long>(bgi::extent(s.state, textstring ? textstring : "").second, INT_MAX));
    return bgi::font_for(s).cell_height();
}
