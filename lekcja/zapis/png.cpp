// The PNG container (signature, IHDR, PLTE, IDAT, IEND, each with its CRC),
// the rows filtered by "Up" or none, whichever leaves the smaller sum, and
// a greedy LZ77 over a 32 KiB window with hash chains, coded with the
// fixed Huffman codes of RFC 1951.
#include "zapis/png.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

namespace lekcja::zapis {

namespace {

// The sum runs from offset from to the end, so chunk can checksum the type and data where they
// already stand in the output.
std::uint32_t crc32(const std::string& bytes, std::size_t from)
{
    // Built on the first call and kept: entry n is the effect of shifting byte n through the
    // reflected CRC-32 polynomial, so the loop below takes a byte per step instead of a bit.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i)
        c = table[(c ^ static_cast<std::uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Most significant byte first, the order that PNG fields and the zlib checksum both require.
void put32(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>(v >> shift & 0xFF);
}

// The length counts data alone, while the CRC covers type and data; that is why from is taken
// after the length is written.
void chunk(std::string& out, const char* type, const std::string& data)
{
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t from = out.size();
    out += type;
    out += data;
    put32(out, crc32(out, from));
}

// Packs bits into bytes from the low end up. Fewer than 8 bits wait in acc_ between calls, so
// flush must run before anything else is appended to the same string.
class Bits {
public:
    explicit Bits(std::string& out) : out_(out) {}
    // The low count bits of v, least significant first.
    void put(std::uint32_t v, int count)
    {
        // v is not masked: a bit set above count would spill into whatever is put next.
        acc_ |= static_cast<std::uint64_t>(v) << used_;
        used_ += count;
        while (used_ >= 8) {
            out_ += static_cast<char>(acc_ & 0xFF);
            acc_ >>= 8;
            used_ -= 8;
        }
    }
    // A Huffman code, which goes out most significant bit first.
    void code(std::uint32_t c, int length)
    {
        // put sends the low bit first, so the code is mirrored: 00011 in 5 bits becomes 11000.
        std::uint32_t reversed = 0;
        for (int i = 0; i < length; ++i)
            reversed |= (c >> i & 1) << (length - 1 - i);
        put(reversed, length);
    }
    // The unused high bits of the last byte go out as zeros.
    void flush()
    {
        if (used_ > 0)
            out_ += static_cast<char>(acc_ & 0xFF);
        acc_ = 0;
        used_ = 0;
    }

private:
    std::string& out_;
    std::uint64_t acc_ = 0;
    int used_ = 0;
};

// Takes the whole literal/length alphabet: 0 to 255 are bytes, 256 ends the block and 257 up are
// match lengths. Byte 144 is the first to need 9 bits, as 0x190.
void literal(Bits& bits, int v)
{
    if (v < 144)
        bits.code(0x30 + v, 8);
    else if (v < 256)
        bits.code(0x190 + v - 144, 9);
    else if (v < 280)
        bits.code(v - 256, 7);
    else
        bits.code(0xC0 + v - 280, 8);
}

// Entry l belongs to symbol 257 + l: the shortest length it covers, with length_extra giving the
// bits that select a longer one.
constexpr int length_base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int length_extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int distance_base[] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int distance_extra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs length 3 to 258 and distance 1 to 32768; anything smaller would run the searches below
// index 0. Length 20 gives base 19, symbol 269 and extra value 1 in 2 bits; distance 100 gives
// base 97, code 13 and extra value 3 in 5 bits.
void match(Bits& bits, int length, int distance)
{
    int l = 28;
    while (length_base[l] > length)
        --l;
    literal(bits, 257 + l);
    bits.put(static_cast<std::uint32_t>(length - length_base[l]), length_extra[l]);
    int d = 29;
    while (distance_base[d] > distance)
        --d;
    bits.code(static_cast<std::uint32_t>(d), 5);
    bits.put(static_cast<std::uint32_t>(distance - distance_base[d]), distance_extra[d]);
}

} // namespace

std::string zlib(const std::string& data)
{
    std::string out("\x78\x01", 2); // deflate, 32 KiB window, no dictionary
    Bits bits(out);
    bits.put(1, 1); // the last block
    bits.put(1, 2); // fixed codes
    constexpr int window = 32768, max_length = 258, chain = 32;
    constexpr std::size_t hash_size = 1 << 15;
    // head holds the latest position for each hash, previous the one before it with the same hash;
    // -1 ends a chain.
    std::vector<int> head(hash_size, -1), previous(data.size(), -1);
    const auto byte = [&data](std::size_t i) { return static_cast<std::uint8_t>(data[i]); };
    const auto hash = [&byte](std::size_t i) {
        return (std::size_t{byte(i)} << 10 ^ std::size_t{byte(i + 1)} << 5 ^ byte(i + 2)) & (hash_size - 1);
    };
    // The last two positions have no three bytes to hash and are left out.
    const auto remember = [&](std::size_t i) {
        if (i + 2 < data.size()) {
            const std::size_t h = hash(i);
            previous[i] = head[h];
            head[h] = static_cast<int>(i);
        }
    };
    std::size_t i = 0;
    while (i < data.size()) {
        int best = 0, best_distance = 0;
        if (i + 2 < data.size()) {
            int candidate = head[hash(i)];
            // Candidates come newest first, so distances only grow and the first one outside the
            // window ends the search. The limit on tries bounds the time spent on repetitive data.
            for (int tries = 0; candidate >= 0 && tries < chain; ++tries, candidate = previous[static_cast<std::size_t>(candidate)]) {
                const int distance = static_cast<int>(i) - candidate;
                if (distance > window)
                    break;
                int length = 0;
                // A match may run past i into the bytes it is itself producing: ten equal bytes
                // become one literal, then length 9 at distance 1.
                const int most = static_cast<int>(std::min<std::size_t>(max_length, data.size() - i));
                while (length < most && data[static_cast<std::size_t>(candidate) + static_cast<std::size_t>(length)] ==
                                            data[i + static_cast<std::size_t>(length)])
                    ++length;
                // Strictly longer, so among equal lengths the nearest wins, which never costs more
                // distance bits.
                if (length > best) {
                    best = length;
                    best_distance = distance;
                    if (length == most)
                        break;
                }
            }
        }
        // DEFLATE has no code for a match under 3 bytes; different bytes sharing a hash can leave
        // one that short.
        if (best >= 3) {
            match(bits, best, best_distance);
            // Positions inside the match are entered too, so later matches can start in its
            // middle.
            for (int k = 0; k < best; ++k)
                remember(i + static_cast<std::size_t>(k));
            i += static_cast<std::size_t>(best);
        } else {
            literal(bits, byte(i));
            remember(i);
            ++i;
        }
    }
    literal(bits, 256);
    bits.flush();
    // Adler-32 of the uncompressed bytes, placed after flush because it must start on a byte
    // boundary. Empty data gives 1.
    std::uint32_t s1 = 1, s2 = 0;
    for (const char c : data) {
        s1 = (s1 + static_cast<std::uint8_t>(c)) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    put32(out, s2 << 16 | s1);
    return out;
}

std::string png(int width, int height, const std::vector<Rgb>& pixels, int zoom)
{
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> index(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Palette entries keep the order of first appearance, and PLTE is written in that order,
        // so index values stay valid.
        std::size_t at = 0;
        while (at < palette.size() && !(palette[at] == pixels[i]))
            ++at;
        if (at == palette.size()) {
            // Tested before adding, so the largest index is 255 and fits its byte.
            if (palette.size() == 256)
                throw std::length_error("more than 256 colours");
            palette.push_back(pixels[i]);
        }
        index[i] = static_cast<std::uint8_t>(at);
    }
    const std::size_t w = static_cast<std::size_t>(width) * static_cast<std::size_t>(zoom);
    std::string raw;
    raw.reserve((w + 1) * static_cast<std::size_t>(height * zoom));
    std::string row(w, '\0'), above(w, '\0');
    for (int y = 0; y < height * zoom; ++y) {
        for (std::size_t x = 0; x < w; ++x)
            row[x] = static_cast<char>(index[static_cast<std::size_t>(y / zoom) * static_cast<std::size_t>(width) + x / static_cast<std::size_t>(zoom)]);
        std::string up(w, '\0');
        long plain_sum = 0, up_sum = 0;
        for (std::size_t x = 0; x < w; ++x) {
            // The difference wraps modulo 256: 2 below 5 is stored as 253, which the sum counts as
            // 3.
            up[x] = static_cast<char>(static_cast<std::uint8_t>(row[x]) - static_cast<std::uint8_t>(above[x]));
            const auto as_signed = [](char c) { return std::abs(static_cast<int>(static_cast<signed char>(c))); };
            plain_sum += as_signed(row[x]);
            up_sum += as_signed(up[x]);
        }
        // A tie keeps the plain row. The byte put before each row names its filter: 2 for Up, 0
        // for none.
        const bool use_up = y > 0 && up_sum < plain_sum;
        raw += static_cast<char>(use_up ? 2 : 0);
        raw += use_up ? up : row;
        // The unfiltered row is kept, since a decoder adds the restored bytes above, not the
        // filtered ones.
        above = row;
    }
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put32(header, static_cast<std::uint32_t>(w));
    put32(header, static_cast<std::uint32_t>(height * zoom));
    // The explicit length keeps the zero bytes, which would otherwise end the string early.
    header += std::string("\x08\x03\x00\x00\x00", 5); // 8 bits, indexed, deflate, no filter set, no interlace
    chunk(out, "IHDR", header);
    std::string colours;
    for (const Rgb& c : palette) {
        colours += static_cast<char>(c.r);
        colours += static_cast<char>(c.g);
        colours += static_cast<char>(c.b);
    }
    chunk(out, "PLTE", colours);
    chunk(out, "IDAT", zlib(raw));
    chunk(out, "IEND", "");
    return out;
}

} // namespace lekcja::zapis
