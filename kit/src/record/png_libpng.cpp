// PNG through libpng: 4 bits a pixel with the 16 colours, 8 with more.
#include "record/still_image.h"

#include <png.h>

#include <array>
#include <stdexcept>
#include <string>

#include "draw/palette.h"

namespace bgi {

namespace {

struct PngWrite {
    const Sink* sink;
    std::string error;
};

} // namespace

void write_png(const Image& image, const Colours& colours, const Sink& sink)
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
    // Four bits a pixel for the 16 colours, eight once COLOR has added more.
    const bool nibbles = colours.used <= 16;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), nibbles ? 4 : 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::array<png_color, 256> table;
    for (int i = 0; i < colours.used; ++i) {
        const Rgb& c = colours.rgb[static_cast<std::size_t>(i)];
        table[static_cast<std::size_t>(i)] = {c.r, c.g, c.b};
    }
    png_set_PLTE(png, info, table.data(), colours.used);
    png_write_info(png, info);
    if (nibbles)
        png_set_packing(png); // one colour number a byte in, two a byte out
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, image.row(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

} // namespace bgi
