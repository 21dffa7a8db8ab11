// The face of SANS_SERIF_FONT, the same on every machine: DejaVu Sans Book
// found by name through fontconfig (Linux), or "MS Sans Serif" asked of GDI
// (Windows, where GDI substitutes the system's face), rendered as monochrome
// glyphs at the pixel size whose cell (ascender plus descender) has the
// height asked for, cached per character (a bounded number beyond ASCII).
// Not for: laying out strings (text.cpp) or any thread safety; the owner locks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace bgi {

// No usable face: what() says why, naming the face's package only when the
// face itself is missing.
struct FontError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Font {
public:
    struct Glyph {
        int advance = 0; // cell width in pixels
        int left = 0;    // bitmap's offset from the cell's left edge
        int top = 0;     // bitmap's top row above the baseline
        int width = 0; // of the bitmap
        int rows = 0;
        // The ink as horizontal runs: columns [from, to) of a bitmap row.
        struct Span {
            int row, from, to;
        };
        std::vector<Span> spans;
    };

    // Throws FontError when the face is not there or cannot be loaded.
    static std::unique_ptr<Font> open_sans(int cell_height);
    ~Font();

    // The same face in cells of another height, without finding it again.
    // Throws FontError (Windows: no font of that size can be made).
    void resize(int cell_height);

    int cell_height() const { return cell_height_; }
    // Rows from the cell's top to the baseline.
    int ascent() const { return ascent_; }
    int pixel_size() const { return pixel_size_; }
    // Ascender plus descender at that size: the cell height when the face
    // has a size that fits exactly.
    int line_height() const { return line_height_; }
    const std::string& file() const { return file_; }

    // Valid until the next call: the cache may drop it to make room.
    const Glyph& glyph(char32_t c) { return *shared_glyph(c); }
    // The same glyph, kept alive by its holder whatever the cache drops.
    const std::shared_ptr<const Glyph>& shared_glyph(char32_t c);
    // Whether the cache keeps c's glyph until the next resize (ASCII).
    static bool stays(char32_t c) { return c < ascii_size; }

private:
    struct Handles;
    Font(std::unique_ptr<Handles> h, std::string file, int cell_height);
    Glyph render(char32_t c);
    void measure(); // the metrics of the size in use
    void forget_glyphs();

    std::unique_ptr<Handles> ft_;
    std::string file_;
    int cell_height_ = 0;
    int ascent_ = 0;
    int pixel_size_ = 0;
    int line_height_ = 0;
    static constexpr std::size_t ascii_size = 128;
    std::array<std::shared_ptr<const Glyph>, ascii_size> ascii_;
    std::unordered_map<char32_t, std::shared_ptr<const Glyph>> others_;
};

} // namespace bgi
