/*
 * Turns GIF, PNG and BMP files into colour numbers plus their colour tables, so that pictures can
 * be compared by palette index and not by mixed colour. The GIF reader keeps each frame as its own
 * rectangle; composed() lays the frames over each other, and pauses_in_order() uses it to match
 * whole pictures. The two still readers return one finished image, top row first. A file that
 * cannot be opened or is of the wrong kind ends in std::runtime_error.
 */
#include "decode.h"

#include <gif_lib.h>
#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace decode {

bgi::Image Gif::composed(std::size_t n) const
{
    // An n beyond the last frame gives the same picture as n equal to the frame count.
    bgi::Image im(width, height);
    for (std::size_t i = 0; i < n && i < frames.size(); ++i) {
        const Frame& f = frames[i];
        for (int y = 0; y < f.rect.height(); ++y)
            for (int x = 0; x < f.rect.width(); ++x)
                im.put_pixel(f.rect.left + x, f.rect.top + y,
                             f.pixels[static_cast<std::size_t>(y * f.rect.width() + x)]);
    }
    return im;
}

std::size_t pauses_in_order(const Gif& gif, std::size_t pauses,
                            const std::function<bool(const bgi::Image&, std::size_t)>& same, int min_cs)
{
    // found is both the count so far and the index of the pause looked for next, so a picture
    // matching a later pause too early is passed over.
    std::size_t found = 0;
    // The last frame is never tested. The delay is checked first because composed() redraws from
    // frame 0 at every call; frame i's picture needs i + 1 frames.
    for (std::size_t i = 0; i + 1 < gif.frames.size() && found < pauses; ++i)
        if (gif.frames[i].delay_cs >= min_cs && same(gif.composed(i + 1), found))
            ++found;
    return found;
}

Gif read_gif(const std::string& path)
{
    int err = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &err);
    if (!gif)
        throw std::runtime_error("cannot open GIF " + path + ": " + GifErrorString(err));
    // Closes the file on every way out, the throws below included.
    std::unique_ptr<GifFileType, void (*)(GifFileType*)> guard(gif, [](GifFileType* g) {
        DGifCloseFile(g, nullptr);
    });
    if (DGifSlurp(gif) != GIF_OK)
        throw std::runtime_error("cannot read GIF " + path + ": " + GifErrorString(gif->Error));
    Gif out;
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    if (gif->SColorMap)
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType& c = gif->SColorMap->Colors[i];
            out.palette.push_back({c.Red, c.Green, c.Blue});
        }
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& s = gif->SavedImages[i];
        // giflib attaches extension blocks to the image after them, so each image is searched. The
        // length check keeps memcmp inside the block.
        for (int e = 0; e < s.ExtensionBlockCount; ++e)
            if (s.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE &&
                s.ExtensionBlocks[e].ByteCount >= 11 &&
                std::memcmp(s.ExtensionBlocks[e].Bytes, "NETSCAPE2.0", 11) == 0)
                out.loops = true;
        // A frame without a control block keeps delay 0.
        GraphicsControlBlock gcb{};
        DGifSavedExtensionToGCB(gif, i, &gcb);
        const GifImageDesc& d = s.ImageDesc;
        // Right and bottom are exclusive: left 10 and width 5 give right 15. The pixels are copied
        // because the guard frees giflib's.
        Frame f{{d.Left, d.Top, d.Left + d.Width, d.Top + d.Height}, gcb.DelayTime, gcb.DisposalMode,
                std::vector<std::uint8_t>(s.RasterBits, s.RasterBits + d.Width * d.Height), {}};
        if (d.ColorMap)
            for (int c = 0; c < d.ColorMap->ColorCount; ++c)
                f.colours.push_back({d.ColorMap->Colors[c].Red, d.ColorMap->Colors[c].Green,
                                     d.ColorMap->Colors[c].Blue});
        out.frames.push_back(std::move(f));
    }
    return out;
}

Still read_png(const std::string& path)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here with a nonzero value, as does the png_error call
    // for a non-palette image.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error("libpng cannot read " + path);
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE)
        png_error(png, "not a palette image");
    png_set_packing(png); // one index a byte
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    Still out;
    for (int i = 0; i < count; ++i)
        out.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
    const int w = static_cast<int>(png_get_image_width(png, info));
    const int h = static_cast<int>(png_get_image_height(png, info));
    // Puts the packing into effect before any row is read; without it a 4-bit row of 600 pixels
    // would arrive as 300 bytes, two indices in each.
    png_read_update_info(png, info);
    out.image = bgi::Image(w, h);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (int x = 0; x < w; ++x)
            out.image.put_pixel(x, y, row[static_cast<std::size_t>(x)]);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

Still read_bmp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in), {}};
    // Little-endian: bytes 0x58 0x02 give 0x0258, 600. at() throws past the end of the file.
    const auto u16 = [&](std::size_t at) { return std::uint32_t(b.at(at) | b.at(at + 1) << 8); };
    const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    // The size test comes first, so a missing file, read as empty, is refused before b[0] is
    // touched.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || u32(2) != b.size() || u32(14) != 40 ||
        u16(28) != 8 || u32(30) != 0)
        throw std::runtime_error(path + " is not an uncompressed 8-bit BMP of the right size");
    const int w = static_cast<int>(u32(18));
    const int h = static_cast<int>(u32(22));
    const std::uint32_t colours = u32(46);
    Still out;
    // The table follows 14 + 40 header bytes, four bytes an entry, stored blue, green, red.
    for (std::uint32_t i = 0; i < colours; ++i)
        out.palette.push_back({b.at(54 + 4 * i + 2), b.at(54 + 4 * i + 1), b.at(54 + 4 * i)});
    const std::size_t offset = u32(10);
    // Rows are padded to a multiple of four bytes: width 597 takes 600.
    const std::size_t stride = (static_cast<std::size_t>(w) + 3) & ~std::size_t{3};
    out.image = bgi::Image(w, h);
    // The file's first row is the picture's bottom one: at height 400, row 0 goes to y 399.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.image.put_pixel(x, h - 1 - y, b.at(offset + static_cast<std::size_t>(y) * stride +
                                                   static_cast<std::size_t>(x)));
    return out;
}

} // namespace decode
