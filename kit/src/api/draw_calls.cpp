// The BGI drawing calls: pixels, lines and the current position, line
// styles, outlines, fills, blocks of pixels and the viewport. Each takes
// its coordinates in the viewport, widened to 64 bits so that no int
// overflows on the way, and draws under one hold of the canvas lock.
#include <graphics.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "draw/blocks.h"
#include "draw/curves.h"
#include "draw/palette.h"
#include "api/calls.h"

namespace bgi {

namespace {

// Turns calls in the program's coordinates into changes on the active page. A shape call gets the
// session from need_window, shifts its points by the viewport's origin, and builds its pen, fill
// and clip from the drawing state that the setting calls wrote. It then passes a callback to draw,
// directly or through stroke, and the callback returns what it changed. Setting calls check their
// values before storing them, so a refused one leaves the state as it was and grError for
// graphresult. The current position is kept relative to the viewport, and setting or clearing the
// viewport sends it back to 0, 0.
constexpr std::uint16_t style_bits[] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

// Widened before the sign is dropped, because the int range has no positive 2147483648: INT_MIN
// comes back as that number instead of overflowing.
std::int64_t magnitude(int v)
{
    return std::llabs(static_cast<long long>(v));
}

// One outline drawn in the pen of the settings, on the active page.
template <class Outline>
void stroke(Session& s, Outline&& outline, WriteMode mode = WriteMode::copy)
{
    // The outline only adds lines or curves to st; finish then gives the changed area, so a shape
    // of many lines is still one drawing call at the gate.
    draw(s, [&](Image& im) {
        Stroke st(im, clip_of(s), pen_of(s, mode));
        outline(st);
        return st.finish();
    });
}

// Gives the points in picture coordinates: with the viewport at 100, 50 the numbers 10, 20, 30, 40
// and n = 2 become (110, 70) and (130, 90). A count of zero or less, or a null array, gives an
// empty list, which callers must expect. xy must hold 2 * n numbers.
std::vector<Point> points_of(const Session& s, int n, const int* xy)
{
    std::vector<Point> pts;
    if (n <= 0 || !xy)
        return pts;
    // All the room is taken here, so the loop below never has to grow the list and a shortage is
    // reported with the point count.
    try {
        pts.reserve(static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
        out_of_memory("a polygon of " + std::to_string(n) + " points");
    }
    for (int i = 0; i < n; ++i)
        pts.emplace_back(abs_x(s, xy[2 * i]), abs_y(s, xy[2 * i + 1]));
    return pts;
}

// Keeps the centre and ends for getarccoords. The ellipse is already in picture coordinates, so
// the viewport's origin is taken off again: a centre stored as 150 under a viewport at 100 is
// reported as 50.
void remember_arc(Session& s, const Ellipse& e, const Sweep& sweep)
{
    const ArcEnds a = sweep.ends(e);
    const auto in_view = [&](std::int64_t v, int origin) { return static_cast<int>(v - origin); };
    const Rect& vp = s.state.viewport.area;
    s.state.arc = {in_view(e.cx, vp.left), in_view(e.cy, vp.top),   in_view(a.xstart, vp.left),
                   in_view(a.ystart, vp.top), in_view(a.xend, vp.left), in_view(a.yend, vp.top)};
}

// A negative radius counts as its size, so -20 draws the same shape as 20.
Ellipse ellipse_at(const Session& s, int x, int y, int rx, int ry)
{
    return {abs_x(s, x), abs_y(s, y), magnitude(rx), magnitude(ry)};
}

// The outline of a pie slice or sector: its arc and the two radii.
void sector_outline(Stroke& st, const Ellipse& e, const Sweep& sweep)
{
    arc_outline(e, sweep, st);
    // A whole turn has no straight sides, so no radius is drawn across it.
    if (sweep.whole())
        return;
    const ArcEnds a = sweep.ends(e);
    st.line(e.cx, e.cy, a.xstart, a.ystart);
    st.line(e.cx, e.cy, a.xend, a.yend);
}

// Puts the corners in order, so callers may pass any two opposite ones. Right and bottom stay the
// corners themselves, with no 1 added, unlike the area setviewport stores.
Rect corners(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b)
{
    // Clamped well outside any picture, so the rectangle fits in int.
    const auto c = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -(1 << 30), 1 << 30)); };
    return {c(std::min(l, r)), c(std::min(t, b)), c(std::max(l, r)), c(std::max(t, b))};
}

} // namespace

Pen pen_of(const Session& s, WriteMode mode)
{
    const DrawState& d = s.state;
    Pen p;
    p.colour = d.colour;
    // Both conditions are needed: a call that leaves mode at its default copies even while the
    // program has XOR_PUT set.
    p.xor_mode = mode == WriteMode::as_set && d.write_mode == XOR_PUT;
    // USERBIT_LINE has no entry in style_bits, so it must be caught before the lookup. The other
    // styles are valid indexes because setlinestyle refuses anything outside the range.
    p.pattern = d.line_style == USERBIT_LINE ? static_cast<std::uint16_t>(d.user_bits)
                                             : style_bits[d.line_style];
    p.thickness = d.thickness;
    return p;
}

// Fill calls take this before they draw, so the whole shape uses one tile and one pair of colours.
FillStyle fill_of(const Session& s)
{
    const DrawState& d = s.state;
    return {d.fill_pattern == USER_FILL ? d.user_tile : pattern_tile(d.fill_pattern), d.fill_colour,
            d.background};
}

} // namespace bgi

using bgi::need_window;
using bgi::Session;

void putpixel(int x, int y, int color)
{
    Session& s = need_window();
    const std::int64_t ax = bgi::abs_x(s, x), ay = bgi::abs_y(s, y);
    const bgi::Rect clip = bgi::clip_of(s);
    // Tested in 64 bits, before the casts to int below. Right and bottom are exclusive: in an area
    // from 100 to 200, x = 99 lands on 199 and is drawn, x = 100 lands on 200 and is not. A point
    // left out never reaches the gate and takes no colour number.
    if (ax < clip.left || ax >= clip.right || ay < clip.top || ay >= clip.bottom)
        return;
    const std::uint8_t colour = bgi::colour_of(s, color); // outside the picture's lock, which it may take
    // The clip, a viewport or the picture, lies within the picture.
    bgi::draw(s, [&](bgi::Image& im) {
        return im.put_pixel_inside(static_cast<int>(ax), static_cast<int>(ay), colour);
    });
}

int getpixel(int x, int y)
{
    Session& s = need_window();
    const std::int64_t ax = bgi::abs_x(s, x), ay = bgi::abs_y(s, y);
    // The limit is the picture, not the clip, so a program can read pixels outside its viewport.
    // Beyond the picture the answer is BLACK, with no error set.
    if (ax < 0 || ay < 0 || ax >= s.canvas.width() || ay >= s.canvas.height())
        return BLACK;
    return bgi::colour_value(s, s.canvas.pixel_or(static_cast<int>(ax), static_cast<int>(ay), BLACK));
}

void line(int x1, int y1, int x2, int y2)
{
    Session& s = need_window();
    bgi::stroke(s, [&](bgi::Stroke& st) {
        st.line(bgi::abs_x(s, x1), bgi::abs_y(s, y1), bgi::abs_x(s, x2), bgi::abs_y(s, y2));
    }, bgi::WriteMode::as_set);
}

void moveto(int x, int y)
{
    Session& s = need_window();
    s.state.x = x;
    s.state.y = y;
}

// Adds to the unclamped 64-bit position, so steps out of the int range and back return to the
// exact start.
void moverel(int dx, int dy)
{
    Session& s = need_window();
    s.state.x += dx;
    s.state.y += dy;
}

void lineto(int x, int y)
{
    Session& s = need_window();
    const std::int64_t x0 = s.state.x, y0 = s.state.y;
    bgi::stroke(s, [&](bgi::Stroke& st) {
        st.line(bgi::abs_x(s, x0), bgi::abs_y(s, y0), bgi::abs_x(s, x), bgi::abs_y(s, y));
    }, bgi::WriteMode::as_set);
    // Moved only after the line is drawn, and moved even when clipping hid all of it, so the next
    // lineto starts from the point asked for.
    s.state.x = x;
    s.state.y = y;
}

void linerel(int dx, int dy)
{
    Session& s = need_window();
    const std::int64_t x0 = s.state.x, y0 = s.state.y;
    // The sum is made in 64 bits: from 2147483647 a dx of 1 ends at 2147483648, which is stored as
    // it is, while getx reports 2147483647.
    const std::int64_t x1 = x0 + dx, y1 = y0 + dy;
    bgi::stroke(s, [&](bgi::Stroke& st) {
        st.line(bgi::abs_x(s, x0), bgi::abs_y(s, y0), bgi::abs_x(s, x1), bgi::abs_y(s, y1));
    }, bgi::WriteMode::as_set);
    s.state.x = x1;
    s.state.y = y1;
}

int getx(void)
{
    // The position moves by int steps from an int, so it may leave the int
    // range only after many moverel calls: clamped, never wrapped.
    return static_cast<int>(std::clamp<std::int64_t>(need_window().state.x, INT_MIN, INT_MAX));
}

int gety(void)
{
    return static_cast<int>(std::clamp<std::int64_t>(need_window().state.y, INT_MIN, INT_MAX));
}

void setlinestyle(int linestyle, unsigned upattern, int thickness)
{
    Session& s = need_window();
    // Checked before anything is stored; this also keeps line_style usable as an index into
    // style_bits here and in pen_of.
    if (linestyle < SOLID_LINE || linestyle > USERBIT_LINE ||
        (thickness != NORM_WIDTH && thickness != THICK_WIDTH))
        return bgi::set_result(grError);
    s.state.line_style = linestyle;
    // A built-in style stores its own pattern and ignores upattern, so getlinesettings reports the
    // bits really drawn. For USERBIT_LINE only the low 16 bits count: 0x1FFFF is kept as 0xFFFF.
    s.state.user_bits = linestyle == USERBIT_LINE ? (upattern & 0xFFFF) : bgi::style_bits[linestyle];
    s.state.thickness = thickness;
}

void getlinesettings(struct linesettingstype* lineinfo)
{
    Session& s = need_window();
    if (lineinfo)
        *lineinfo = {s.state.line_style, s.state.user_bits, s.state.thickness};
}

// Affects only the calls that pass WriteMode::as_set; fills and curves ignore it.
void setwritemode(int mode)
{
    Session& s = need_window();
    if (mode != COPY_PUT && mode != XOR_PUT)
        return bgi::set_result(grError);
    s.state.write_mode = mode;
}

void rectangle(int left, int top, int right, int bottom)
{
    Session& s = need_window();
    const std::int64_t l = bgi::abs_x(s, left), t = bgi::abs_y(s, top);
    const std::int64_t r = bgi::abs_x(s, right), b = bgi::abs_y(s, bottom);
    bgi::stroke(s, [&](bgi::Stroke& st) {
        st.line(l, t, r, t);
        st.line(r, t, r, b);
        st.line(r, b, l, b);
        st.line(l, b, l, t);
    }, bgi::WriteMode::as_set);
}

void drawpoly(int numpoints, const int* polypoints)
{
    Session& s = need_window();
    const std::vector<bgi::Point> pts = bgi::points_of(s, numpoints, polypoints);
    bgi::stroke(s, [&](bgi::Stroke& st) {
        // The loop below needs two points to make a line, so a single point is drawn as a line of
        // no length.
        if (pts.size() == 1)
            st.line(pts[0].first, pts[0].second, pts[0].first, pts[0].second);
        // Joins neighbours only, so the figure stays open unless the program repeats its first
        // point at the end; fillpoly closes its own.
        for (std::size_t i = 1; i < pts.size(); ++i)
            st.line(pts[i - 1].first, pts[i - 1].second, pts[i].first, pts[i].second);
    }, bgi::WriteMode::as_set);
}

// Does not touch the remembered arc, so getarccoords still answers for the last arc, ellipse,
// sector or pieslice.
void circle(int x, int y, int radius)
{
    Session& s = need_window();
    const bgi::Ellipse e = bgi::ellipse_at(s, x, y, radius, radius);
    bgi::stroke(s, [&](bgi::Stroke& st) { bgi::ellipse_outline(e, st); });
}

void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius)
{
    Session& s = need_window();
    const bgi::Ellipse e = bgi::ellipse_at(s, x, y, xradius, yradius);
    const bgi::Sweep sweep(stangle, endangle);
    bgi::stroke(s, [&](bgi::Stroke& st) { bgi::arc_outline(e, sweep, st); });
    bgi::remember_arc(s, e, sweep);
}

void arc(int x, int y, int stangle, int endangle, int radius)
{
    ellipse(x, y, stangle, endangle, radius, radius);
}

void getarccoords(struct arccoordstype* arccoords)
{
    Session& s = need_window();
    if (arccoords)
        *arccoords = s.state.arc;
}

void setfillstyle(int pattern, int color)
{
    Session& s = need_window();
    // USER_FILL is accepted here and selects the tile already stored. Refusing a bad pattern first
    // also means its colour is never given a number.
    if (pattern < EMPTY_FILL || pattern > USER_FILL)
        return bgi::set_result(grError);
    s.state.fill_pattern = pattern;
    s.state.fill_colour = bgi::colour_of(s, color);
}

void setfillpattern(const char* upattern, int color)
{
    Session& s = need_window();
    // The caller must supply as many bytes as the tile holds. A null pointer keeps the old tile,
    // but the user fill and the colour are still selected below.
    if (upattern)
        std::memcpy(s.state.user_tile.data(), upattern, s.state.user_tile.size());
    s.state.fill_pattern = USER_FILL;
    s.state.fill_colour = bgi::colour_of(s, color);
}

// Gives the user tile even while a built-in pattern is selected.
void getfillpattern(char* pattern)
{
    Session& s = need_window();
    if (pattern)
        std::memcpy(pattern, s.state.user_tile.data(), s.state.user_tile.size());
}

void getfillsettings(struct fillsettingstype* fillinfo)
{
    Session& s = need_window();
    if (fillinfo)
        *fillinfo = {s.state.fill_pattern, bgi::colour_value(s, s.state.fill_colour)};
}

void bar(int left, int top, int right, int bottom)
{
    Session& s = need_window();
    const bgi::Rect r = bgi::corners(bgi::abs_x(s, left), bgi::abs_y(s, top), bgi::abs_x(s, right),
                                     bgi::abs_y(s, bottom));
    const bgi::FillStyle style = bgi::fill_of(s);
    bgi::draw(s, [&](bgi::Image& im) { return bgi::fill_rect(im, r, bgi::clip_of(s), style); });
}

void bar3d(int left, int top, int right, int bottom, int depth, int topflag)
{
    Session& s = need_window();
    // Sorted before use, because the depth is drawn rightwards from r and upwards from t,
    // whichever corners the program gave first.
    const std::int64_t l = bgi::abs_x(s, std::min(left, right)), r = bgi::abs_x(s, std::max(left, right));
    const std::int64_t t = bgi::abs_y(s, std::min(top, bottom)), b = bgi::abs_y(s, std::max(top, bottom));
    const std::int64_t d = bgi::magnitude(depth);
    const bgi::FillStyle style = bgi::fill_of(s);
    bgi::draw(s, [&](bgi::Image& im) {
        // The front is filled first so that the outline lies on top of its edges.
        bgi::Rect changed = bgi::fill_rect(im, bgi::corners(l, t, r, b), bgi::clip_of(s), style);
        bgi::Stroke st(im, bgi::clip_of(s), bgi::pen_of(s));
        st.line(l, t, r, t);
        st.line(r, t, r, b);
        st.line(r, b, l, b);
        st.line(l, b, l, t);
        // With no depth there is neither side nor top, whatever topflag says. For bar3d(10, 50,
        // 30, 90, 5, 1) in a viewport at 0, 0 the side runs (30, 90), (35, 85), (35, 45), (30, 50)
        // and the top (10, 50), (15, 45), (35, 45).
        if (d > 0) {
            st.line(r, b, r + d, b - d); // the side's bottom edge
            st.line(r + d, b - d, r + d, t - d);
            st.line(r, t, r + d, t - d);
            if (topflag) {
                st.line(l, t, l + d, t - d);
                st.line(l + d, t - d, r + d, t - d);
            }
        }
        // The side and top reach beyond the filled front, so both areas must be joined or part of
        // the change would go unreported.
        changed.unite(st.finish());
        return changed;
    });
}

void fillellipse(int x, int y, int xradius, int yradius)
{
    Session& s = need_window();
    const bgi::Ellipse e = bgi::ellipse_at(s, x, y, xradius, yradius);
    const bgi::FillStyle style = bgi::fill_of(s);
    bgi::draw(s, [&](bgi::Image& im) {
        bgi::Rect changed = bgi::fill_ellipse(im, bgi::clip_of(s), e, style);
        bgi::Stroke st(im, bgi::clip_of(s), bgi::pen_of(s));
        bgi::ellipse_outline(e, st);
        changed.unite(st.finish());
        return changed;
    });
}

void sector(int x, int y, int stangle, int endangle, int xradius, int yradius)
{
    Session& s = need_window();
    const bgi::Ellipse e = bgi::ellipse_at(s, x, y, xradius, yradius);
    const bgi::FillStyle style = bgi::fill_of(s);
    const bgi::Sweep sweep(stangle, endangle);
    bgi::draw(s, [&](bgi::Image& im) {
        bgi::Rect changed = bgi::fill_sector(im, bgi::clip_of(s), e, sweep, style);
        bgi::Stroke st(im, bgi::clip_of(s), bgi::pen_of(s));
        bgi::sector_outline(st, e, sweep);
        changed.unite(st.finish());
        return changed;
    });
    // Stored even if the sector was clipped away; pieslice comes through here too, so it is
    // remembered the same way.
    bgi::remember_arc(s, e, sweep);
}

void pieslice(int x, int y, int stangle, int endangle, int radius)
{
    sector(x, y, stangle, endangle, radius, radius);
}

void fillpoly(int numpoints, const int* polypoints)
{
    Session& s = need_window();
    const std::vector<bgi::Point> pts = bgi::points_of(s, numpoints, polypoints);
    if (pts.empty())
        return;
    const bgi::FillStyle style = bgi::fill_of(s);
    bgi::draw(s, [&](bgi::Image& im) {
        bgi::Rect changed = bgi::fill_polygon(im, bgi::clip_of(s), pts, style);
        bgi::Stroke st(im, bgi::clip_of(s), bgi::pen_of(s));
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const bgi::Point& a = pts[i];
            // The remainder leads the last point back to the first: three points give the edges
            // 0-1, 1-2 and 2-0. A single point is joined to itself.
            const bgi::Point& b = pts[(i + 1) % pts.size()];
            st.line(a.first, a.second, b.first, b.second);
        }
        changed.unite(st.finish());
        return changed;
    });
}

void floodfill(int x, int y, int border)
{
    Session& s = need_window();
    const std::int64_t ax = bgi::abs_x(s, x), ay = bgi::abs_y(s, y);
    const bgi::Rect clip = bgi::clip_of(s);
    // A start outside the clip fills nothing and sets no error; past this test the casts to int
    // below cannot lose anything.
    if (ax < clip.left || ax >= clip.right || ay < clip.top || ay >= clip.bottom)
        return;
    const bgi::FillStyle style = bgi::fill_of(s);
    const std::uint8_t edge = bgi::colour_of(s, border); // outside the picture's lock, which it may take
    bgi::draw(s, [&](bgi::Image& im) {
        return bgi::flood_fill(im, clip, static_cast<int>(ax), static_cast<int>(ay), edge, style);
    });
}

unsigned imagesize(int left, int top, int right, int bottom)
{
    need_window();
    // Both corners belong to the block, hence the 1: from 0 to 9 is 10 wide. Widening before the
    // subtraction keeps far-apart corners from overflowing.
    const std::int64_t w = std::llabs(static_cast<long long>(right) - left) + 1;
    const std::int64_t h = std::llabs(static_cast<long long>(bottom) - top) + 1;
    const std::size_t n = bgi::block_size(w, h);
    // A size of 0 means no such block can be made; the program gets 0 back and grError.
    if (n == 0)
        bgi::set_result(grError);
    return static_cast<unsigned>(n);
}

// Copies a block without changing the page, so it goes through read and the gate does not see it.
// bitmap must have room for what imagesize gives for the same corners, as no length is passed.
void getimage(int left, int top, int right, int bottom, void* bitmap)
{
    Session& s = need_window();
    const std::int64_t l = bgi::abs_x(s, std::min(left, right)), t = bgi::abs_y(s, std::min(top, bottom));
    const std::int64_t w = std::llabs(static_cast<long long>(right) - left) + 1;
    const std::int64_t h = std::llabs(static_cast<long long>(bottom) - top) + 1;
    if (!bitmap)
        return;
    // Half the int range leaves room to spare when the corners are narrowed to int on the next
    // step.
    if (bgi::block_size(w, h) == 0 || l < INT_MIN / 2 || t < INT_MIN / 2 || l + w > INT_MAX / 2 ||
        t + h > INT_MAX / 2)
        return bgi::set_result(grError);
    const bgi::Rect r{static_cast<int>(l), static_cast<int>(t), static_cast<int>(l + w), static_cast<int>(t + h)};
    s.canvas.read([&](const bgi::Image& im) {
        bgi::get_block(im, r, bitmap);
        return 0;
    });
}

void putimage(int left, int top, const void* bitmap, int op)
{
    Session& s = need_window();
    if (!bitmap)
        return;
    // Must come before the cast to PutOp, so that put_block gets only the operations from COPY_PUT
    // to NOT_PUT.
    if (op < COPY_PUT || op > NOT_PUT)
        return bgi::set_result(grError);
    const std::int64_t x = bgi::abs_x(s, left), y = bgi::abs_y(s, top);
    const int used = s.canvas.colours_used();
    bgi::draw(s, [&](bgi::Image& im) {
        return bgi::put_block(im, bgi::clip_of(s), x, y, bitmap, static_cast<bgi::PutOp>(op), used);
    });
}

void setviewport(int left, int top, int right, int bottom, int clip)
{
    Session& s = need_window();
    // These are picture coordinates, not relative to the viewport in force. Keeping the area
    // inside the picture is what lets putpixel write without a further bounds check.
    if (left < 0 || top < 0 || right >= s.canvas.width() || bottom >= s.canvas.height() || left > right ||
        top > bottom)
        return bgi::set_result(grError);
    // Stored with right and bottom exclusive: 0, 0, 99, 49 becomes an area ending at 100 and 50.
    // getviewsettings takes the 1 off again.
    s.state.viewport = {{left, top, right + 1, bottom + 1}, clip != 0};
    s.state.x = s.state.y = 0;
}

void getviewsettings(struct viewporttype* viewport)
{
    Session& s = need_window();
    const bgi::Viewport& v = s.state.viewport;
    if (viewport)
        *viewport = {v.area.left, v.area.top, v.area.right - 1, v.area.bottom - 1, v.clip ? 1 : 0};
}

// Clears the viewport's area even when its clipping is off, since it uses the area and not
// clip_of.
void clearviewport(void)
{
    Session& s = need_window();
    const bgi::Rect area = s.state.viewport.area;
    const std::uint8_t bg = s.state.background;
    bgi::draw(s, [&](bgi::Image& im) { return im.fill(area, bg); });
    s.state.x = s.state.y = 0;
}

// Clears the whole page whatever the viewport, which stays in force; the position returns to the
// viewport's corner, not the picture's.
void cleardevice(void)
{
    Session& s = need_window();
    const std::uint8_t bg = s.state.background;
    bgi::draw(s, [&](bgi::Image& im) { return im.fill(im.bounds(), bg); });
    s.state.x = s.state.y = 0;
}
