// The slides' PNG writer read back by libpng: a small picture drawn out by
// hand at zooms 1 and 3, a large one whose repeats reach across the whole
// window of the compressor, and the refusal of a 257th colour.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "picture.h"
#include "temp_dir.h"
#include "zapis/png.h"

namespace {

using lekcja::zapis::Rgb;

Picture written_and_read(int width, int height, const std::vector<Rgb>& pixels, int zoom)
{
    TempDir dir;
    std::ofstream(dir / "p.png", std::ios::binary) << lekcja::zapis::png(width, height, pixels, zoom);
    return png_picture(dir / "p.png");
}

std::uint32_t packed(Rgb c)
{
    return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}

TEST(LessonPng, ASmallPictureAtZoomOneAndThree)
{
    // An F, which has no symmetry, on 7 x 5 pixels, in three colours.
    const char* rows[] = {
        ".#####.",
        ".#.....",
        ".####..",
        ".#...*.",
        ".#...**",
    };
    const Rgb dot{10, 20, 30}, hash{250, 128, 0}, star{0, 114, 178};
    std::vector<Rgb> pixels;
    for (const char* row : rows)
        for (const char* c = row; *c; ++c)
            pixels.push_back(*c == '#' ? hash : *c == '*' ? star : dot);
    for (const int zoom : {1, 3}) {
        const Picture p = written_and_read(7, 5, pixels, zoom);
        ASSERT_EQ(p.width, 7 * zoom);
        ASSERT_EQ(p.height, 5 * zoom);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const char c = rows[y / zoom][x / zoom];
                ASSERT_EQ(p.at(x, y), packed(c == '#' ? hash : c == '*' ? star : dot))
                    << "(" << x << ", " << y << ") at zoom " << zoom;
            }
    }
}

// 400 x 300 of a pseudo-random pattern of 200 colours, with rows repeated
// far apart (beyond 32 KiB back) and runs longer than a match's 258.
TEST(LessonPng, ALargePictureComesBackPixelForPixel)
{
    const int w = 400, h = 300;
    std::vector<Rgb> pixels(static_cast<std::size_t>(w * h));
    std::uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int source_y = y % 97 == 5 ? y % 7 : y; // some rows a copy of one far above
            const std::uint8_t v = y % 13 == 0 ? 7 : static_cast<std::uint8_t>((seed >> 16) % 200);
            Rgb& p = pixels[static_cast<std::size_t>(y * w + x)];
            p = source_y == y ? Rgb{v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v / 2)}
                              : pixels[static_cast<std::size_t>(source_y * w + x)];
        }
    const Picture p = written_and_read(w, h, pixels, 2);
    ASSERT_EQ(p.width, 2 * w);
    for (int y = 0; y < 2 * h; ++y)
        for (int x = 0; x < 2 * w; ++x)
            ASSERT_EQ(p.at(x, y), packed(pixels[static_cast<std::size_t>(y / 2 * w + x / 2)])) << x << ", " << y;
}

TEST(LessonPng, MoreThan256ColoursAreRefused)
{
    std::vector<Rgb> pixels;
    for (int i = 0; i < 257; ++i)
        pixels.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), 0});
    EXPECT_THROW(lekcja::zapis::png(257, 1, pixels, 1), std::length_error);
    pixels.pop_back();
    EXPECT_NO_THROW(lekcja::zapis::png(256, 1, pixels, 1));
}

} // namespace
