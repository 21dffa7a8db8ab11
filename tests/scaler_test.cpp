// The picture in window pixels at the scales screens give: whole zooms as
// blocks, other scales crisp, with each picture pixel's centre in its own
// colour, smoothing only where two colours meet, and a change drawn alone
// the same as the whole picture drawn again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "draw/palette.h"
#include "window/scaler.h"

namespace {

// The tests draw a picture through bgi::Scaler for a range of screen sizes and compare the
// resulting window pixels with the colours put in. Shown holds one screen's layout, scaler and
// output buffer, while classic() supplies the expected pixel values and noise() a repeatable
// picture. A picture is drawn whole before any part of it is redrawn, because a partial draw
// leaves the rest of the buffer as it was.
struct Screen {
    int width, height; // the client area
    int picture_w, picture_h;
};

// 1200 x 800 and 1800 x 1200 are exactly 2 and 3 times 600 x 400, and 640 x 480 is shown one to
// one. The others give a fraction in at least one direction, such as 1920 / 600 = 3.2.
const Screen screens[] = {
    {1024, 768, 600, 400},  {1280, 1024, 600, 400}, {1920, 1080, 600, 400}, {3840, 2160, 600, 400},
    {1366, 768, 640, 480},  {1200, 800, 600, 400},  {1800, 1200, 600, 400}, {640, 480, 640, 480},
    {700, 500, 640, 480},
};

// Packs each colour as 0xRRGGBB, so blue (0, 0, 128) becomes 0x000080. The scaler writes these
// values and the tests compare against them.
bgi::MappedColours classic()
{
    bgi::MappedColours m{};
    const bgi::Colours c = bgi::Colours::classic();
    for (std::size_t i = 0; i < m.size(); ++i)
        m[i] = std::uint32_t{c.rgb[i].r} << 16 | std::uint32_t{c.rgb[i].g} << 8 | c.rgb[i].b;
    return m;
}

// The standard fixes mt19937's sequence, so a seed gives the same picture on each run. Random
// neighbours mostly differ, which puts colour edges nearly everywhere.
bgi::Image noise(int w, int h, unsigned seed)
{
    bgi::Image im(w, h);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            im.put_pixel(x, y, static_cast<std::uint8_t>(random() % 16));
    return im;
}

struct Shown {
    bgi::Presentation view;
    bgi::Scaler scaler;
    bgi::WindowPixels out;

    explicit Shown(const Screen& s)
    {
        view.full_screen = true;
        view.lay_out(s.width, s.height, s.picture_w, s.picture_h);
        // The view must be laid out first, as the scaler takes its sizes and offsets from it.
        scaler.lay_out(view);
        out.width = s.width;
        out.height = s.height;
        out.pixels.assign(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height), 0);
    }
    // Gives the window pixel under the middle of picture pixel (x, y). At scale 3, x = 0 gives 0.5
    // * 3 = 1.5, cut to 1: the middle of columns 0 to 2.
    std::uint32_t at_centre_of(int x, int y) const
    {
        const double sx = double(view.shown_w) / view.picture_w, sy = double(view.shown_h) / view.picture_h;
        const int wx = view.offset_x + static_cast<int>((x + 0.5) * sx);
        return out.row(view.offset_y + static_cast<int>((y + 0.5) * sy))[wx];
    }
};

std::string name(const Screen& s)
{
    return std::to_string(s.picture_w) + " x " + std::to_string(s.picture_h) + " on " + std::to_string(s.width) +
           " x " + std::to_string(s.height);
}

TEST(Scaler, EveryPicturePixelsCentreKeepsItsColourAtEveryScale)
{
    const bgi::MappedColours colours = classic();
    for (const Screen& s : screens) {
        const bgi::Image im = noise(s.picture_w, s.picture_h, 7);
        Shown shown(s);
        shown.scaler.draw(im, colours, im.bounds(), shown.out);
        int wrong = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                wrong += shown.at_centre_of(x, y) != colours[im.at(x, y)];
        EXPECT_EQ(wrong, 0) << name(s);
    }
}

// Left half red, right half blue: only the window columns where they meet
// are mixed (two at most), and at a whole zoom none is.
TEST(Scaler, SmoothsOnlyWhereTwoColoursMeet)
{
    const bgi::MappedColours colours = classic();
    for (const Screen& s : screens) {
        bgi::Image im(s.picture_w, s.picture_h);
        // Right and bottom edges are exclusive, so the two fills meet at the middle column without
        // overlap or gap.
        im.fill({0, 0, s.picture_w / 2, s.picture_h}, 4);
        im.fill({s.picture_w / 2, 0, s.picture_w, s.picture_h}, 1);
        Shown shown(s);
        shown.scaler.draw(im, colours, im.bounds(), shown.out);
        int mixed_columns = 0;
        for (int x = 0; x < shown.view.shown_w; ++x) {
            const std::uint32_t c = shown.out.row(shown.view.offset_y)[shown.view.offset_x + x];
            mixed_columns += c != colours[4] && c != colours[1];
        }
        EXPECT_LE(mixed_columns, shown.view.whole() ? 0 : 2) << name(s); // the band is about a pixel wide
        // Mixed columns were counted in the first row only; equality with that row extends the
        // result to the whole height.
        for (int y = 1; y < shown.view.shown_h; ++y) // every row as the first
            ASSERT_TRUE(std::equal(shown.out.row(shown.view.offset_y) + shown.view.offset_x,
                                   shown.out.row(shown.view.offset_y) + shown.view.offset_x + shown.view.shown_w,
                                   shown.out.row(shown.view.offset_y + y) + shown.view.offset_x))
                << name(s) << ", row " << y;
    }
}

TEST(Scaler, AChangeDrawnAloneEqualsThePictureDrawnAgain)
{
    const bgi::MappedColours colours = classic();
    // Single pixels at two opposite corners, a thin column and two thin rows: with so little
    // inside, the blended edges around a change matter most. The coordinates fit 600 x 400 only,
    // hence the skip below.
    const bgi::Rect changes[] = {{0, 0, 1, 1}, {599, 399, 600, 400}, {100, 50, 101, 300}, {250, 120, 390, 121},
                                 {0, 0, 600, 1}};
    for (const Screen& s : screens) {
        if (s.picture_w != 600)
            continue;
        bgi::Image im = noise(600, 400, 1);
        Shown part(s), whole(s);
        part.scaler.draw(im, colours, im.bounds(), part.out);
        for (const bgi::Rect& r : changes) {
            im.fill(r, static_cast<std::uint8_t>(14));
            // Changes build up in both the picture and part.out, so a blended window pixel left
            // stale around any of them shows up in the final comparison with one full draw.
            part.scaler.draw(im, colours, r, part.out);
        }
        whole.scaler.draw(im, colours, im.bounds(), whole.out);
        EXPECT_TRUE(part.out.pixels == whole.out.pixels) << name(s);
    }
}

// Window pixels lent by a window, with rows further apart than they are
// wide: at each whole zoom (those compiled for and one past them) every
// window pixel is its picture pixel's colour, the padding past each row
// stays as it was, and at the other scales the pixels are those drawn into
// the core's own.
TEST(Scaler, DrawsStraightIntoLentPixelsAtEveryZoomLeavingTheirPaddingAlone)
{
    const bgi::MappedColours colours = classic();
    constexpr std::uint32_t padding = 0xDEADBEEF;
    constexpr int spare = 3; // pixels past each row
    const bgi::Image im = noise(37, 23, 5);
    for (int zoom : {1, 2, 3, 4, 5, 6, 7, 8, 11}) {
        bgi::Presentation view;
        view.zoom = zoom;
        view.lay_out(37 * zoom, 23 * zoom, 37, 23);
        bgi::Scaler scaler;
        scaler.lay_out(view);
        const int w = 37 * zoom, h = 23 * zoom;
        std::vector<std::uint32_t> window(static_cast<std::size_t>((w + spare) * h), padding);
        bgi::WindowPixels out;
        out.width = w;
        out.height = h;
        out.lent = window.data();
        out.pitch = w + spare;
        scaler.draw(im, colours, im.bounds(), out);
        int wrong = 0, padding_lost = 0;
        for (int y = 0; y < h; ++y) {
            const std::uint32_t* row = window.data() + static_cast<std::ptrdiff_t>(y) * (w + spare);
            for (int x = 0; x < w; ++x)
                wrong += row[x] != colours[im.at(x / zoom, y / zoom)];
            for (int x = w; x < w + spare; ++x)
                padding_lost += row[x] != padding;
        }
        EXPECT_EQ(wrong, 0) << "zoom " << zoom;
        EXPECT_EQ(padding_lost, 0) << "zoom " << zoom;
    }
    for (const Screen& s : screens) {
        const bgi::Image picture = noise(s.picture_w, s.picture_h, 3);
        Shown own(s);
        own.scaler.draw(picture, colours, picture.bounds(), own.out);
        std::vector<std::uint32_t> window(static_cast<std::size_t>((s.width + spare) * s.height), padding);
        bgi::WindowPixels lent;
        lent.width = s.width;
        lent.height = s.height;
        lent.lent = window.data();
        lent.pitch = s.width + spare;
        own.scaler.draw(picture, colours, picture.bounds(), lent);
        int differ = 0; // rows; the margins are the window core's to fill
        const int left = own.view.offset_x, right = own.view.offset_x + own.view.shown_w;
        for (int y = own.view.offset_y; y < own.view.offset_y + own.view.shown_h; ++y)
            differ += !std::equal(own.out.row(y) + left, own.out.row(y) + right, lent.row(y) + left) ||
                      lent.row(y)[s.width] != padding;
        EXPECT_EQ(differ, 0) << name(s);
    }
}

// Whole zooms convert many pixels at a time where a row's colour numbers
// allow it: whatever the numbers (those past 16 too, alone or many), the
// width, the rectangle's first column and the pitch, each pixel is the
// colour its number maps to, in all four bytes, and nothing outside the
// rectangle is written.
TEST(Scaler, EachPixelAtAWholeZoomIsItsNumbersColourWhateverTheNumbersWidthAndPlace)
{
    std::mt19937 random(11);
    bgi::MappedColours colours{};
    for (std::uint32_t& c : colours)
        c = static_cast<std::uint32_t>(random()); // every byte different from colour to colour
    struct Picture {
        const char* numbers;
        int width, height;
        int high_every; // one number past 16 in this many, 0 for none, 1 for all
    };
    const Picture pictures[] = {
        {"0 to 15", 600, 7, 0}, {"0 to 15", 61, 5, 0},    {"0 to 15", 15, 3, 0}, {"0 to 15", 1, 2, 0},
        {"a few past 15", 600, 5, 37}, {"a few past 15", 33, 9, 5}, {"all past 15", 47, 4, 1},
    };
    constexpr std::uint32_t padding = 0xDEADBEEF;
    constexpr int spare = 5;
    for (const Picture& p : pictures) {
        bgi::Image im(p.width, p.height);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const bool high = p.high_every && random() % static_cast<unsigned>(p.high_every) == 0;
                im.put_pixel(x, y, static_cast<std::uint8_t>(high ? 16 + random() % 240 : random() % 16));
            }
        for (int zoom : {1, 2, 3}) {
            bgi::Presentation view;
            view.zoom = zoom;
            const int w = p.width * zoom, h = p.height * zoom;
            view.lay_out(w, h, p.width, p.height);
            bgi::Scaler scaler;
            scaler.lay_out(view);
            const int pitch = w + spare;
            for (const bgi::Rect r : {im.bounds(), bgi::Rect{p.width / 3, 1, p.width, p.height}}) {
                std::vector<std::uint32_t> window(static_cast<std::size_t>(pitch * h), padding);
                bgi::WindowPixels out;
                out.width = w;
                out.height = h;
                out.lent = window.data();
                out.pitch = pitch;
                scaler.draw(im, colours, r, out);
                int wrong = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < pitch; ++x) {
                        const int px = x / zoom, py = y / zoom;
                        const bool inside = x < w && px >= r.left && px < r.right && py >= r.top && py < r.bottom;
                        const std::uint32_t want = inside ? colours[im.at(px, py)] : padding;
                        wrong += window[static_cast<std::size_t>(y * pitch + x)] != want;
                    }
                EXPECT_EQ(wrong, 0) << p.numbers << ", " << p.width << " wide, zoom " << zoom << ", from column "
                                    << r.left;
            }
        }
    }
}

} // namespace
