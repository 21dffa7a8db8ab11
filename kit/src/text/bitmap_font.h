// The classic default font: 8 x 8 pixel glyphs, each pixel drawn as an
// n x n block at text size n, only the glyphs' own pixels (the cells stay
// as they are). A string is UTF-8; a byte that begins no well-formed
// sequence, and the control codes, stand for their code page 437 glyph, as
// in programs written for the DOS compilers. Every character is one cell.
#pragma once

#include <cstdint>
#include <string_view>

#include "draw/image.h"

namespace bgi::bitmap_font {

constexpr int cell = 8;

// The characters of s, each one cell.
long long length(std::string_view s);

inline long long width(std::string_view s, int size)
{
    return length(s) * cell * size;
}

// The glyph's rows for a code point; blank for one the font has not.
const std::uint8_t* glyph(char32_t code);

// Draws s with its first cell's top-left corner at (left, top), leaving out
// what falls outside clip (within the image); returns the rectangle changed.
Rect draw(Image& image, Rect clip, long long left, long long top, std::string_view s, int size,
          std::uint8_t colour);

// The same turned a quarter turn counter-clockwise, to read upwards: the
// cells' top edge at column left, the first cell ending at row bottom - 1.
Rect draw_upwards(Image& image, Rect clip, long long left, long long bottom, std::string_view s, int size,
                  std::uint8_t colour);

} // namespace bgi::bitmap_font
