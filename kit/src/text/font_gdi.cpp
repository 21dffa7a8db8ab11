// GDI finds and renders the face on Windows: "MS Sans Serif" by name, which
// GDI substitutes with the system's own face (Wine: its ms_sans_serif.ttf),
// so other installed fonts never change the picture; in cells of the height
// asked for and an average width of 11/19 of it, without smoothing. Each
// glyph is drawn into a DIB section and read back as runs of ink.
#include "text/font.h"

#include <windows.h>

#include <algorithm>

namespace bgi {

struct Font::Handles {
    HDC dc = nullptr;
    HFONT font = nullptr;
    HGDIOBJ old_font = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old_bitmap = nullptr;
    std::uint32_t* bits = nullptr; // the bitmap's pixels, 32 bits each, rows top-down
    int width = 0, height = 0;

    ~Handles()
    {
        if (dc) {
            if (old_bitmap)
                SelectObject(dc, old_bitmap);
            if (old_font)
                SelectObject(dc, old_font);
            DeleteDC(dc);
        }
        if (bitmap)
            DeleteObject(bitmap);
        if (font)
            DeleteObject(font);
    }
};

std::unique_ptr<Font> Font::open_sans(int cell_height)
{
    auto h = std::make_unique<Handles>();
    h->dc = CreateCompatibleDC(nullptr);
    if (!h->dc)
        throw FontError("no usable font: Windows could not make a device context for text");
    // GDI rounds the request; take the largest that keeps the cell within
    // the height asked for.
    for (int asked = cell_height; asked >= 1 && !h->font; --asked) {
        LOGFONTW lf{};
        lf.lfHeight = asked; // positive: the cell, internal leading included
        lf.lfWidth = (asked * 11 + 9) / 19;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfOutPrecision = OUT_TT_PRECIS;
        lf.lfQuality = NONANTIALIASED_QUALITY;
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        wcscpy(lf.lfFaceName, L"MS Sans Serif");
        HFONT font = CreateFontIndirectW(&lf);
        if (!font)
            break;
        const HGDIOBJ before = SelectObject(h->dc, font);
        TEXTMETRICW tm{};
        const bool fits = GetTextMetricsW(h->dc, &tm) && tm.tmHeight <= cell_height;
        SelectObject(h->dc, before);
        if (fits)
            h->font = font;
        else
            DeleteObject(font);
    }
    if (!h->font)
        throw FontError("no usable font: Windows could not make a sans-serif font");
    h->old_font = SelectObject(h->dc, h->font);
    // Room for any glyph of the face: its widest, with a cell's height on each side.
    TEXTMETRICW tm{};
    GetTextMetricsW(h->dc, &tm);
    h->width = std::max<int>(tm.tmMaxCharWidth, 1) + 2 * cell_height;
    h->height = 3 * cell_height;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = h->width;
    bi.bmiHeader.biHeight = -h->height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    h->bitmap = CreateDIBSection(h->dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!h->bitmap)
        throw FontError("no usable font: Windows could not make a bitmap for the glyphs");
    h->bits = static_cast<std::uint32_t*>(bits);
    h->old_bitmap = SelectObject(h->dc, h->bitmap);
    SetTextColor(h->dc, RGB(255, 255, 255));
    SetBkColor(h->dc, RGB(0, 0, 0));
    SetBkMode(h->dc, OPAQUE);
    SetTextAlign(h->dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(h->dc, LF_FACESIZE, face);
    char name[LF_FACESIZE * 4] = {};
    WideCharToMultiByte(CP_UTF8, 0, face, -1, name, sizeof name, nullptr, nullptr);
    return std::unique_ptr<Font>(new Font(std::move(h), name, cell_height));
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
    // GDI makes a font object per size; the family stays the same.
    std::unique_ptr<Font> sized = open_sans(cell_height);
    ft_.swap(sized->ft_);
    cell_height_ = cell_height;
    measure();
    forget_glyphs();
}

void Font::measure()
{
    TEXTMETRICW tm{};
    GetTextMetricsW(ft_->dc, &tm);
    ascent_ = static_cast<int>(tm.tmAscent);
    line_height_ = static_cast<int>(tm.tmHeight);
    pixel_size_ = static_cast<int>(tm.tmHeight - tm.tmInternalLeading);
}

Font::~Font() = default;

Font::Glyph Font::render(char32_t c)
{
    Glyph g;
    Handles& h = *ft_;
    wchar_t units[2];
    int count = 1;
    if (c >= 0x10000) {
        units[0] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
        units[1] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        count = 2;
    } else {
        units[0] = static_cast<wchar_t>(c);
    }
    SIZE size{};
    if (!GetTextExtentPoint32W(h.dc, units, count, &size))
        return g;
    g.advance = static_cast<int>(size.cx);
    // Drawn a cell's height in from the top left, so ink reaching out of
    // its cell on any side is still caught.
    const int ox = cell_height_, oy = cell_height_;
    GdiFlush();
    std::fill(h.bits, h.bits + static_cast<std::ptrdiff_t>(h.width) * h.height, 0u);
    TextOutW(h.dc, ox, oy, units, count);
    GdiFlush();
    int min_x = h.width, min_y = h.height, max_x = -1, max_y = -1;
    for (int y = 0; y < h.height; ++y)
        for (int x = 0; x < h.width; ++x)
            if (h.bits[static_cast<std::ptrdiff_t>(y) * h.width + x] & 0xFFFFFF) {
                min_x = std::min(min_x, x), max_x = std::max(max_x, x);
                min_y = std::min(min_y, y), max_y = std::max(max_y, y);
            }
    if (max_x < 0)
        return g;
    g.left = min_x - ox;
    g.top = ascent_ - (min_y - oy);
    g.width = max_x - min_x + 1;
    g.rows = max_y - min_y + 1;
    for (int y = min_y; y <= max_y; ++y) {
        const std::uint32_t* row = h.bits + static_cast<std::ptrdiff_t>(y) * h.width;
        for (int x = min_x; x <= max_x;) {
            if (!(row[x] & 0xFFFFFF)) {
                ++x;
                continue;
            }
            const int from = x;
            while (x <= max_x && (row[x] & 0xFFFFFF))
                ++x;
            g.spans.push_back({y - min_y, from - min_x, x - min_x});
        }
    }
    return g;
}

} // namespace bgi
