// Comparing the kit's picture with pictures drawn out by hand in a test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "draw/image.h"
#include "draw/palette.h"

namespace testing_pixels {

using Pixel = std::pair<int, int>;

// A picture of the given size in `background`, with `pixels` in `colour`.
inline bgi::Image picture(int w, int h, const std::vector<Pixel>& pixels, std::uint8_t colour,
                          std::uint8_t background = 0)
{
    bgi::Image im(w, h);
    im.fill(im.bounds(), background);
    for (auto [x, y] : pixels)
        im.put_pixel(x, y, colour);
    return im;
}

// Equal, or the first pixel (row by row) that differs and both colours.
inline ::testing::AssertionResult same_picture(const bgi::Image& actual, const bgi::Image& expected)
{
    if (actual.width() != expected.width() || actual.height() != expected.height())
        return ::testing::AssertionFailure()
               << "size " << actual.width() << "x" << actual.height() << ", expected "
               << expected.width() << "x" << expected.height();
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.at(x, y) != expected.at(x, y))
                return ::testing::AssertionFailure()
                       << "first difference at (" << x << ", " << y << "): colour "
                       << int(actual.at(x, y)) << ", expected " << int(expected.at(x, y));
    return ::testing::AssertionSuccess();
}

// A screenshot, in RGB, against the picture's colour numbers in the kit's
// palette: equal, or the first pixel that differs.
inline ::testing::AssertionResult same_on_screen(const std::vector<bgi::Rgb>& shot,
                                                 const bgi::Image& expected)
{
    if (shot.size() != expected.pixels().size())
        return ::testing::AssertionFailure() << "screenshot of " << shot.size() << " pixels";
    for (std::size_t i = 0; i < shot.size(); ++i) {
        const bgi::Rgb want = bgi::palette[expected.pixels()[i]];
        if (!(shot[i] == want)) {
            const std::size_t w = static_cast<std::size_t>(expected.width());
            return ::testing::AssertionFailure()
                   << "first difference at (" << i % w << ", " << i / w << "): rgb " << int(shot[i].r)
                   << "," << int(shot[i].g) << "," << int(shot[i].b) << ", expected " << int(want.r)
                   << "," << int(want.g) << "," << int(want.b);
        }
    }
    return ::testing::AssertionSuccess();
}

// The pixels of im in colour, row by row.
inline std::vector<Pixel> pixels_in(const bgi::Image& im, std::uint8_t colour)
{
    std::vector<Pixel> out;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (im.at(x, y) == colour)
                out.emplace_back(x, y);
    return out;
}

} // namespace testing_pixels
