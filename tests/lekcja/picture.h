// The lesson's pictures as the tests compare them: red, green and blue for
// every pixel, read from the kit's active page through getpixel or from a
// PNG file through libpng, and compared naming the first pixel that differs.
#pragma once

#include <graphics.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "decode.h"

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb; // 0xRRGGBB; a classic colour number n as 0x1000000 + n

    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y * width + x)]; }
    friend bool operator==(const Picture&, const Picture&) = default;
};

inline std::uint32_t rgb_of(int colour)
{
    if (!IS_RGB_COLOR(colour))
        return 0x1000000u + static_cast<std::uint32_t>(colour & 15);
    return static_cast<std::uint32_t>(RED_VALUE(colour)) << 16 | static_cast<std::uint32_t>(GREEN_VALUE(colour)) << 8 |
           static_cast<std::uint32_t>(BLUE_VALUE(colour));
}

// The active page, or its part from (left, top) of width x height.
inline Picture screen(int left = 0, int top = 0, int width = 960, int height = 640)
{
    Picture p{width, height, {}};
    p.rgb.reserve(static_cast<std::size_t>(width * height));
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            p.rgb.push_back(rgb_of(getpixel(x, y)));
    return p;
}

inline Picture png_picture(const std::string& path)
{
    const decode::Still still = decode::read_png(path);
    Picture p{still.image.width(), still.image.height(), {}};
    for (const std::uint8_t i : still.image.pixels()) {
        const bgi::Rgb c = still.palette.at(i);
        p.rgb.push_back(std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b);
    }
    return p;
}

inline Picture part(const Picture& p, int left, int top, int width, int height)
{
    Picture out{width, height, {}};
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            out.rgb.push_back(p.at(x, y));
    return out;
}

inline ::testing::AssertionResult same_picture(const Picture& actual, const Picture& expected)
{
    if (actual.width != expected.width || actual.height != expected.height)
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", expected "
                                             << expected.width << "x" << expected.height;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (actual.at(x, y) != expected.at(x, y))
                return ::testing::AssertionFailure()
                       << "first difference at (" << x << ", " << y << "): " << std::hex << actual.at(x, y)
                       << ", expected " << expected.at(x, y);
    return ::testing::AssertionSuccess();
}
