// The 8 x 8 glyphs of the classic default font, the whole of code page 437
// and more, kept in the tree as made from Debian's fonts by
// scripts/make-glyph-tables.sh (glyphs_8x8.cpp): each glyph's eight rows,
// the top one first and the leftmost pixel in the high bit, and the glyph
// of each code point the font names, sorted by code point.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bgi::glyphs_8x8 {

struct CodeGlyph {
    std::uint32_t code;
    std::uint16_t glyph;
};

extern const std::uint8_t rows[][8];
extern const std::size_t glyph_count;
extern const CodeGlyph codes[];
extern const std::size_t code_count;

} // namespace bgi::glyphs_8x8
