/*
 * Encodes a picture of palette indices as PNG or BMP and passes the bytes to a sink in pieces,
 * with the palette as the file's colour table. write_png lets libpng do the encoding and turns its
 * errors into a runtime_error by way of a longjmp. write_bmp builds the headers and table in
 * memory, sends them, then sends one padded row at a time.
 */
#include "still_image.h"

#include <png.h>

#include <array>
#include <stdexcept>
#include <string>

#include "palette.h"

namespace bgi {

namespace {

// Shared by the libpng callbacks: the sink for the write callback, and the message that the error
// callback saves for the exception thrown after the jump.
struct PngWrite {
    const Sink* sink;
    std::string error;
};

} // namespace

void write_png(const Image& image, const Sink& sink)
{
    PngWrite state{&sink, {}};
    png_structp png = png_create_write_struct(
        PNG_LIBPNG_VER_STRING, &state,
        [](png_structp p, png_const_charp msg) {
            static_cast<PngWrite*>(png_get_error_ptr(p))->error = msg;
            png_longjmp(p, 1);
        },
        nullptr);
    if (!png)
        throw std::runtime_error("libpng could not start");
    png_infop info = png_create_info_struct(png);
    // Nothing with a destructor may be created between here and a longjmp.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("PNG: " + state.error);
    }
    png_set_write_fn(
        png, &state,
        [](png_structp p, png_bytep data, png_size_t size) {
            auto* s = static_cast<PngWrite*>(png_get_io_ptr(p));
            try {
                (*s->sink)(data, size);
            } catch (const std::exception& e) {
                png_error(p, e.what());
            }
        },
        nullptr);
    // Bit depth 4 is enough for indices 0 to 15; a row 5 pixels wide packs into 3 bytes.
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::array<png_color, 16> colours;
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = {palette[i].r, palette[i].g, palette[i].b};
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    png_write_info(png, info);
    png_set_packing(png); // one colour number a byte in, two a byte out
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, image.row(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

void write_bmp(const Image& image, const Sink& sink)
{
    // 8 bits a pixel with a 16-entry colour table; rows bottom-up, each
    // padded to a multiple of four bytes.
    const std::uint32_t row_size = (static_cast<std::uint32_t>(image.width()) + 3u) & ~3u;
    const std::uint32_t table = 16 * 4;
    // Pixels start after 14 + 40 + 64 = 118 bytes. A 5 x 2 picture has rows of 8 bytes, so its
    // file size is 118 + 16 = 134.
    const std::uint32_t offset = 14 + 40 + table;
    const std::uint32_t size = offset + row_size * static_cast<std::uint32_t>(image.height());
    std::vector<std::uint8_t> head;
    // Shifting gives little-endian output whatever the host's byte order: through u32, 118 becomes
    // 76 00 00 00 in hex.
    const auto u16 = [&](std::uint32_t v) {
        head.push_back(static_cast<std::uint8_t>(v));
        head.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    head.push_back('B');
    head.push_back('M');
    u32(size);
    u32(0);
    u32(offset);
    u32(40); // BITMAPINFOHEADER
    u32(static_cast<std::uint32_t>(image.width()));
    // A positive height declares the rows bottom-up, which the loop at the end must match.
    u32(static_cast<std::uint32_t>(image.height()));
    u16(1);
    u16(8);
    u32(0); // no compression
    u32(row_size * static_cast<std::uint32_t>(image.height()));
    u32(2835); // 72 dpi
    u32(2835);
    u32(16);
    u32(16);
    for (const Rgb& c : palette) {
        // Table entries are stored blue, green, red, then a reserved zero.
        head.push_back(c.b);
        head.push_back(c.g);
        head.push_back(c.r);
        head.push_back(0);
    }
    sink(head.data(), head.size());
    // Reused for every row: the copy overwrites only the first width bytes, so the padding stays
    // zero.
    std::vector<std::uint8_t> row(row_size, 0);
    for (int y = image.height() - 1; y >= 0; --y) {
        std::copy(image.row(y), image.row(y) + image.width(), row.begin());
        sink(row.data(), row.size());
    }
}

} // namespace bgi
