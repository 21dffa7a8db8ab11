#include "text/bitmap_font.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "text/code_page_437.h"
#include "text/glyphs_8x8.h"
#include "text/text.h"

namespace bgi::bitmap_font {

namespace {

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
        return b < 0x20 || b == 0x7F ? code_page_437(b) : b;
    }
    // U+FFFD stands for a bad run, unless the text itself holds it.
    if (const char32_t code = next_code_point(s, pos); code != 0xFFFD || s.substr(start, pos - start) == "\xEF\xBF\xBD")
        return code;
    pos = start + 1;
    return code_page_437(b);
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
            t[b] = glyph(b < 0x20 || b == 0x7F ? code_page_437(static_cast<unsigned char>(b)) : static_cast<char32_t>(b));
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
