// FreeType sizes and renders the sans-serif face that sans_file.h finds.
#include "text/font.h"

#include "text/sans_file.h"

#include <cerrno>
#include <cstring>


#include <ft2build.h>
#include FT_FREETYPE_H

namespace bgi {

struct Font::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Handles()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

std::unique_ptr<Font> Font::open_sans(int cell_height)
{
    std::string file = find_sans_file();
    auto h = std::make_unique<Handles>();
    if (const FT_Error e = FT_Init_FreeType(&h->library); e != 0)
        throw FontError("no usable font: FreeType could not start (its error " + std::to_string(e) + ")");
    errno = 0;
    if (const FT_Error e = FT_New_Face(h->library, file.c_str(), 0, &h->face); e != 0) {
        // FreeType could not open the file: errno says why. Other errors
        // are the file's own.
        if (e == FT_Err_Cannot_Open_Resource && errno != 0 && errno != ENOENT)
            throw FontError("no usable font: cannot open " + file + ": " + std::strerror(errno));
        if (e == FT_Err_Out_Of_Memory)
            throw FontError("no usable font: loading " + file + ": " + std::strerror(ENOMEM));
        // Short of memory or descriptors, FreeType may say only that the
        // file would not load: the shortage is the cause, not the package.
        if (const std::string why = resource_shortage(); !why.empty())
            throw FontError("no usable font: loading " + file + ": " + why);
        throw FontError(missing_sans_face() + " (" + file + " does not load)");
    }
    if (!FT_IS_SCALABLE(h->face))
        throw FontError(missing_sans_face() + " (" + file + " is not scalable)");
    return std::unique_ptr<Font>(new Font(std::move(h), std::move(file), cell_height));
}

Font::Font(std::unique_ptr<Handles> h, std::string file, int cell_height)
    : ft_(std::move(h)), file_(std::move(file)), cell_height_(cell_height)
{
    measure();
}

void Font::resize(int cell_height)
{
    if (cell_height == cell_height_)
        return;
    cell_height_ = cell_height;
    measure();
    forget_glyphs();
}

void Font::measure()
{
    // FreeType rounds the ascender up and the descender down to whole
    // pixels; the cell is their sum. Take the largest size that fits.
    const int cell_height = cell_height_;
    int best = 1;
    for (int px = 1; px <= 4 * cell_height; ++px) {
        if (FT_Set_Pixel_Sizes(ft_->face, 0, static_cast<FT_UInt>(px)) != 0)
            continue;
        const FT_Size_Metrics& m = ft_->face->size->metrics;
        if (((m.ascender - m.descender) >> 6) <= cell_height)
            best = px;
    }
    FT_Set_Pixel_Sizes(ft_->face, 0, static_cast<FT_UInt>(best));
    pixel_size_ = best;
    const FT_Size_Metrics& m = ft_->face->size->metrics;
    ascent_ = static_cast<int>(m.ascender >> 6);
    line_height_ = static_cast<int>((m.ascender - m.descender) >> 6);
}

Font::~Font() = default;

Font::Glyph Font::render(char32_t c)
{
    Glyph g;
    FT_Face face = ft_->face;
    const FT_UInt index = FT_Get_Char_Index(face, c); // 0: the face's "missing" box
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return g;
    const FT_GlyphSlot slot = face->glyph;
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    const FT_Bitmap& bm = slot->bitmap;
    g.width = static_cast<int>(bm.width);
    g.rows = static_cast<int>(bm.rows);
    for (int y = 0; y < g.rows; ++y) {
        const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        const auto ink = [&](int x) {
            return bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((src[x >> 3] >> (7 - (x & 7))) & 1) != 0
                                                       : src[x] >= 128;
        };
        for (int x = 0; x < g.width;) {
            if (!ink(x)) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < g.width && ink(x))
                ++x;
            g.spans.push_back({y, from, x});
        }
    }
    return g;
}

} // namespace bgi
