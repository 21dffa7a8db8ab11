/*
 * Turns the bytes of a BMP file into rows of RGB colours from the top down. read_bmp_file gathers
 * the file in memory and hands it to decode_bmp, which checks the header, dimensions, pixel
 * format, colour table and extent of the rows before it allocates the picture. Refusals of the
 * format go through bad(), which throws, so a caller gets a whole picture or an exception.
 */
#include "record/bmp_reader.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace bgi {

namespace {

// Larger pictures than any window the kit opens are refused before any
// memory is taken for them.
constexpr std::int64_t max_side = 16384;
// 8192 x 8192 just fits; 16384 x 16384 does not, though each side alone is allowed.
constexpr std::int64_t max_pixels = std::int64_t{1} << 26;
constexpr long max_file = 1L << 30;

[[noreturn]] void bad(const std::string& why)
{
    throw std::runtime_error("not a BMP file the kit reads: " + why);
}

std::uint32_t u16(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8;
}

std::uint32_t u32(const std::uint8_t* p)
{
    return u16(p) | u16(p + 2) << 16;
}

} // namespace

RgbPicture decode_bmp(const std::uint8_t* data, std::size_t size)
{
    // The 54 bytes hold the fixed fields read below, and keep size - 14 from wrapping.
    if (size < 14 + 40 || data[0] != 'B' || data[1] != 'M')
        bad("no BMP header");
    const std::uint32_t offset = u32(data + 10);
    const std::uint32_t header = u32(data + 14);
    if (header < 40 || header > size - 14)
        bad("an info header of " + std::to_string(header) + " bytes");
    const std::int64_t width = static_cast<std::int32_t>(u32(data + 18));
    const std::int64_t signed_height = static_cast<std::int32_t>(u32(data + 22));
    const std::uint32_t bits = u16(data + 28);
    const std::uint32_t compression = u32(data + 30);
    // Held in 64 bits, so negating even the lowest 32-bit height cannot overflow.
    const std::int64_t height = signed_height < 0 ? -signed_height : signed_height;
    if (width <= 0 || height <= 0 || width > max_side || height > max_side || width * height > max_pixels)
        bad("a size of " + std::to_string(width) + " x " + std::to_string(signed_height));
    // BI_RGB; BI_BITFIELDS only as 32-bit rows with the plain masks.
    const bool masks_plain = compression == 3 && bits == 32 && header >= 52 && u32(data + 54) == 0x00FF0000 &&
                             u32(data + 58) == 0x0000FF00 && u32(data + 62) == 0x000000FF;
    // The masks end at byte 66, so the header length of at least 52 is tested before they are
    // read.
    if (compression != 0 && !masks_plain)
        bad("compression " + std::to_string(compression));
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        bad(std::to_string(bits) + " bits a pixel");

    std::vector<Rgb> table;
    if (bits <= 8) {
        const std::uint32_t most = 1u << bits;
        std::uint32_t count = u32(data + 46);
        // Zero stands for a full table, 16 entries at 4 bits; a larger count is cut to that.
        if (count == 0 || count > most)
            count = most;
        const std::size_t at = 14 + header;
        if (at + std::size_t{count} * 4 > size)
            bad("its colour table is cut short");
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint8_t* c = data + at + std::size_t{i} * 4;
            // Entries are stored blue, green, red, and a fourth byte that is skipped.
            table.push_back({c[2], c[1], c[0]});
        }
    }
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, rounded up to 16 bytes.
    const std::size_t row_bytes = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    // The offset is tested first, as size - offset would wrap if it were larger.
    if (offset > size || row_bytes * static_cast<std::size_t>(height) > size - offset)
        bad("its pixels are cut short");

    RgbPicture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.resize(static_cast<std::size_t>(width * height));
    for (std::int64_t y = 0; y < height; ++y) {
        // A positive height means bottom-up rows: with height 3, picture row 0 is file row 2.
        const std::int64_t file_row = signed_height < 0 ? y : height - 1 - y;
        const std::uint8_t* row = data + offset + static_cast<std::size_t>(file_row) * row_bytes;
        Rgb* out = picture.pixels.data() + y * width;
        for (std::int64_t x = 0; x < width; ++x) {
            if (bits <= 8) {
                const std::size_t bit = static_cast<std::size_t>(x) * bits;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12:
                // byte 1, shift 0, the low half.
                const unsigned shift = 8 - bits - static_cast<unsigned>(bit % 8);
                const unsigned index = (row[bit / 8] >> shift) & ((1u << bits) - 1);
                // The table may hold fewer colours than the bits can number, so each index is
                // checked.
                if (index >= table.size())
                    bad("colour " + std::to_string(index) + " past its table of " + std::to_string(table.size()));
                out[x] = table[index];
            } else {
                const std::uint8_t* p = row + static_cast<std::size_t>(x) * (bits / 8);
                out[x] = {p[2], p[1], p[0]};
            }
        }
    }
    return picture;
}

RgbPicture read_bmp_file(const std::string& path)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f)
        throw std::runtime_error("cannot open it");
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0;) {
        bytes.insert(bytes.end(), chunk, chunk + n);
        // Checked after each chunk, so an oversized file is dropped at most 64 KB past the limit.
        if (bytes.size() > static_cast<std::size_t>(max_file))
            bad("larger than 1 GB");
    }
    // fread returns 0 at the end and on an error alike; only ferror tells them apart.
    if (std::ferror(f.get()))
        throw std::runtime_error("cannot read it");
    return decode_bmp(bytes.data(), bytes.size());
}

} // namespace bgi
