/*
 * Encodes a picture as a BMP, and saves a picture as a BMP or PNG under a fresh name. The encoder
 * hands its sink the header and colour table in one call, then one call a row, so the bytes must
 * be kept in call order. Saving claims the name first, sends the encoder's bytes to an OutputFile,
 * and commits last.
 */
#include "record/still_image.h"

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "record/output_file.h"
#include "draw/palette.h"
#include "platform/platform.h"

namespace bgi {

void write_bmp(const Image& image, const Colours& colours, const Sink& sink)
{
    // 8 bits a pixel with a colour table of the colours in use; rows
    // bottom-up, each padded to a multiple of four bytes.
    const std::uint32_t row_size = (static_cast<std::uint32_t>(image.width()) + 3u) & ~3u;
    const auto used = static_cast<std::uint32_t>(colours.used);
    const std::uint32_t table = used * 4;
    const std::uint32_t offset = 14 + 40 + table;
    // A 5 x 2 picture in 16 colours: rows of 8 bytes, offset 14 + 40 + 64 = 118, size 118 + 2 * 8
    // = 134.
    const std::uint32_t size = offset + row_size * static_cast<std::uint32_t>(image.height());
    std::vector<std::uint8_t> head;
    // BMP numbers are stored low byte first, whatever the machine's own order.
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
    // A positive height is what tells readers that the bottom row comes first.
    u32(static_cast<std::uint32_t>(image.height()));
    u16(1);
    u16(8);
    u32(0); // no compression
    u32(row_size * static_cast<std::uint32_t>(image.height()));
    u32(2835); // 72 dpi
    u32(2835);
    u32(used);
    u32(used);
    for (std::uint32_t i = 0; i < used; ++i) {
        const Rgb& c = colours.rgb[i];
        head.push_back(c.b);
        head.push_back(c.g);
        head.push_back(c.r);
        head.push_back(0);
    }
    sink(head.data(), head.size());
    // Reused for each row: the copy touches only the first width bytes, so the padding stays zero.
    std::vector<std::uint8_t> row(row_size, 0);
    for (int y = image.height() - 1; y >= 0; --y) {
        std::copy(image.row(y), image.row(y) + image.width(), row.begin());
        sink(row.data(), row.size());
    }
}

void save_picture(const Image& picture, const Colours& colours, Still format) noexcept
{
    std::string name;
    try {
        // This creates the file, which holds the name until commit() replaces it.
        name = new_picture_name(format == Still::png ? ".png" : ".bmp");
        OutputFile file(name);
        (format == Still::png ? write_png : write_bmp)(picture, colours, file.sink());
        file.commit();
        platform::flush_without_waiting(stdout);
        // The whole name, as the system writes it (its separators, its letters).
        std::fprintf(stderr, "Saved the picture as %s\n", file.path().c_str());
    } catch (const std::exception& e) {
        // Still empty when no name could be claimed, and then there is nothing to remove.
        if (!name.empty())
            platform::remove_file(name);
        std::fprintf(stderr, "Error: cannot save the picture: %s\n", e.what());
    }
}

} // namespace bgi
