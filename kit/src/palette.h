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

} // namespace bgi
