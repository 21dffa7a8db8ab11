// The 16 BGI colours as the kit shows them on screen and writes them to files.
#pragma once

#include <array>
#include <cstdint>

namespace bgi {

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Dark colours at 128, light ones at 255, LIGHTGRAY at 192: the classic
// 16-colour console scheme, indexed by BGI colour number.
inline constexpr std::array<Rgb, 16> palette{{
    {0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},
    {128, 0, 0},     {128, 0, 128},   {128, 128, 0},   {192, 192, 192},
    {128, 128, 128}, {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
    {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
}};

// Colour numbers outside 0..15 keep only their low four bits, so any int
// names some palette entry and the image never holds anything else.
constexpr std::uint8_t colour_index(int colour)
{
    return static_cast<std::uint8_t>(static_cast<unsigned>(colour) & 15u);
}

// What the picture's colour numbers show: the 16 BGI colours, which
// setpalette and setrgbpalette may change, then the colours COLOR(r, g, b)
// has asked for, in the order asked, up to 256 in all.
struct Colours {
    std::array<Rgb, 256> rgb{};
    int used = 16;

    static constexpr Colours classic()
    {
        Colours c;
        for (std::size_t i = 0; i < palette.size(); ++i)
            c.rgb[i] = palette[i];
        return c;
    }
    friend bool operator==(const Colours&, const Colours&) = default;

    // The number among the first `count` whose colour is nearest to rgb.
    std::uint8_t nearest(Rgb c, int count) const
    {
        int best = 0;
        long best_distance = -1;
        for (int i = 0; i < count; ++i) {
            const Rgb& p = rgb[static_cast<std::size_t>(i)];
            const long dr = p.r - c.r, dg = p.g - c.g, db = p.b - c.b;
            const long d = dr * dr + dg * dg + db * db;
            if (best_distance < 0 || d < best_distance)
                best = i, best_distance = d;
        }
        return static_cast<std::uint8_t>(best);
    }
};

} // namespace bgi
