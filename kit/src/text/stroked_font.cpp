// The stroked fonts: each glyph's strokes scaled, rounded to pixels and
// drawn once per size, pen and direction and kept, in the caller's Faces,
// as a mask of the pixels they cover, which later texts put down a row at
// a time; the strokes themselves where a mask would not give the same
// pixels (XOR, a pattern, ink clamped at the text's ends) or would not pay
// (huge or odd scales).
#include "text/stroked_font.h"

#include <graphics.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "draw/rounding.h"
#include "text/hershey_glyphs.h"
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

constexpr int glyph_count = 96;

// The glyph of a code point: a printable ASCII character's own, '?' for
// any other.
int index_of(char32_t code)
{
    return code >= 32 && code <= 126 ? static_cast<int>(code - 32) : '?' - 32;
}

int unit(char c)
{
    return c - 'R';
}

// Calls each(index, glyph, pen) for each character, pen in font units from
// the text's left edge; returns the units of all the advances.
template <class Each>
long long walk(const char* const* glyphs, std::string_view s, Each&& each)
{
    long long pen = 0;
    for (std::size_t pos = 0; pos < s.size();) {
        const int i = index_of(next_character(s, pos));
        const char* g = glyphs[i];
        each(i, g, pen);
        pen += unit(g[1]) - unit(g[0]);
    }
    return pen;
}

// Font units to pixels along one axis, rounded half up: the floor of
// units * scale + 1/2, as a double's sum gives it. A scale of m / 2^k
// (every text size's, and the small font's three quarters of one) takes
// integer steps instead, which give the same pixels for any units within
// 2^31; another scale (a user size such as 1/3), or more units, keeps the
// double's sum.
class Rounding {
public:
    static constexpr int max_shift = 4;

    explicit Rounding(double scale) : scale_(scale)
    {
        for (int k = 0; k <= max_shift; ++k) {
            const double m = scale * (1 << k); // exact: a power of two
            if (std::abs(m) < 1 << 20 && m == floor_of(m)) {
                exact_ = true;
                m_ = static_cast<long long>(m);
                k_ = k;
                return;
            }
        }
    }

    long long operator()(long long units) const
    {
        if (exact_ && units < limit && units > -limit)
            return (2 * units * m_ + (1LL << k_)) >> (k_ + 1);
        return static_cast<long long>(floor_of(static_cast<double>(units) * scale_ + 0.5));
    }

    // m / 2^k: the scale's integer steps, when it has them.
    bool exact() const { return exact_; }
    long long m() const { return m_; }
    int k() const { return k_; }

    static constexpr long long limit = 1LL << 31;

private:
    double scale_;
    bool exact_ = false;
    long long m_ = 0;
    int k_ = 0;
};

// Draws glyph g's strokes as st.line calls through to(x, y), each point x_of(units across
// from the glyph's left bearing) pixels across and ry's rounding down,
// kept within [x_min, x_max] and [0, y_max].
template <class Lines, class XOf, class Place>
void glyph_strokes(Lines& st, int font, const char* g, XOf&& x_of, const Rounding& ry, long long x_min,
                   long long x_max, long long y_max, Place&& to)
{
    const int left = unit(g[0]);
    bool down = false;
    long long px = 0, py = 0;
    for (const char* p = g + 2; p[0] && p[1]; p += 2) {
        if (p[0] == ' ' && p[1] == 'R') {
            down = false;
            continue;
        }
        // Inside the box, so that the text never leaves it.
        const long long x = std::clamp(x_of(unit(p[0]) - left), x_min, x_max);
        const long long y = std::clamp(ry(unit(p[1]) - top_units), 0LL, y_max);
        if (down) {
            const auto [x1, y1] = to(px, py);
            const auto [x2, y2] = to(x, y);
            st.line(x1, y1, x2, y2);
            // The bold font: the triplex's strokes doubled a pixel on.
            if (font == BOLD_FONT) {
                const auto [x3, y3] = to(std::min(px + 1, x_max), py);
                const auto [x4, y4] = to(std::min(x + 1, x_max), y);
                st.line(x3, y3, x4, y4);
            }
        }
        px = x, py = y, down = true;
    }
}

// A glyph's pixels at one size, pen and direction, and one place of its
// points among the pixels across (its pen's units times m / 2^k leave a
// fraction, which changes how they round), as a mask: 0xFF where a stroke
// put a pixel. In the glyph's own coordinates: across, (x, y) from the
// point where the text's top-left corner would be had the glyph's pen
// fallen on a whole pixel; upwards, that turned, (y, -x).
struct Stamp {
    bool kept = false;      // false: too much to keep, the strokes are drawn
    long long min_x = 0, max_x = 0; // of the glyph's points across: the mask holds where they need no clamping
    int left = 0, top = 0;  // the mask's corner
    int width = 0, height = 0; // a multiple of 8 across
    Rect ink;                  // the pixels' bounds, in the mask
    std::vector<std::uint8_t> mask;
    struct Span {
        std::int16_t from, to; // the row's ink, [from, to)
    };
    std::vector<Span> rows;
};

} // namespace

// The fonts' stamps for one key, made as texts need them.
class Face {
public:
    // Glyphs made at more than this are drawn stroke by stroke: their
    // masks would cost more memory than they save time.
    static constexpr long long max_side = 192;
    // The memory a face keeps for its masks, at most.
    static constexpr std::size_t max_bytes = std::size_t{2} << 20;

    // x: key.x's rounding, which must be exact.
    explicit Face(const Key& key)
        : key_(key), rx_(key.x), ry_(key.y), h_(std::max(1LL, ry_(height_units(key.font)))),
          places_(std::size_t{1} << rx_.k()), slots_(glyph_count * places_)
    {
    }

    const Key& key() const { return key_; }

    // The stamp of glyph i with its pen's fraction of a pixel place / 2^k.
    const Stamp& stamp(int i, long long place)
    {
        std::unique_ptr<Stamp>& slot = slots_[static_cast<std::size_t>(i) * places_ + static_cast<std::size_t>(place)];
        if (slot) [[likely]]
            return *slot;
        slot = std::make_unique<Stamp>(make(glyphs_of(key_.font)[i], place));
        if (bytes_ + slot->mask.size() > max_bytes)
            *slot = Stamp{};
        bytes_ += slot->mask.size();
        return *slot;
    }

private:
    Stamp make(const char* g, long long place) const;

    Key key_;
    Rounding rx_, ry_;
    long long h_;
    std::size_t places_;
    std::vector<std::unique_ptr<Stamp>> slots_; // glyph by glyph, each's places; null: not made yet
    std::size_t bytes_ = 0;                     // of the masks in slots_
};

Stamp Face::make(const char* g, long long place) const
{
    Stamp s;
    const long long m = rx_.m();
    const int k = rx_.k();
    const auto x_of = [&](long long u) { return (2 * place + 2 * u * m + (1LL << k)) >> (k + 1); };
    // The glyph's strokes as lines, in its own coordinates, unclamped across.
    struct Line {
        long long x1, y1, x2, y2;
    };
    std::vector<Line> lines;
    s.min_x = LLONG_MAX, s.max_x = LLONG_MIN;
    const int left = unit(g[0]);
    for (const char* p = g + 2; p[0] && p[1]; p += 2)
        if (p[0] != ' ' || p[1] != 'R') {
            const long long x = x_of(unit(p[0]) - left);
            s.min_x = std::min(s.min_x, x);
            s.max_x = std::max(s.max_x, key_.font == BOLD_FONT ? x + 1 : x);
        }
    if (s.min_x > s.max_x) { // no points: nothing to draw
        s.kept = true;
        s.min_x = s.max_x = 0;
        return s;
    }
    const bool upwards = key_.upwards;
    const auto to = [upwards](long long x, long long y) { return upwards ? std::pair{y, -x} : std::pair{x, y}; };
    // Collected, then drawn into a picture of their own with the same pen.
    struct Recorder {
        std::vector<Line>* lines;
        void line(long long x1, long long y1, long long x2, long long y2) { lines->push_back({x1, y1, x2, y2}); }
    };
    Recorder rec{&lines};
    glyph_strokes(rec, key_.font, g, x_of, ry_, LLONG_MIN / 4, LLONG_MAX / 4, h_ - 1, to);
    if (lines.empty()) {
        s.kept = true;
        return s;
    }
    long long x0 = LLONG_MAX, y0 = LLONG_MAX, x1 = LLONG_MIN, y1 = LLONG_MIN;
    for (const Line& l : lines) {
        x0 = std::min({x0, l.x1, l.x2}), x1 = std::max({x1, l.x1, l.x2});
        y0 = std::min({y0, l.y1, l.y2}), y1 = std::max({y1, l.y1, l.y2});
    }
    if (x1 - x0 > max_side || y1 - y0 > max_side)
        return s;
    // A pixel's margin all round, for a thick pen's reach.
    constexpr int margin = 2;
    Image picture(static_cast<int>(x1 - x0) + 1 + 2 * margin, static_cast<int>(y1 - y0) + 1 + 2 * margin);
    Stroke st(picture, picture.bounds(), Pen{1, false, 0xFFFF, key_.thickness});
    const long long dx = margin - x0, dy = margin - y0;
    for (const Line& l : lines)
        st.line(l.x1 + dx, l.y1 + dy, l.x2 + dx, l.y2 + dy);
    const Rect ink = st.finish();
    s.kept = true;
    if (ink.empty())
        return s;
    s.left = static_cast<int>(ink.left - dx);
    s.top = static_cast<int>(ink.top - dy);
    s.width = (ink.width() + 7) / 8 * 8;
    s.height = ink.height();
    s.ink = {0, 0, ink.width(), ink.height()};
    s.mask.assign(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height), 0);
    s.rows.resize(static_cast<std::size_t>(s.height));
    for (int r = 0; r < s.height; ++r) {
        Stamp::Span& span = s.rows[static_cast<std::size_t>(r)];
        span = {static_cast<std::int16_t>(s.width), 0};
        const std::uint8_t* from = picture.row(ink.top + r) + ink.left;
        for (int c = 0; c < ink.width(); ++c)
            if (from[c]) {
                s.mask[static_cast<std::size_t>(r * s.width + c)] = 0xFF;
                span.from = std::min<std::int16_t>(span.from, static_cast<std::int16_t>(c));
                span.to = static_cast<std::int16_t>(c + 1);
            }
    }
    return s;
}

Faces::Faces() = default;
Faces::~Faces() = default;

Face& Faces::face(const Key& key)
{
    for (std::size_t i = kept_.size(); i-- > 0;)
        if (kept_[i]->key() == key)
            return *kept_[i];
    if (kept_.size() >= max_faces)
        kept_.erase(kept_.begin());
    return *kept_.emplace_back(std::make_unique<Face>(key));
}

namespace {

// Puts down the stamp's pixels in colour with its origin at (x, y), those
// inside box; returns the rectangle changed.
Rect put_stamp(Image& image, Rect box, long long x, long long y, const Stamp& s, std::uint8_t colour)
{
    const long long left = x + s.left, top = y + s.top;
    const long long r0 = std::max<long long>(0, box.top - top), r1 = std::min<long long>(s.height, box.bottom - top);
    const long long c0 = std::max<long long>(0, box.left - left), c1 = std::min<long long>(s.width, box.right - left);
    if (r0 >= r1 || c0 >= c1)
        return {};
    const std::ptrdiff_t stride = image.width();
    std::uint8_t* row = image.row(static_cast<int>(top + r0)) + left;
    const std::uint8_t* m = s.mask.data() + r0 * s.width;
    if (c0 == 0 && c1 == s.width) {
        // Whole rows of the mask, the common case: eight pixels at a time,
        // each of the picture's kept or taken by the mask, the rows' ink
        // alone.
        const std::uint64_t ink = 0x0101010101010101ULL * colour;
        for (long long r = r0; r < r1; ++r, row += stride, m += s.width) {
            const Stamp::Span span = s.rows[static_cast<std::size_t>(r)];
            for (int c = span.from & ~7; c < span.to; c += 8) {
                std::uint64_t d, k;
                std::memcpy(&d, row + c, 8);
                std::memcpy(&k, m + c, 8);
                d = (d & ~k) | (ink & k);
                std::memcpy(row + c, &d, 8);
            }
        }
        if (r0 == 0 && r1 == s.height)
            return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(left) + s.ink.right,
                    static_cast<int>(top) + s.ink.bottom};
    }
    // Cut by the box (or only its rows drawn above): pixel by pixel, the
    // changed rectangle as found.
    const bool drawn = c0 == 0 && c1 == s.width;
    row = image.row(static_cast<int>(top + r0)) + left;
    m = s.mask.data() + r0 * s.width;
    Bounds changed;
    for (long long r = r0; r < r1; ++r, row += stride, m += s.width) {
        const Stamp::Span span = s.rows[static_cast<std::size_t>(r)];
        const long long from = std::max<long long>(c0, span.from), to = std::min<long long>(c1, span.to);
        if (from >= to)
            continue;
        long long first = to, last = from;
        for (long long c = from; c < to; ++c)
            if (m[c]) {
                if (!drawn)
                    row[c] = colour;
                first = std::min(first, c), last = c + 1;
            }
        if (first < last)
            changed.add(static_cast<int>(top + r), static_cast<int>(left + first), static_cast<int>(left + last));
    }
    return changed.rect();
}

// Draws s in the box of w x h whose top-left corner is at (left, top), or
// turned to read upwards with the box's top edge at column left and its
// first cell ending at row top - 1 (upwards, top is the box's bottom).
Rect strokes(Faces& faces, Image& image, Rect box, const Pen& pen, int font, std::string_view s, Scale scale,
             long long w, long long h, bool upwards, long long left, long long top)
{
    const Rounding rx(scale.x), ry(scale.y);
    // Across, (x, y) from the box's corner; upwards, column left + y and
    // row top - 1 - x.
    const auto to = [&](long long x, long long y) {
        return upwards ? std::pair{left + y, top - 1 - x} : std::pair{left + x, top + y};
    };
    Stroke st(image, box, pen);
    // Held for this text alone: nothing else asks faces for a face meanwhile.
    Face* face = nullptr;
    if (rx.exact() && !pen.xor_mode && pen.pattern == 0xFFFF && h <= Face::max_side)
        face = &faces.face({font, scale.x, scale.y, pen.thickness, upwards});
    Rect changed;
    walk(glyphs_of(font), s, [&](int i, const char* g, long long at) {
        if (face && at < Rounding::limit) {
            // The glyph's pen at q pixels and place / 2^k of one.
            const long long two_at_m = 2 * at * rx.m();
            const long long q = two_at_m >> (rx.k() + 1);
            const long long place = (two_at_m - (q << (rx.k() + 1))) >> 1;
            const Stamp& stamp = face->stamp(i, place);
            if (stamp.kept && q + stamp.min_x >= 0 && q + stamp.max_x <= w - 1) {
                const auto [x, y] = upwards ? std::pair{left, top - 1 - q} : std::pair{left + q, top};
                changed.unite(put_stamp(image, box, x, y, stamp, pen.colour));
                return;
            }
        }
        glyph_strokes(st, font, g, [&](long long u) { return rx(at + u); }, ry, 0, w - 1, h - 1, to);
    });
    changed.unite(st.finish());
    return changed;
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
    return Rounding(own(font, scale).x)(walk(glyphs_of(font), s, [](int, const char*, long long) {}));
}

long long height(int font, Scale scale)
{
    return std::max(1LL, Rounding(own(font, scale).y)(height_units(font)));
}

Rect draw(Faces& faces, Image& image, Rect clip, const Pen& pen, int font, long long left, long long top, std::string_view s,
          Scale scale)
{
    const long long w = width(font, s, scale), h = height(font, scale);
    if (w <= 0)
        return {};
    const Rect box = clip.intersect(rect_of(left, top, left + w, top + h));
    if (box.empty())
        return {};
    return strokes(faces, image, box, pen, font, s, own(font, scale), w, h, false, left, top);
}

Rect draw_upwards(Faces& faces, Image& image, Rect clip, const Pen& pen, int font, long long left, long long bottom,
                  std::string_view s, Scale scale)
{
    const long long w = width(font, s, scale), h = height(font, scale);
    if (w <= 0)
        return {};
    const Rect box = clip.intersect(rect_of(left, bottom - w, left + h, bottom));
    if (box.empty())
        return {};
    return strokes(faces, image, box, pen, font, s, own(font, scale), w, h, true, left, bottom);
}

} // namespace bgi::stroked_font
