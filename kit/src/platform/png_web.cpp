// PNG for the web page's recordings, which have no libpng: 8 bits a pixel
// with the colours in use, the pixels in zlib's stored blocks (the file is
// larger than a compressed one, and the browser's Ctrl+S picture is
// compressed), each chunk with its CRC as the PNG format has it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "draw/palette.h"
#include "record/still_image.h"

namespace bgi {

namespace {

std::uint32_t crc(const std::uint8_t* data, std::size_t size, std::uint32_t c = 0xFFFFFFFFu)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t v = n;
            for (int k = 0; k < 8; ++k)
                v = v & 1 ? 0xEDB88320u ^ (v >> 1) : v >> 1;
            t[n] = v;
        }
        return t;
    }();
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(const Sink& sink, const char* type, const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> out;
    put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc(out.data() + 4, out.size() - 4) ^ 0xFFFFFFFFu);
    sink(out.data(), out.size());
}

} // namespace

void write_png(const Image& image, const Colours& colours, const Sink& sink)
{
    static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    sink(signature, sizeof signature);
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(image.width()));
    put32(header, static_cast<std::uint32_t>(image.height()));
    header.insert(header.end(), {8, 3, 0, 0, 0}); // 8 bits, palette, deflate, no filter choice, not interlaced
    chunk(sink, "IHDR", header);
    std::vector<std::uint8_t> palette;
    for (int i = 0; i < colours.used; ++i)
        palette.insert(palette.end(), {colours.rgb[i].r, colours.rgb[i].g, colours.rgb[i].b});
    chunk(sink, "PLTE", palette);
    // Each row behind its filter byte (none), then in stored blocks.
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < image.height(); ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), image.row(y), image.row(y) + image.width());
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::uint32_t a = 1, b = 0; // Adler-32
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    for (std::size_t at = 0; at < raw.size(); at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.insert(z.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                           static_cast<std::uint8_t>(~n), static_cast<std::uint8_t>(~n >> 8)});
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    put32(z, b << 16 | a);
    chunk(sink, "IDAT", z);
    chunk(sink, "IEND", {});
}

} // namespace bgi
