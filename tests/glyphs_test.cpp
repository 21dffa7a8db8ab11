// The glyphs themselves: the default font's code page 437, each byte and its
// character in UTF-8 the same picture, samples against bitmaps drawn here by
// hand; each stroked font's ASCII characters told from their look-alikes by
// their shape; and bytes that are not UTF-8 drawn as code page 437.
#include <graphics.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "api/session.h"
#include "text/bitmap_font.h"
#include "text/font.h"
#include "text/stroked_font.h"
#include "text/text.h"

namespace {

// Code page 437 from 0x01 to 0xFF, as the character each byte stands for.
const std::u32string cp437 =
    U"☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    U" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~⌂"
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

char32_t character_of(int byte)
{
    return byte == 0 ? U'\0' : cp437.at(static_cast<std::size_t>(byte - 1));
}

std::string utf8(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// The 8 x 8 picture that text draws in the default font at size 1, as
// eight rows of '#' and '.'.
std::vector<std::string> drawn_8x8(std::string_view text)
{
    bgi::Image im(8, 8);
    bgi::bitmap_font::draw(im, im.bounds(), 0, 0, text, 1, 15);
    std::vector<std::string> rows;
    for (int y = 0; y < 8; ++y) {
        std::string row;
        for (int x = 0; x < 8; ++x)
            row += im.at(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

std::string shown(const std::vector<std::string>& rows)
{
    std::string s;
    for (const std::string& r : rows)
        s += "\n" + r;
    return s;
}

TEST(DefaultFont, EachCodePage437ByteAndItsCharacterInUtf8DrawTheSameGlyph)
{
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(shown(drawn_8x8(byte)), shown(drawn_8x8(utf8(character_of(b)))))
            << "byte " << std::hex << b;
    }
}

TEST(DefaultFont, NoTwoCodePage437GlyphsAreAlikeAndOnlyTheSpacesAreBlank)
{
    std::map<std::string, int> seen;
    for (int b = 0; b < 256; ++b) {
        const std::string picture = shown(drawn_8x8(std::string(1, static_cast<char>(b))));
        const bool blank = picture.find('#') == std::string::npos;
        EXPECT_EQ(blank, b == 0x00 || b == 0x20 || b == 0xFF) << "byte " << std::hex << b << picture;
        if (blank)
            continue;
        const auto [at, fresh] = seen.emplace(picture, b);
        EXPECT_TRUE(fresh) << "bytes " << std::hex << at->second << " and " << b << " draw alike" << picture;
    }
}

// The classic VGA glyphs, drawn out by hand.
struct Sample {
    const char* name;
    char32_t character;
    std::vector<std::string> rows;
};

const std::vector<Sample>& samples()
{
    static const std::vector<Sample> all = {
        // The double-line and mixed box characters.
        {"double_vertical", U'║', {"..##.##.", "..##.##.", "..##.##.", "..##.##.", "..##.##.", "..##.##.", "..##.##.", "..##.##."}},
        {"double_horizontal", U'═', {"........", "........", "########", "........", "########", "........", "........", "........"}},
        {"double_down_right", U'╔', {"........", "........", "..######", "..##....", "..##.###", "..##.##.", "..##.##.", "..##.##."}},
        {"double_cross", U'╬', {"..##.##.", "..##.##.", "####.###", "........", "####.###", "..##.##.", "..##.##.", "..##.##."}},
        {"single_down_double_horizontal", U'╤', {"........", "........", "########", "........", "########", "...##...", "...##...", "...##..."}},
        {"double_vertical_single_right", U'╟', {"..##.##.", "..##.##.", "..##.##.", "..##.##.", "..##.###", "..##.##.", "..##.##.", "..##.##."}},
        {"double_up_single_left", U'╜', {"..##.##.", "..##.##.", "..##.##.", "..##.##.", "#######.", "........", "........", "........"}},
        // The Greek letters.
        {"alpha", U'α', {"........", "........", ".###.##.", "##.###..", "##..#...", "##.###..", ".###.##.", "........"}},
        {"capital_sigma", U'Σ', {"######..", "##..##..", ".##.....", "..##....", ".##.....", "##..##..", "######..", "........"}},
        {"pi", U'π', {"........", "#######.", ".##.##..", ".##.##..", ".##.##..", ".##.##..", ".##.##..", "........"}},
        {"capital_omega", U'Ω', {"..###...", ".##.##..", "##...##.", "##...##.", ".##.##..", ".##.##..", "###.###.", "........"}},
        {"delta", U'δ', {"...###..", "..##....", "...##...", ".#####..", "##..##..", "##..##..", ".####...", "........"}},
        {"epsilon", U'ε', {"..###...", ".##.....", "##......", "#####...", "##......", ".##.....", "..###...", "........"}},
        // The arrows and triangles.
        {"right_pointer", U'►', {"#.......", "###.....", "#####...", "#######.", "#####...", "###.....", "#.......", "........"}},
        {"left_pointer", U'◄', {"......#.", "....###.", "..#####.", "#######.", "..#####.", "....###.", "......#.", "........"}},
        {"up_triangle", U'▲', {"........", "...##...", "..####..", ".######.", "########", "########", "........", "........"}},
        {"down_triangle", U'▼', {"........", "########", "########", ".######.", "..####..", "...##...", "........", "........"}},
        {"up_arrow", U'↑', {"...##...", "..####..", ".######.", "...##...", "...##...", "...##...", "...##...", "........"}},
        // The mathematical signs and the peseta.
        {"infinity", U'∞', {"........", "........", ".######.", "##.##.##", "##.##.##", ".######.", "........", "........"}},
        {"intersection", U'∩', {".####...", "##..##..", "##..##..", "##..##..", "##..##..", "##..##..", "##..##..", "........"}},
        {"identical_to", U'≡', {"........", "######..", "........", "######..", "........", "######..", "........", "........"}},
        {"reversed_not", U'⌐', {"........", "........", "........", "######..", "##......", "##......", "........", "........"}},
        {"peseta", U'₧', {"#####...", "##..##..", "##..##..", "#####.#.", "##...##.", "##..####", "##...##.", "##...###"}},
    };
    return all;
}

void PrintTo(const Sample& s, std::ostream* os)
{
    *os << s.name;
}

class Samples : public ::testing::TestWithParam<Sample> {};

TEST_P(Samples, DrawTheClassicGlyphAsItsByteAndInUtf8)
{
    const Sample& c = GetParam();
    const auto at = cp437.find(c.character);
    ASSERT_NE(at, std::u32string::npos);
    EXPECT_EQ(shown(drawn_8x8(std::string(1, static_cast<char>(at + 1)))), shown(c.rows)) << "byte";
    EXPECT_EQ(shown(drawn_8x8(utf8(c.character))), shown(c.rows)) << "UTF-8";
}

INSTANTIATE_TEST_SUITE_P(Table, Samples, ::testing::ValuesIn(samples()),
                         [](const auto& info) { return std::string(info.param.name); });

// Through the calls: bytes of code page 437, as an old program or an editor
// in another code page saves them, draw their own glyphs, as their
// characters in UTF-8 do.
TEST(DefaultFont, OuttextxyDrawsCodePage437BytesAsTheirCharacters)
{
    const std::u32string expected = U"πΣ∞║═αε";
    ASSERT_EQ(initwindow(200, 40, "glyphs"), 0);
    for (const char* text : {"\xE3\xE4\xEC\xBA\xCD\xE0\xEE", "πΣ∞║═αε"}) {
        cleardevice();
        outtextxy(0, 0, text);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const auto sample = std::find_if(samples().begin(), samples().end(),
                                             [&](const Sample& s) { return s.character == expected[i]; });
            ASSERT_NE(sample, samples().end());
            std::vector<std::string> got;
            for (int y = 0; y < 8; ++y) {
                std::string row;
                for (int x = 0; x < 8; ++x)
                    row += getpixel(static_cast<int>(i) * 8 + x, y) == WHITE ? '#' : '.';
                got.push_back(row);
            }
            EXPECT_EQ(shown(got), shown(sample->rows)) << "character " << i << " of " << (text[0] == '\xE3' ? "the bytes" : "UTF-8");
        }
        EXPECT_EQ(getpixel(7 * 8, 3), BLACK); // nothing past the seventh cell
    }
    closegraph();
}

// The sans-serif face draws a byte that is not UTF-8 as its code page 437
// character, the same glyph as the character in UTF-8, never the
// replacement character's box.
TEST(SansFace, ABytePastAsciiThatIsNotUtf8DrawsItsCodePage437Character)
{
    const std::unique_ptr<bgi::Font> font = bgi::Font::open_sans(19);
    const auto picture = [&](std::string_view s) {
        const long long w = bgi::text_width(*font, s);
        bgi::Image im(static_cast<int>(w) + 2, font->cell_height());
        bgi::draw_text(im, *font, 0, 0, s, 15, 0);
        std::string p = std::to_string(w) + ":";
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                p += im.at(x, y) ? '#' : '.';
        return p;
    };
    const std::string box = picture("\xEF\xBF\xBD");
    for (int b = 0x80; b < 0x100; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string own = picture(utf8(character_of(b)));
        EXPECT_EQ(picture(byte), own) << "byte " << std::hex << b;
        // And each byte of a run alone: two bytes that begin no sequence
        // are two characters.
        EXPECT_EQ(picture(byte + "\xE3"), picture(utf8(character_of(b)) + "π")) << "byte " << std::hex << b;
    }
    // A replacement character the text itself holds is drawn as one.
    EXPECT_EQ(picture("\xEF\xBF\xBD"), box);
    // Valid UTF-8 is read as before: Polish letters, the euro.
    EXPECT_EQ(picture("z\xC5\x82oty \xE2\x82\xAC"), picture(std::string("z") + utf8(U'ł') + "oty " + utf8(U'€')));
}

// The stroked fonts hold ASCII alone and draw '?' for any other character;
// a byte that is not UTF-8 is one character there too, as in the other
// fonts, so that a run of such bytes is as many characters as bytes.
TEST(StrokedText, EachBytePastAsciiThatIsNotUtf8IsOneCharacter)
{
    const bgi::stroked_font::Scale scale = bgi::stroked_font::for_size(4);
    for (const int font : {TRIPLEX_FONT, SMALL_FONT, SIMPLEX_FONT, EUROPEAN_FONT}) {
        const auto width = [&](const char* s) { return bgi::stroked_font::width(font, s, scale); };
        EXPECT_EQ(width("\xE3\x80"), width("??")) << font;        // a lead byte, then a lone continuation
        EXPECT_EQ(width("\xF0\x9F\x98"), width("???")) << font;  // a cut four-byte sequence
        EXPECT_EQ(width("\xC5\x82"), width("?")) << font;         // a whole one is one character
    }
}

// The stroked fonts, each ASCII character drawn large and looked at.
struct Ink {
    double unit = 0; // pixels per font unit
    int w = 0, h = 0;
    std::vector<bool> on;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[y * w + x]; }
    int top = 0, bottom = -1, left = 0, right = -1; // the ink's bounds, inclusive
    bool any() const { return bottom >= top; }
    // The mean column of the ink in row y; -1 for none.
    double mean_x(int y) const
    {
        double sum = 0;
        int n = 0;
        for (int x = 0; x < w; ++x)
            if (at(x, y))
                sum += x, ++n;
        return n ? sum / n : -1;
    }
    int leftmost(int y) const
    {
        for (int x = 0; x < w; ++x)
            if (at(x, y))
                return x;
        return -1;
    }
    int rightmost(int y) const
    {
        for (int x = w - 1; x >= 0; --x)
            if (at(x, y))
                return x;
        return -1;
    }
    // Runs of ink across row y.
    int runs(int y) const
    {
        int n = 0;
        for (int x = 0; x < w; ++x)
            if (at(x, y) && !at(x - 1, y))
                ++n;
        return n;
    }
    // The row of a height in font units: the cell's top is -16, the middle
    // of the letters 0 and the baseline 9.
    int row(double units) const { return static_cast<int>(std::lround((units + 16) * unit)); }
    // Groups of inked columns with no ink between them.
    int column_groups() const
    {
        int n = 0;
        bool before = false;
        for (int x = 0; x < w; ++x) {
            bool inked = false;
            for (int y = 0; y < h && !inked; ++y)
                inked = at(x, y);
            n += inked && !before;
            before = inked;
        }
        return n;
    }
    // The longest run of ink down any one column.
    int longest_column() const
    {
        int best = 0;
        for (int x = 0; x < w; ++x)
            for (int y = 0, run = 0; y < h; ++y) {
                run = at(x, y) ? run + 1 : 0;
                best = std::max(best, run);
            }
        return best;
    }
};

Ink stroked(int font, char c)
{
    const bgi::stroked_font::Scale scale{3, 3};
    const std::string s(1, c);
    Ink ink;
    ink.unit = font == SMALL_FONT ? 3 * 0.75 : 3; // the small font is drawn at three quarters
    ink.w = static_cast<int>(bgi::stroked_font::width(font, s, scale));
    ink.h = static_cast<int>(bgi::stroked_font::height(font, scale));
    bgi::Image im(std::max(ink.w, 1), ink.h);
    bgi::Pen pen;
    pen.colour = 15;
    bgi::stroked_font::Faces stroked_faces;
    bgi::stroked_font::draw(stroked_faces, im, im.bounds(), pen, font, 0, 0, s, scale);
    ink.w = im.width();
    ink.on.assign(static_cast<std::size_t>(ink.w * ink.h), false);
    ink.top = ink.h, ink.left = ink.w;
    for (int y = 0; y < ink.h; ++y)
        for (int x = 0; x < ink.w; ++x)
            if (im.at(x, y)) {
                ink.on[y * ink.w + x] = true;
                ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            }
    return ink;
}

struct Shape {
    char character;
    const char* property;
    std::function<bool(const Ink&)> holds;
};

// Whether the leftmost ink (or the rightmost, mirrored) swings back on its
// way down from the top to the middle, as a brace's arm does and an angle
// bracket's straight arm does not.
bool swings_back(const Ink& ink, bool from_left)
{
    const int middle = (ink.top + ink.bottom) / 2;
    int furthest = from_left ? ink.w : -1;
    for (int y = ink.top; y <= middle; ++y) {
        const int x = from_left ? ink.leftmost(y) : ink.rightmost(y);
        if (x < 0)
            continue;
        if (from_left ? x >= furthest + 2 * ink.unit : x <= furthest - 2 * ink.unit)
            return true;
        furthest = from_left ? std::min(furthest, x) : std::max(furthest, x);
    }
    return false;
}

const std::vector<Shape>& shapes()
{
    static const std::vector<Shape> all = {
        {'^', "a caret, not an up arrow: no stem, and two feet",
         [](const Ink& i) { return i.longest_column() < (i.bottom - i.top + 1) / 2 && i.runs(i.bottom) == 2; }},
        {'`', "a grave accent, not an opening quote: its top is left of its bottom",
         [](const Ink& i) { return i.mean_x(i.top) < i.mean_x(i.bottom) - i.unit / 2; }},
        {'\'', "an apostrophe, not a closing quote: straight, its middle on the line from its top to its bottom",
         [](const Ink& i) {
             const int mid = (i.top + i.bottom) / 2;
             return std::abs(i.mean_x(mid) - (i.mean_x(i.top) + i.mean_x(i.bottom)) / 2) <= i.unit;
         }},
        {'"', "two ticks above the letters' middle", [](const Ink& i) { return i.column_groups() == 2 && i.bottom < i.row(0); }},
        {'{', "a brace, not an angle bracket: its arm swings back towards the point",
         [](const Ink& i) { return swings_back(i, true); }},
        {'}', "a brace, not an angle bracket: its arm swings back towards the point",
         [](const Ink& i) { return swings_back(i, false); }},
        {'<', "an angle bracket: pointing left, its arm straight",
         [](const Ink& i) { return !swings_back(i, true) && i.leftmost((i.top + i.bottom) / 2) == i.left; }},
        {'|', "a bar: one column run the whole ink's height, from above the capitals to below the baseline",
         [](const Ink& i) { return i.longest_column() == i.bottom - i.top + 1 && i.top <= i.row(-12) && i.bottom >= i.row(9); }},
        {'~', "a tilde: wider than tall, around the letters' middle, not straight",
         [](const Ink& i) {
             return i.right - i.left > 2 * (i.bottom - i.top) && i.top > i.row(-9) && i.bottom < i.row(6) &&
                    i.bottom - i.top > i.unit;
         }},
        {'/', "a slash: its top right of its bottom", [](const Ink& i) { return i.mean_x(i.top) > i.mean_x(i.bottom); }},
        {'\\', "a backslash: its top left of its bottom", [](const Ink& i) { return i.mean_x(i.top) < i.mean_x(i.bottom); }},
        {'-', "a hyphen: around the letters' middle", [](const Ink& i) { return i.top > i.row(-5) && i.bottom < i.row(5); }},
        {'_', "an underscore: at or below the baseline", [](const Ink& i) { return i.top >= i.row(8); }},
        {'(', "an opening parenthesis: bulging to the left",
         [](const Ink& i) { return i.leftmost((i.top + i.bottom) / 2) < std::min(i.leftmost(i.top), i.leftmost(i.bottom)); }},
        {')', "a closing parenthesis: bulging to the right",
         [](const Ink& i) { return i.rightmost((i.top + i.bottom) / 2) > std::max(i.rightmost(i.top), i.rightmost(i.bottom)); }},
        {'.', "a full stop: small, on the baseline, not a raised dot",
         [](const Ink& i) { return i.bottom >= i.row(8.5) && i.bottom <= i.row(9.5) && i.right - i.left < 5 * i.unit; }},
        {',', "a comma: from the baseline down below it",
         [](const Ink& i) { return i.top >= i.row(5) && i.top <= i.row(8) && i.bottom >= i.row(11); }},
        {':', "a colon: two dots, the lower on the baseline",
         [](const Ink& i) { return i.bottom >= i.row(8.5) && i.bottom <= i.row(9.5) && i.runs(i.row(-1.5)) == 0; }},
        {';', "a semicolon: a dot and a comma below the baseline",
         [](const Ink& i) { return i.bottom >= i.row(11) && i.runs(i.row(-1.5)) == 0; }},
    };
    return all;
}

struct StrokedFace {
    const char* name;
    int font;
};

void PrintTo(const StrokedFace& f, std::ostream* os)
{
    *os << f.name;
}

class StrokedFaces : public ::testing::TestWithParam<StrokedFace> {};

TEST_P(StrokedFaces, EachAsciiCharacterWithALookAlikeHasItsOwnShape)
{
    for (const Shape& s : shapes()) {
        const Ink ink = stroked(GetParam().font, s.character);
        ASSERT_TRUE(ink.any()) << s.character;
        EXPECT_TRUE(s.holds(ink)) << "'" << s.character << "' is not " << s.property << " (its ink: columns "
                                  << ink.left << " to " << ink.right << ", rows " << ink.top << " to " << ink.bottom << ")";
    }
}

TEST_P(StrokedFaces, EveryPrintableAsciiCharacterDrawsInkOfItsOwn)
{
    std::map<std::vector<bool>, char> seen;
    for (char c = '!'; c <= '~'; ++c) {
        const Ink ink = stroked(GetParam().font, c);
        EXPECT_TRUE(ink.any()) << c;
        const auto [at, fresh] = seen.emplace(ink.on, c);
        // The capital I and the small l are one stem in the sans-serif faces.
        EXPECT_TRUE(fresh || (at->second == 'I' && c == 'l')) << "'" << at->second << "' and '" << c << "' draw alike";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StrokedFaces,
                         ::testing::Values(StrokedFace{"triplex", TRIPLEX_FONT}, StrokedFace{"small", SMALL_FONT},
                                           StrokedFace{"gothic", GOTHIC_FONT},
                                           StrokedFace{"script", SCRIPT_FONT}, StrokedFace{"simplex", SIMPLEX_FONT},
                                           StrokedFace{"triplex_script", TRIPLEX_SCR_FONT},
                                           StrokedFace{"complex", COMPLEX_FONT}, StrokedFace{"european", EUROPEAN_FONT},
                                           StrokedFace{"bold", BOLD_FONT}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
