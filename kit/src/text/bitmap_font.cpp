#include "text/bitmap_font.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "text/glyphs_8x8.h"
#include "text/text.h"

namespace bgi::bitmap_font {

namespace {

// Code page 437: the code point of each byte's glyph, the control codes'
// pictures among them.
constexpr char16_t cp437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

constexpr std::uint8_t blank[8] = {};

// The next character of s from pos, which advances past it: the kit's
// UTF-8 reading of a well-formed sequence, or else the one byte as code
// page 437 has it (the control codes too).
char32_t next(std::string_view s, std::size_t& pos)
{
    const std::size_t start = pos;
    const auto b = static_cast<unsigned char>(s[start]);
    if (b < 0x80) {
        ++pos;
        return b < 0x20 || b == 0x7F ? cp437[b] : b;
    }
    // U+FFFD stands for a bad run, unless the text itself holds it.
    if (const char32_t code = next_code_point(s, pos); code != 0xFFFD || s.substr(start, pos - start) == "\xEF\xBF\xBD")
        return code;
    pos = start + 1;
    return cp437[b];
}

// Calls put(x, y, w) for each run of ink across a glyph's row, the run's
// blocks together w pixels wide, from the text's own top-left corner.
template <class Put>
void each_run(std::string_view s, int size, Put&& put)
{
    long long cell_left = 0;
    for (std::size_t pos = 0; pos < s.size(); cell_left += cell * size) {
        const std::uint8_t* rows = glyph(next(s, pos));
        for (int row = 0; row < cell; ++row)
            for (int column = 0; column < cell;) {
                if (!(rows[row] & (0x80 >> column))) {
                    ++column;
                    continue;
                }
                int end = column + 1;
                while (end < cell && (rows[row] & (0x80 >> end)))
                    ++end;
                put(cell_left + column * size, row * size, (end - column) * size);
                column = end;
            }
    }
}

// The glyph of each byte below 0x80, which stands for itself (ASCII) or
// for code page 437's picture (the control codes): found once, and then
// by a lookup rather than a search per character.
const std::uint8_t* const* byte_glyphs()
{
    static const std::array<const std::uint8_t*, 0x80> table = [] {
        std::array<const std::uint8_t*, 0x80> t{};
        for (std::size_t b = 0; b < t.size(); ++b)
            t[b] = glyph(b < 0x20 || b == 0x7F ? cp437[b] : static_cast<char32_t>(b));
        return t;
    }();
    return table.data();
}

// The next character's glyph, pos advancing past it.
const std::uint8_t* next_glyph(const std::uint8_t* const* bytes, std::string_view s, std::size_t& pos)
{
    if (const auto b = static_cast<unsigned char>(s[pos]); b < 0x80) {
        ++pos;
        return bytes[b];
    }
    return glyph(next(s, pos));
}

// A glyph row's eight pixels as eight bytes, 0xFF where the row has ink.
struct RowMasks {
    std::uint8_t of[256][cell];
};
constexpr RowMasks row_masks = [] {
    RowMasks t{};
    for (int bits = 0; bits < 256; ++bits)
        for (int column = 0; column < cell; ++column)
            t.of[bits][column] = bits & (0x80 >> column) ? 0xFF : 0;
    return t;
}();

// The block from (l, t) to (r, b) cut to clip, as a Rect.
Rect cut(Rect clip, long long l, long long t, long long r, long long b)
{
    const auto x = [&](long long v) { return static_cast<int>(std::clamp<long long>(v, clip.left, clip.right)); };
    const auto y = [&](long long v) { return static_cast<int>(std::clamp<long long>(v, clip.top, clip.bottom)); };
    return {x(l), y(t), x(r), y(b)};
}

} // namespace

long long length(std::string_view s)
{
    long long n = 0;
    for (std::size_t pos = 0; pos < s.size(); ++n)
        if (static_cast<unsigned char>(s[pos]) < 0x80)
            ++pos;
        else
            next(s, pos);
    return n;
}

const std::uint8_t* glyph(char32_t code)
{
    const glyphs_8x8::CodeGlyph* end = glyphs_8x8::codes + glyphs_8x8::code_count;
    const glyphs_8x8::CodeGlyph* found = std::lower_bound(
        glyphs_8x8::codes, end, code, [](const glyphs_8x8::CodeGlyph& g, char32_t c) { return g.code < c; });
    if (found == end || found->code != code || found->glyph >= glyphs_8x8::glyph_count)
        return blank;
    return glyphs_8x8::rows[found->glyph];
}

namespace {

// At size 1: each glyph row whose cell lies across the clip is eight
// pixels of the picture, each kept or taken by the row's mask, in one
// store; a cell the clip cuts goes run by run.
Rect draw_size_1(Image& image, Rect clip, long long left, long long top, std::string_view s, std::uint8_t colour)
{
    const std::uint8_t* const* bytes = byte_glyphs();
    const long long row_from = std::max<long long>(top, clip.top), row_to = std::min<long long>(top + cell, clip.bottom);
    const std::uint64_t ink = 0x0101010101010101ULL * colour;
    Bounds changed;
    long long x = left;
    for (std::size_t pos = 0; pos < s.size() && x < clip.right; x += cell) {
        const std::uint8_t* rows = next_glyph(bytes, s, pos);
        if (x + cell <= clip.left)
            continue;
        if (x >= clip.left && x + cell <= clip.right) {
            for (long long y = row_from; y < row_to; ++y) {
                const unsigned bits = rows[y - top];
                if (!bits)
                    continue;
                std::uint8_t* to = image.row(static_cast<int>(y)) + x;
                std::uint64_t d, m;
                std::memcpy(&d, to, cell);
                std::memcpy(&m, row_masks.of[bits], cell);
                d = (d & ~m) | (ink & m);
                std::memcpy(to, &d, cell);
                changed.add(static_cast<int>(y), static_cast<int>(x) + std::countl_zero(static_cast<std::uint8_t>(bits)),
                            static_cast<int>(x) + cell - std::countr_zero(bits));
            }
            continue;
        }
        for (long long y = row_from; y < row_to; ++y) {
            const unsigned bits = rows[y - top];
            for (long long c = std::max<long long>(x, clip.left); c < std::min<long long>(x + cell, clip.right); ++c)
                if (bits & (0x80u >> (c - x))) {
                    image.row(static_cast<int>(y))[c] = colour;
                    changed.add(static_cast<int>(y), static_cast<int>(c), static_cast<int>(c) + 1);
                }
        }
    }
    return changed.rect();
}

} // namespace

Rect draw(Image& image, Rect clip, long long left, long long top, std::string_view s, int size,
          std::uint8_t colour)
{
    Rect changed{};
    // Nothing of the text reaches the clip: the glyphs need no looking at.
    if (top >= clip.bottom || top + cell * size <= clip.top || left >= clip.right ||
        (left < clip.left && left + width(s, size) <= clip.left))
        return changed;
    if (size == 1)
        return draw_size_1(image, clip, left, top, s, colour);
    each_run(s, size, [&](long long x, long long y, int w) {
        if (const Rect block = cut(clip, left + x, top + y, left + x + w, top + y + size); !block.empty())
            changed.unite(image.fill(block, colour));
    });
    return changed;
}

Rect draw_upwards(Image& image, Rect clip, long long left, long long bottom, std::string_view s, int size,
                  std::uint8_t colour)
{
    Rect changed{};
    if (left >= clip.right || left + cell * size <= clip.left || bottom <= clip.top ||
        bottom - width(s, size) >= clip.bottom)
        return changed;
    // Across, (x, y) from the text's corner; upwards, column left + y and
    // row bottom - 1 - x: a run across is a run up.
    each_run(s, size, [&](long long x, long long y, int w) {
        if (const Rect block = cut(clip, left + y, bottom - x - w, left + y + size, bottom - x); !block.empty())
            changed.unite(image.fill(block, colour));
    });
    return changed;
}

} // namespace bgi::bitmap_font
