// Text on the picture: the face and its size, the character cells, the
// glyph colours, clipping, and reading UTF-8.
#include <graphics.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "pixels.h"
#include "text/bitmap_font.h"
#include "text/hershey_glyphs.h"
#include "text/stroked_font.h"
#include "text/text.h"
#if !defined(_WIN32)
#include "fonts_conf.h"
#endif

namespace {

using testing_pixels::same_picture;

constexpr std::uint8_t backdrop = 7; // LIGHTGRAY, so cells and ink both show
constexpr std::uint8_t ink = 4;      // RED

class Text : public ::testing::Test {
protected:
    static void SetUpTestSuite() { font_ = bgi::Font::open_sans(19).release(); }
    static void TearDownTestSuite() { delete font_; }

    static bgi::Image backdrop_image(int w, int h)
    {
        bgi::Image im(w, h);
        im.fill(im.bounds(), backdrop);
        return im;
    }

    static bgi::Font* font_;
};

bgi::Font* Text::font_ = nullptr;

TEST_F(Text, TheFaceIsSizedSoAscenderPlusDescenderIsTheCellHeight)
{
#if !defined(_WIN32) // there GDI picks the face by family
    EXPECT_NE(font_->file().find("DejaVuSans"), std::string::npos) << font_->file();
#endif
    EXPECT_EQ(font_->line_height(), 19);
    // Twice the height: the search finds a size that fits, never one that overflows.
    auto twice = bgi::Font::open_sans(38);
    EXPECT_LE(twice->line_height(), 38);
    EXPECT_GT(twice->pixel_size(), font_->pixel_size());
    EXPECT_GT(font_->ascent(), 0);
    EXPECT_LT(font_->ascent(), 19);
}

TEST_F(Text, EachCellIsFilledBlackThenInkedInTheDrawingColourOnly)
{
    const std::string s = "Agy|W";
    const int x = 7, y = 5;
    bgi::Image im = backdrop_image(120, 31);
    const bgi::Rect changed = bgi::draw_text(im, *font_, x, y, s, ink, 0);
    const long long width = bgi::text_width(*font_, s);
    ASSERT_GT(width, 20);

    // The cells form one band, 19 rows high, starting at (x, y).
    EXPECT_EQ(changed, (bgi::Rect{x, y, x + int(width), y + 19}));
    std::set<int> colours;
    for (int py = 0; py < im.height(); ++py)
        for (int px = 0; px < im.width(); ++px) {
            const bool in_cells = px >= x && px < x + width && py >= y && py < y + 19;
            if (!in_cells) {
                ASSERT_EQ(im.at(px, py), backdrop) << "outside the cells at " << px << "," << py;
            } else {
                ASSERT_TRUE(im.at(px, py) == 0 || im.at(px, py) == ink) << px << "," << py;
                colours.insert(im.at(px, py));
            }
        }
    EXPECT_EQ(colours, (std::set<int>{0, ink}));
    // The descender of 'g' and 'y' reaches below the baseline, inside the cell.
    bool ink_below_baseline = false;
    for (int py = y + font_->ascent(); py < y + 19; ++py)
        for (int px = x; px < x + width; ++px)
            ink_below_baseline |= im.at(px, py) == ink;
    EXPECT_TRUE(ink_below_baseline);
}

// A glyph whose ink reaches past the text's cells on every side (as some
// faces' do by a column): what lands is cut at the cells, and the rectangle
// reported changed covers every pixel that changed.
TEST_F(Text, InkPastTheTextsCellsIsCutThere)
{
    bgi::Font::Glyph wide;
    wide.advance = 4;
    wide.left = -2, wide.top = 8, wide.width = 8, wide.rows = 12;
    for (int row = 0; row < 12; ++row)
        wide.spans.push_back({row, 0, 8});
    bgi::Image im = backdrop_image(20, 16);
    bgi::TextAcross t;
    t.clip = im.bounds();
    t.top = 3, t.cell = 10, t.ascent = 7;
    t.first = 5, t.end = 13; // two cells, columns 5 to 12
    t.glyphs = {{5, &wide}, {9, &wide}};
    const bgi::Rect changed = bgi::draw(im, t, ink, 0);
    EXPECT_EQ(changed, (bgi::Rect{5, 3, 13, 13}));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool in_cells = x >= 5 && x < 13 && y >= 3 && y < 13;
            // Ink from row 2 to 13 and column 3 to 14: in the cells, all of them.
            EXPECT_EQ(im.at(x, y), in_cells ? ink : backdrop) << x << "," << y;
        }
}

TEST_F(Text, IsClippedAtTheEdgesWithoutWrapping)
{
    const std::string s = "WWWWWW";
    const long long width = bgi::text_width(*font_, s);
    bgi::Image im = backdrop_image(40, 30);
    const int x = 40 - int(width) / 2; // the right half falls off the image
    bgi::draw_text(im, *font_, x, 20, s, ink, 0);
    for (int py = 0; py < 30; ++py)
        for (int px = 0; px < 40; ++px) {
            const bool covered = px >= x && py >= 20;
            EXPECT_EQ(im.at(px, py) != backdrop, covered) << px << "," << py;
        }

    // Drawn from far left and above, only the visible part lands.
    bgi::Image left = backdrop_image(40, 30);
    bgi::draw_text(left, *font_, -int(width) + 3, -10, s, ink, 0);
    for (int py = 0; py < 30; ++py)
        for (int px = 0; px < 40; ++px)
            EXPECT_EQ(left.at(px, py) != backdrop, px < 3 && py < 9) << px << "," << py;
}

// The default font's 'A' and 'B' as the console font it is made from
// draws them.
const char* const art_ab[2][8] = {
    {"..###...", ".##.##..", "##...##.", "#######.", "##...##.", "##...##.", "##...##.", "........"},
    {"######..", ".##..##.", ".##..##.", ".#####..", ".##..##.", ".##..##.", "######..", "........"},
};

// "AB" in the default font starting left of the clip, the image's edge or a
// viewport's inside it: what reaches the clip shows, cut mid-glyph and
// mid-block, and nothing outside it.
TEST_F(Text, TheDefaultFontStartingLeftOfTheClipShowsThePartInside)
{
    struct Case {
        const char* what;
        bgi::Rect clip;
        long long left;
        int size;
    };
    const bgi::Rect image{0, 0, 40, 30}, viewport{20, 4, 40, 30};
    const Case cases[] = {
        {"A cut at the image's edge", image, -3, 1},
        {"only B, at the image's edge", image, -12, 1},
        {"only B, at the viewport's edge", viewport, 8, 1},
        {"B's blocks from its third column, at the image's edge", image, -20, 2},
        {"A's last block cut in half, at the viewport's edge", viewport, 20 - 13, 2},
    };
    const int top = 10;
    for (const Case& c : cases) {
        bgi::Image im = backdrop_image(40, 30);
        bgi::bitmap_font::draw(im, c.clip, c.left, top, "AB", c.size, ink);
        int inked = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const long long column = (x - c.left) / c.size, row = (y - top) / c.size;
                const bool in_text = x >= c.left && y >= top && column < 16 && row < 8;
                const bool in_clip = x >= c.clip.left && x < c.clip.right && y >= c.clip.top && y < c.clip.bottom;
                const bool set = in_text && in_clip &&
                                 art_ab[column / 8][row][column % 8] == '#';
                inked += set;
                ASSERT_EQ(im.at(x, y), set ? ink : backdrop) << c.what << " at " << x << "," << y;
            }
        EXPECT_GT(inked, 0) << c.what;
    }
}

// The default font's pixels against each glyph's rows as the font holds
// them: in every size, cells wholly inside the clip and cells the clip cuts
// on each side, on a backdrop of many colours that every pixel outside the
// glyphs' ink keeps; the rectangle changed is the bounds of the ink drawn.
TEST(BitmapText, EachCellInksItsGlyphsPixelsAndNothingElse)
{
    // Printable ASCII, a control code (code page 437's smiling face) and a
    // UTF-8 letter, by their code points.
    std::string s;
    std::vector<char32_t> codes;
    for (char c = ' '; c <= '~'; ++c)
        s += c, codes.push_back(static_cast<unsigned char>(c));
    s += "\x01\xC3\xA9";
    codes.push_back(0x263A), codes.push_back(0xE9);
    const long long text_w = 8 * static_cast<long long>(codes.size());
    for (const int size : {1, 2, 3}) {
        const int w = static_cast<int>(text_w * size) + 20, h = 8 * size + 10;
        bgi::Image backdrop(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                backdrop.put_pixel(x, y, static_cast<std::uint8_t>((x * 5 + y * 3) % 16));
        const long long left = 6, top = 4;
        struct Case {
            const char* what;
            bgi::Rect clip;
            long long left;
        };
        const Case cases[] = {
            {"in the whole picture", backdrop.bounds(), left},
            {"cut mid-cell on every side", {11 * size, 6 * size, w - 13 * size, 5 + 7 * size}, left},
            {"starting left of the picture", backdrop.bounds(), -20 * size - 3},
            {"running past the picture's right edge", backdrop.bounds(), 30 * size + 1},
        };
        for (const Case& c : cases) {
            bgi::Image im = backdrop;
            const bgi::Rect got = bgi::bitmap_font::draw(im, c.clip, c.left, top, s, size, ink);
            bgi::Rect want;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const long long u = (x - c.left) / size, v = (y - top) / size;
                    const bool inside = x >= c.left && y >= top && u < text_w && v < 8 && x >= c.clip.left &&
                                        x < c.clip.right && y >= c.clip.top && y < c.clip.bottom;
                    const bool inked = inside && (bgi::bitmap_font::glyph(codes[u / 8])[v] & (0x80 >> (u % 8)));
                    if (inked)
                        want.unite({x, y, x + 1, y + 1});
                    ASSERT_EQ(im.at(x, y), inked ? ink : backdrop.at(x, y))
                        << "size " << size << ", " << c.what << ": at " << x << "," << y;
                }
            EXPECT_FALSE(want.empty()) << c.what;
            EXPECT_EQ(got, want) << "size " << size << ", " << c.what;
        }
    }
}

// The same for the stroked fonts and the sans-serif face: text starting left
// of the clip shows the part of the same text drawn wholly inside that the
// clip's place gives, pixel for pixel.
TEST_F(Text, EveryFaceStartingLeftOfTheClipShowsThePartInside)
{
    struct Face {
        std::string name;
        long long width, height;
        std::function<void(bgi::Image&, bgi::Rect, long long, long long)> draw;
    };
    const std::string s = "AB";
    bgi::stroked_font::Faces stroked_faces;
    std::vector<Face> faces;
    faces.push_back({"sans", bgi::text_width(*font_, s), font_->cell_height(),
                     [&](bgi::Image& im, bgi::Rect clip, long long x, long long y) {
                         bgi::draw_text(im, clip, *font_, x, y, s, ink, 0);
                     }});
    for (const int font : {TRIPLEX_FONT, SMALL_FONT, GOTHIC_FONT, SCRIPT_FONT, SIMPLEX_FONT, TRIPLEX_SCR_FONT,
                           COMPLEX_FONT, EUROPEAN_FONT, BOLD_FONT})
        for (const bgi::stroked_font::Scale scale : {bgi::stroked_font::for_size(4), bgi::stroked_font::Scale{1.5, 0.75}}) {
            bgi::Pen pen;
            pen.colour = ink;
            faces.push_back({"stroked font " + std::to_string(font) + " at " + std::to_string(scale.x) + " x " +
                                 std::to_string(scale.y),
                             bgi::stroked_font::width(font, s, scale), bgi::stroked_font::height(font, scale),
                             [=, &stroked_faces](bgi::Image& im, bgi::Rect clip, long long x, long long y) {
                                 bgi::stroked_font::draw(stroked_faces, im, clip, pen, font, x, y, s, scale);
                             }});
        }
    for (const Face& f : faces) {
        const int w = static_cast<int>(f.width) + 60, h = static_cast<int>(f.height) + 10;
        const int inside_left = 40, top = 5;
        bgi::Image inside = backdrop_image(2 * w + 80, h);
        f.draw(inside, inside.bounds(), inside_left, top);
        ASSERT_FALSE(same_picture(inside, backdrop_image(2 * w + 80, h))) << f.name << " draws nothing";
        for (const bgi::Rect clip : {bgi::Rect{0, 0, w, h}, bgi::Rect{20, 0, w, h}})
            for (const long long left_of_clip : {1LL, f.width / 3, f.width / 2 + 1}) {
                const long long left = clip.left - left_of_clip;
                bgi::Image im = backdrop_image(w, h);
                f.draw(im, clip, left, top);
                bgi::Image want = backdrop_image(w, h);
                for (int y = 0; y < h; ++y)
                    for (int x = clip.left; x < clip.right; ++x)
                        want.put_pixel(x, y, inside.at(static_cast<int>(x - left + inside_left), y));
                ASSERT_FALSE(same_picture(want, backdrop_image(w, h))) << f.name << ": no visible part to test";
                EXPECT_TRUE(same_picture(im, want)) << f.name << ", " << left_of_clip << " left of a clip at "
                                                    << clip.left;
            }
    }
}

// A stroked text's width is its glyphs' bearings in font units, and its
// height the cell's 32 units (37 for the two scripts, whose descenders reach
// further), each times the scale setusercharsize gives (mult / div, three
// quarters of it for the small font) and rounded half up. Worked out from
// the Hershey files the fonts come from, for "A" and "Golden ratio" at four
// pairs of scales across and down.
TEST(StrokedText, WidthAndHeightAreTheFontUnitsScaledAndRounded)
{
    struct Ratio {
        int mult, div;
    };
    const std::pair<Ratio, Ratio> scales[4] = {{{1, 4}, {1, 4}}, {{5, 8}, {7, 5}}, {{7, 5}, {1, 1}}, {{3, 2}, {5, 8}}};
    struct Sizes {
        long long a, golden_ratio, height;
    };
    struct Case {
        int font;
        Sizes at[4]; // at each of scales
    };
    const Case cases[] = {
        {TRIPLEX_FONT, {{5, 55, 8}, {13, 136, 45}, {28, 305, 32}, {30, 327, 20}}},
        {SMALL_FONT, {{3, 36, 6}, {8, 90, 34}, {19, 201, 24}, {20, 215, 15}}},
        {GOTHIC_FONT, {{6, 47, 8}, {14, 117, 45}, {31, 262, 32}, {33, 281, 20}}},
        {SCRIPT_FONT, {{5, 41, 9}, {13, 103, 52}, {28, 230, 37}, {30, 246, 23}}},
        {SIMPLEX_FONT, {{5, 48, 8}, {11, 119, 45}, {25, 267, 32}, {27, 287, 20}}},
        {TRIPLEX_SCR_FONT, {{6, 42, 9}, {14, 104, 52}, {32, 232, 37}, {35, 249, 23}}},
        {COMPLEX_FONT, {{5, 54, 8}, {13, 134, 45}, {28, 301, 32}, {30, 323, 20}}},
        {EUROPEAN_FONT, {{5, 49, 8}, {13, 123, 45}, {28, 274, 32}, {30, 294, 20}}},
        {BOLD_FONT, {{5, 55, 8}, {13, 136, 45}, {28, 305, 32}, {30, 327, 20}}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 4; ++i) {
            const auto [across, down] = scales[i];
            const bgi::stroked_font::Scale scale{double(across.mult) / across.div, double(down.mult) / down.div};
            const Sizes got{bgi::stroked_font::width(c.font, "A", scale),
                            bgi::stroked_font::width(c.font, "Golden ratio", scale),
                            bgi::stroked_font::height(c.font, scale)};
            const std::string what = "font " + std::to_string(c.font) + " at " + std::to_string(across.mult) + "/" +
                                     std::to_string(across.div) + " x " + std::to_string(down.mult) + "/" +
                                     std::to_string(down.div);
            EXPECT_EQ(got.a, c.at[i].a) << what << ": \"A\"";
            EXPECT_EQ(got.golden_ratio, c.at[i].golden_ratio) << what << ": \"Golden ratio\"";
            EXPECT_EQ(got.height, c.at[i].height) << what;
        }
    // The scripts' 'g' reaches 37 units down, so at the fonts' own size its
    // ink goes down to the cell's last row, 36, rather than stopping at 31.
    bgi::stroked_font::Faces stroked_faces;
    for (const int font : {SCRIPT_FONT, TRIPLEX_SCR_FONT}) {
        bgi::Image im(40, 50);
        bgi::Pen pen;
        pen.colour = ink;
        bgi::stroked_font::draw(stroked_faces, im, im.bounds(), pen, font, 0, 0, "g", bgi::stroked_font::for_size(4));
        int bottom = -1;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                if (im.at(x, y) == ink)
                    bottom = y;
        EXPECT_EQ(bottom, 36) << "font " << font << ": the descender's last row";
    }
}

// A glyph whose strokes are their own mirror image (in the font units, about
// the middle of its bearings) stays one in pixels, about the middle of its
// cell, at a scale that puts that middle on a whole pixel and no point half
// way between two: its ink spans the columns and rows worked out from the
// glyph's points, and each inked pixel has its mirror image inked. The bold
// font doubles each stroke a pixel to the right, so it is not.
TEST(StrokedText, AGlyphThatIsItsOwnMirrorImageStaysOneAtAUserScale)
{
    struct Case {
        int font;
        const char* glyph;
        int mult_x, div_x, mult_y, div_y;
        bgi::Rect ink; // columns and rows from the cell's corner, right and bottom inked too
    };
    const Case cases[] = {
        {TRIPLEX_FONT, "O", 6, 11, 7, 5, {2, 6, 10, 35}},    {SMALL_FONT, "O", 6, 11, 7, 5, {1, 4, 8, 26}},
        {GOTHIC_FONT, "+", 3, 5, 7, 5, {2, 10, 13, 34}},     {SCRIPT_FONT, "+", 7, 13, 7, 5, {2, 10, 12, 35}},
        {SIMPLEX_FONT, "O", 6, 11, 7, 5, {2, 6, 10, 35}},    {TRIPLEX_SCR_FONT, "+", 7, 13, 7, 5, {2, 10, 12, 35}},
        {COMPLEX_FONT, "O", 6, 11, 7, 5, {2, 6, 10, 35}},    {EUROPEAN_FONT, "O", 6, 11, 7, 5, {2, 6, 10, 35}},
    };
    const int corner = 5;
    bgi::stroked_font::Faces stroked_faces;
    for (const Case& c : cases) {
        const bgi::stroked_font::Scale scale{double(c.mult_x) / c.div_x, double(c.mult_y) / c.div_y};
        const std::string what = "font " + std::to_string(c.font) + " '" + c.glyph + "'";
        bgi::Image im(60, 60);
        bgi::Pen pen;
        pen.colour = ink;
        bgi::stroked_font::draw(stroked_faces, im, im.bounds(), pen, c.font, corner, corner, c.glyph, scale);
        bgi::Rect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                if (im.at(x, y) == ink)
                    box = {std::min(box.left, x - corner), std::min(box.top, y - corner),
                           std::max(box.right, x - corner), std::max(box.bottom, y - corner)};
        EXPECT_EQ(box, c.ink) << what;
        const int axis = corner * 2 + c.ink.left + c.ink.right; // x and axis - x mirror each other
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                if (im.at(x, y) == ink && (axis - x < 0 || axis - x >= im.width() || im.at(axis - x, y) != ink)) {
                    ADD_FAILURE() << what << ": (" << x << ", " << y << ") inked but not its mirror image";
                    y = im.height();
                    break;
                }
    }
}

// The stroked fonts' pixels against a drawing made here from the glyphs'
// own strokes by the rule the fonts follow: a point u font units across
// (from the text's left edge, the bearings of the glyphs before it added)
// and v down (from 16 above the cell's top) lands on pixel floor(u * mult
// / div + 1/2) across and floor(v * mult / div + 1/2) down, worked out in
// whole numbers, each kept inside the text's box of width by height
// (those two rounded the same way); each stroke a line of the pen between
// its points, the bold font's twice, the second a pixel right (at most to
// the box's last column); upwards, the same turned a quarter turn counter-
// clockwise. For every font at each text size and at user sizes, across
// and upwards, thin and thick, copied and XORed, in the whole picture and
// cut by a clip, on a backdrop of many colours (which a pixel the text
// does not cover keeps), the same pixels and the same rectangle changed.
namespace stroked_reference {

struct Ratio {
    long long mult, div;
};

long long round_half_up(long long units, Ratio r)
{
    const long long n = 2 * units * r.mult + r.div, d = 2 * r.div;
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

const char* const* glyphs(int font)
{
    using namespace bgi::hershey_glyphs;
    switch (font) {
    case TRIPLEX_FONT: return triplex;
    case SMALL_FONT: return small;
    case GOTHIC_FONT: return gothic;
    case SCRIPT_FONT: return script;
    case SIMPLEX_FONT: return simplex;
    case TRIPLEX_SCR_FONT: return triplex_script;
    case COMPLEX_FONT: return complex;
    case EUROPEAN_FONT: return european;
    default: return bold;
    }
}

struct Drawn {
    bgi::Rect changed;
    long long w, h;
};

// s is printable ASCII.
Drawn draw(bgi::Image& im, bgi::Rect clip, const bgi::Pen& pen, int font, long long left, long long top_or_bottom,
           const std::string& s, Ratio across, Ratio down, bool upwards)
{
    if (font == SMALL_FONT) // three quarters of the size asked
        across = {3 * across.mult, 4 * across.div}, down = {3 * down.mult, 4 * down.div};
    const char* const* table = glyphs(font);
    long long units = 0;
    for (const char c : s)
        units += table[c - 32][1] - table[c - 32][0];
    const long long w = round_half_up(units, across);
    const long long h = std::max(1LL, round_half_up(font == SCRIPT_FONT || font == TRIPLEX_SCR_FONT ? 37 : 32, down));
    const auto place = [&](long long x, long long y) {
        return upwards ? std::pair{left + y, top_or_bottom - 1 - x} : std::pair{left + x, top_or_bottom + y};
    };
    const bgi::Rect box = upwards ? bgi::Rect{int(left), int(top_or_bottom - w), int(left + h), int(top_or_bottom)}
                                  : bgi::Rect{int(left), int(top_or_bottom), int(left + w), int(top_or_bottom + h)};
    bgi::Stroke st(im, clip.intersect(box), pen);
    long long at = 0;
    for (const char c : s) {
        const std::string g = table[c - 32];
        std::vector<std::pair<long long, long long>> points; // of one stroke
        const auto end_stroke = [&] {
            for (std::size_t i = 1; i < points.size(); ++i) {
                const auto [ax, ay] = points[i - 1];
                const auto [bx, by] = points[i];
                const auto [x1, y1] = place(ax, ay);
                const auto [x2, y2] = place(bx, by);
                st.line(x1, y1, x2, y2);
                if (font == BOLD_FONT) {
                    const auto [x3, y3] = place(std::min(ax + 1, w - 1), ay);
                    const auto [x4, y4] = place(std::min(bx + 1, w - 1), by);
                    st.line(x3, y3, x4, y4);
                }
            }
            points.clear();
        };
        for (std::size_t i = 2; i + 1 < g.size(); i += 2) {
            if (g.compare(i, 2, " R") == 0) {
                end_stroke();
                continue;
            }
            const long long u = at + (g[i] - g[0]), v = (g[i + 1] - 'R') + 16;
            points.emplace_back(std::clamp(round_half_up(u, across), 0LL, w - 1),
                                std::clamp(round_half_up(v, down), 0LL, h - 1));
        }
        end_stroke();
        at += g[1] - g[0];
    }
    return {st.finish(), w, h};
}

} // namespace stroked_reference

TEST(StrokedText, EachGlyphIsItsStrokesRoundedHalfUpAtEverySizeDirectionAndPen)
{
    using stroked_reference::Ratio;
    const int fonts[] = {TRIPLEX_FONT,     SMALL_FONT,   GOTHIC_FONT,   SCRIPT_FONT, SIMPLEX_FONT,
                         TRIPLEX_SCR_FONT, COMPLEX_FONT, EUROPEAN_FONT, BOLD_FONT};
    // The user sizes: halves to sixty-fourths, and thirds, fifths and
    // sevenths, whose points never fall half way between two pixels (nor,
    // at three quarters of them, the small font's).
    std::vector<std::pair<Ratio, Ratio>> scales;
    for (long long size = 1; size <= 10; ++size)
        scales.push_back({{size, 4}, {size, 4}});
    for (const auto& user : std::vector<std::pair<Ratio, Ratio>>{
             {{3, 2}, {3, 2}}, {{5, 8}, {8, 7}}, {{1, 3}, {2, 3}}, {{7, 3}, {1, 2}}, {{9, 16}, {9, 16}}, {{4, 7}, {4, 5}}})
        scales.push_back(user);
    // Every printable character, in turns (nine texts, so that each pen
    // meets each), its pen falling at many places among the pixels; a
    // glyph reaching left of its bearing first, and one reaching within a
    // unit of its right bearing last.
    const std::string texts[] = {"!\"#$%&'()*+,-./0", "123456789:;<=>?@", "ABCDEFGHIJKLMNOP",
                                 "QRSTUVWXYZ[\\]^_`", "abcdefghijklmnop", "qrstuvwxyz{|}~ Aj",
                                 "jWiggle, gym: fox!", "M", "W A"};
    bgi::Pen thin, thick, thin_xor, thick_xor;
    thin.colour = thick.colour = 12;
    thin_xor.colour = thick_xor.colour = 9;
    thick.thickness = thick_xor.thickness = 3;
    thin_xor.xor_mode = thick_xor.xor_mode = true;
    const bgi::Pen pens[] = {thin, thick, thin_xor, thick_xor};
    // One cache for all of them, as a session keeps: more keys than it
    // holds faces, so that faces are let go and made again.
    bgi::stroked_font::Faces stroked_faces;
    int turn = 0;
    for (const int font : fonts)
        for (const auto& [across, down] : scales)
            for (const bool upwards : {false, true})
                for (const bgi::Pen& pen : pens) {
                    const std::string& s = texts[turn++ % std::size(texts)];
                    const bgi::stroked_font::Scale scale{double(across.mult) / across.div, double(down.mult) / down.div};
                    const long long w = bgi::stroked_font::width(font, s, scale);
                    const long long h = bgi::stroked_font::height(font, scale);
                    const int long_side = static_cast<int>(w) + 8, short_side = static_cast<int>(h) + 8;
                    const int pw = upwards ? short_side : long_side, ph = upwards ? long_side : short_side;
                    bgi::Image kit(pw, ph);
                    for (int y = 0; y < ph; ++y)
                        for (int x = 0; x < pw; ++x)
                            kit.row(y)[x] = static_cast<std::uint8_t>((x * 7 + y * 3) % 16);
                    const long long left = 3, edge = upwards ? ph - 5 : 2; // the top, or upwards the bottom
                    // The whole picture, and a clip that cuts the glyphs
                    // across and down (so that some lose only part of theirs).
                    const int a = static_cast<int>(w) / 4 + 1, b = static_cast<int>(h) / 3 + 1;
                    const bgi::Rect cut = upwards ? bgi::Rect{0, int(edge - w) + a, int(left + h) - b, int(edge) - a}
                                                  : bgi::Rect{int(left) + a, int(edge) + b, int(left + w) - a, ph};
                    for (const bgi::Rect clip : {kit.bounds(), cut}) {
                        bgi::Image kit_drawn = kit, ref = kit;
                        const bgi::Rect got =
                            upwards ? bgi::stroked_font::draw_upwards(stroked_faces, kit_drawn, clip, pen, font, left,
                                                                      edge, s, scale)
                                    : bgi::stroked_font::draw(stroked_faces, kit_drawn, clip, pen, font, left, edge, s,
                                                              scale);
                        const stroked_reference::Drawn want =
                            stroked_reference::draw(ref, clip, pen, font, left, edge, s, across, down, upwards);
                        const std::string what = "font " + std::to_string(font) + " at " + std::to_string(across.mult) +
                                                 "/" + std::to_string(across.div) + " x " + std::to_string(down.mult) +
                                                 "/" + std::to_string(down.div) + (upwards ? ", upwards" : ", across") +
                                                 ", thickness " + std::to_string(pen.thickness) +
                                                 (pen.xor_mode ? ", XOR" : "") +
                                                 (clip == kit.bounds() ? "" : ", cut by a clip") + ": \"" + s + "\"";
                        ASSERT_EQ(w, want.w) << what;
                        ASSERT_EQ(h, want.h) << what;
                        ASSERT_TRUE(clip != kit.bounds() || !same_picture(ref, kit)) << what << ": nothing drawn";
                        ASSERT_TRUE(same_picture(kit_drawn, ref)) << what;
                        ASSERT_EQ(got, want.changed) << what;
                    }
                }
}

// The glyphs a text needs are made the first time they are drawn and kept
// in the caller's own cache, as the session keeps one for its drawing
// thread: texts drawn by four threads at once, each with its own cache and
// picture and in its own order of sizes and fonts (more of them than a
// cache holds, so that faces are let go and made again), are each the
// drawing made here, and share nothing that one thread's drawing changes.
TEST(StrokedText, TextsDrawnByThreadsAtOnceAreEachTheirOwnStrokes)
{
    using stroked_reference::Ratio;
    struct Job {
        int font;
        Ratio across, down;
        bool upwards;
    };
    std::vector<Job> jobs;
    for (const int font : {TRIPLEX_FONT, SMALL_FONT, GOTHIC_FONT, BOLD_FONT})
        for (const Ratio r : {Ratio{11, 4}, Ratio{3, 8}, Ratio{13, 8}})
            for (const bool upwards : {false, true})
                jobs.push_back({font, r, r, upwards});
    const std::string s = "Golden ratio: 0.618034";
    bgi::Pen pen;
    pen.colour = 14;
    const auto draw = [&](bgi::stroked_font::Faces& stroked_faces, const Job& j, bool kit) {
        const bgi::stroked_font::Scale scale{double(j.across.mult) / j.across.div, double(j.down.mult) / j.down.div};
        const int w = static_cast<int>(bgi::stroked_font::width(j.font, s, scale)) + 4;
        const int h = static_cast<int>(bgi::stroked_font::height(j.font, scale)) + 4;
        bgi::Image im(j.upwards ? h : w, j.upwards ? w : h);
        const long long edge = j.upwards ? im.height() - 2 : 2;
        if (!kit)
            stroked_reference::draw(im, im.bounds(), pen, j.font, 2, edge, s, j.across, j.down, j.upwards);
        else if (j.upwards)
            bgi::stroked_font::draw_upwards(stroked_faces, im, im.bounds(), pen, j.font, 2, edge, s, scale);
        else
            bgi::stroked_font::draw(stroked_faces, im, im.bounds(), pen, j.font, 2, edge, s, scale);
        return im;
    };
    constexpr int threads = 4;
    std::vector<std::vector<bgi::Image>> drawn(threads);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
        running.emplace_back([&, t] {
            bgi::stroked_font::Faces own;
            for (std::size_t k = 0; k < jobs.size(); ++k)
                drawn[t].push_back(draw(own, jobs[(k * (2 * t + 1) + t) % jobs.size()], true));
        });
    for (std::thread& r : running)
        r.join();
    bgi::stroked_font::Faces unused;
    for (int t = 0; t < threads; ++t)
        for (std::size_t k = 0; k < jobs.size(); ++k) {
            const Job& j = jobs[(k * (2 * t + 1) + t) % jobs.size()];
            EXPECT_TRUE(same_picture(drawn[t][k], draw(unused, j, false)))
                << "thread " << t << ": font " << j.font << " at " << j.across.mult << "/" << j.across.div
                << (j.upwards ? ", upwards" : ", across");
        }
}

TEST_F(Text, FarOutsideTheImageDrawsNothing)
{
    const std::string long_text(100000, 'x');
    for (auto [x, y] : std::vector<std::pair<int, int>>{
             {INT_MIN, 0}, {INT_MAX, 0}, {0, INT_MIN}, {0, INT_MAX}, {0, 30}, {0, -19}}) {
        bgi::Image im = backdrop_image(40, 30);
        EXPECT_TRUE(bgi::draw_text(im, *font_, x, y, long_text, ink, 0).empty()) << x << "," << y;
        EXPECT_TRUE(same_picture(im, backdrop_image(40, 30)));
    }
}

TEST_F(Text, EmptyTextChangesNothing)
{
    bgi::Image im = backdrop_image(10, 10);
    EXPECT_TRUE(bgi::draw_text(im, *font_, 0, 0, "", ink, 0).empty());
}

// UTF-8 for the code points [from, to).
std::string code_points(char32_t from, char32_t to)
{
    std::string out;
    for (char32_t c = from; c < to; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue;
        if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// A size change keeps the face but nothing drawn at the old size: the
// text is as a face opened at the new size draws it, and back again.
TEST_F(Text, AResizedFaceDrawsAsOneOpenedAtThatSize)
{
    const std::string s = "Z\xC5\x82oty podzia\xC5\x82 Ag";
    const auto drawn = [&](bgi::Font& f) {
        bgi::Image im = backdrop_image(400, 60);
        bgi::draw_text(im, f, 3, 2, s, ink, 0);
        return im;
    };
    const std::unique_ptr<bgi::Font> font = bgi::Font::open_sans(19);
    drawn(*font); // fills its cache at 19
    for (int cell : {38, 57, 19, 38}) {
        font->resize(cell);
        const std::unique_ptr<bgi::Font> fresh = bgi::Font::open_sans(cell);
        EXPECT_EQ(font->ascent(), fresh->ascent()) << cell;
        EXPECT_EQ(font->pixel_size(), fresh->pixel_size()) << cell;
        EXPECT_TRUE(same_picture(drawn(*font), drawn(*fresh))) << cell;
    }
}

// The cache is bounded: glyphs it dropped come back the same, and a line
// with more distinct characters than it holds is drawn whole.
TEST_F(Text, GlyphsTheCacheDroppedAreDrawnTheSame)
{
    const std::string s = code_points(0x100, 0x100 + 6000); // Latin, Greek, Cyrillic and on
    const std::unique_ptr<bgi::Font> font = bgi::Font::open_sans(19);
    const long long width = bgi::text_width(*font, s);
    const auto drawn = [&] {
        bgi::Image im = backdrop_image(static_cast<int>(width), 19);
        bgi::draw_text(im, *font, 0, 0, s, ink, 0);
        return im;
    };
    const bgi::Image first = drawn();
    for (char32_t c = 0x4E00; c < 0x4E00 + 10000; ++c) // CJK, dropping all of s's
        font->glyph(c);
    EXPECT_TRUE(same_picture(drawn(), first));
    // Drawn in two halves, cut where no glyph's ink crosses: the same pixels.
    bgi::Image halves = backdrop_image(static_cast<int>(width), 19);
    const std::string head = code_points(0x100, 0x100 + 3000), tail = s.substr(head.size());
    bgi::draw_text(halves, *font, 0, 0, head, ink, 0);
    bgi::draw_text(halves, *font, static_cast<int>(bgi::text_width(*font, head)), 0, tail, ink, 0);
    EXPECT_TRUE(same_picture(halves, first));
}

#if !defined(_WIN32) // there GDI's substitution picks the face
// The face is DejaVu Sans Book whatever the machine's font settings say:
// a preferred sans-serif face, or the family itself rewritten to another,
// leave the text as the usual configuration draws it; a configuration that
// has no DejaVu Sans names the package to install.
struct FaceCase {
    const char* name;
    const char* rules; // fontconfig elements after the usual configuration
    bool found;
};

void PrintTo(const FaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class Faces : public ::testing::TestWithParam<FaceCase> {};

TEST_P(Faces, TheSettingsOfTheMachineNeverChangeTheFace)
{
    TempDir dir;
    const std::string conf = fontconfig_with(dir, GetParam().rules);
    const std::string s = "Zaczynamy od zaznaczenia przedzialu w ktorym bedziemy szukac minimum";
    const auto drawn = [&](bgi::Font& f) {
        bgi::Image im(700, 19);
        bgi::draw_text(im, f, 0, 0, s, ink, 0);
        return im;
    };
    const std::unique_ptr<bgi::Font> normal = bgi::Font::open_sans(19);
    const char* set = std::getenv("FONTCONFIG_FILE");
    const std::string usual = set ? set : "";
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    std::unique_ptr<bgi::Font> font;
    std::string error;
    try {
        font = bgi::Font::open_sans(19);
    } catch (const bgi::FontError& e) {
        error = e.what();
    }
    if (set)
        setenv("FONTCONFIG_FILE", usual.c_str(), 1);
    else
        unsetenv("FONTCONFIG_FILE");
    if (!GetParam().found) {
        EXPECT_EQ(font, nullptr) << font->file();
        EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
        return;
    }
    ASSERT_NE(font, nullptr) << error;
    EXPECT_EQ(font->file(), normal->file());
    EXPECT_TRUE(same_picture(drawn(*font), drawn(*normal)));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, Faces,
    ::testing::Values(
        FaceCase{"another_face_preferred", prefer_another_face, true},
        FaceCase{"the_face_rejected",
                 "<selectfont><rejectfont><pattern><patelt name=\"family\"><string>DejaVu Sans</string>"
                 "</patelt></pattern></rejectfont></selectfont>",
                 false}),
    [](const auto& info) { return std::string(info.param.name); });
#endif

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

void PrintTo(const Utf8Case& c, std::ostream* os)
{
    *os << c.name;
}

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, DecodesValidSequencesAndReplacesEachMaximalBadRunWithOneReplacement)
{
    std::u32string got;
    const std::string& s = GetParam().bytes;
    for (std::size_t pos = 0; pos < s.size();)
        got.push_back(bgi::next_code_point(s, pos));
    EXPECT_EQ(got, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8,
    ::testing::Values(Utf8Case{"ascii", "Ab 1", U"Ab 1"},
                      Utf8Case{"two_bytes", "z\xC5\x82oty", U"z\u0142oty"},
                      Utf8Case{"three_bytes", "\xE2\x82\xAC", U"\u20AC"},
                      Utf8Case{"four_bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
                      Utf8Case{"truncated_at_end", "a\xC5", U"a\uFFFD"},
                      Utf8Case{"truncated_three_bytes", "\xE2\x82z", U"\uFFFDz"},
                      Utf8Case{"truncated_four_bytes", "\xF0\x9F\x98", U"\uFFFD"},
                      Utf8Case{"lone_continuation", "\x80z", U"\uFFFDz"},
                      Utf8Case{"two_lone_continuations", "\x80\xBF", U"\uFFFD\uFFFD"},
                      Utf8Case{"lead_then_ascii", "\xE2(x", U"\uFFFD(x"},
                      Utf8Case{"overlong_two_bytes", "\xC0\xAF", U"\uFFFD\uFFFD"},
                      Utf8Case{"overlong_three_bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"beyond_unicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"last_code_point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
                      Utf8Case{"invalid_lead", "\xFF", U"\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
