// Laying a string out in one line of character cells on the picture.
// Text is UTF-8; a byte that does not begin a well-formed sequence stands
// for its code page 437 character, as in programs written for the DOS
// compilers, so that text saved in another code page still draws glyphs;
// any byte string draws something and never reads past its end.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "text/font.h"
#include "draw/image.h"

namespace bgi {

// Next code point of s from pos, which advances past it (past a bad run:
// one U+FFFD each, the usual rule).
char32_t next_code_point(std::string_view s, std::size_t& pos);

// Next character of s to draw, from pos, which advances past it: the code
// point of a well-formed sequence, or else the one byte as code page 437
// has it (a U+FFFD the text itself holds stays one).
char32_t next_character(std::string_view s, std::size_t& pos);

// Draws s with the top-left corner of its first cell at (x, y). The cells,
// each its glyph's advance wide and the font's cell high, side by side, are
// all filled with bg first; then each glyph's ink is drawn in fg, within the
// cells (ink reaching past its own cell into a neighbour's stays, as in a
// window system's opaque text; past the text's first or last cell it is
// cut), so the rectangle returned is the cells'. What falls outside the
// image is left out.
Rect draw_text(Image& image, Font& font, int x, int y, std::string_view s, std::uint8_t fg,
               std::uint8_t bg);
// The same, leaving out what falls outside clip.
Rect draw_text(Image& image, Rect clip, Font& font, long long x, long long y, std::string_view s,
               std::uint8_t fg, std::uint8_t bg);

// The same in two steps, so that the glyphs are rendered before the
// picture's lock is taken and drawing needs no font: lay_out against a clip
// (within the image to come), then draw. A laid-out text holds only what
// reaches the clip.
struct TextAcross {
    Rect clip;
    long long top = 0;    // the cells' top row
    int cell = 0, ascent = 0;
    long long first = 0, end = 0; // the pens of the first cell laid out and past the last
    struct Placed {
        long long pen;
        const Font::Glyph* glyph; // the font's own, not copied
    };
    std::vector<Placed> glyphs;
    // The placed glyphs the font's cache may drop before drawing (those
    // beyond ASCII), held here.
    std::vector<std::shared_ptr<const Font::Glyph>> kept;
};
TextAcross lay_out(Font& font, Rect clip, long long x, long long y, std::string_view s);
Rect draw(Image& image, const TextAcross& text, std::uint8_t fg, std::uint8_t bg);

struct TextUpwards {
    Rect clip;
    long long left = 0, bottom = 0, u_from = 0;
    std::optional<Image> strip; // the cells that reach the clip, not yet turned
};
// width: text_width(font, s), which the caller has already needed.
TextUpwards lay_out_upwards(Font& font, Rect clip, long long left, long long bottom, std::string_view s,
                            long long width, std::uint8_t fg, std::uint8_t bg);
Rect draw(Image& image, const TextUpwards& text);

// Width in pixels of the cells of s.
long long text_width(Font& font, std::string_view s);

} // namespace bgi
