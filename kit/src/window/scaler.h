// The picture drawn into window pixels at the size the presentation shows
// it: at a whole zoom each pixel a block; at any other scale enlarged by a
// whole factor and smoothed only where blocks meet ("sharp bilinear", as
// pixel-art emulators do), so that it stays crisp. The factor is the whole
// one below the scale, or more where that is needed for the window pixel
// under each picture pixel's centre to keep its colour exactly. Each zoom
// has a conversion of its own, compiled for it; the whole picture is
// converted once, straight into the window pixels.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "draw/image.h"
#include "window/presentation.h"
#include "window/window_pixels.h"

namespace bgi {

using MappedColours = std::array<std::uint32_t, 256>;

class Scaler {
public:
    // For pictures laid out as view says.
    void lay_out(const Presentation& view);

    // Draws rectangle r of the picture (its own coordinates) into out, in
    // the colours each colour number maps to; returns the window pixels
    // that changed.
    Rect draw(const Image& picture, const MappedColours& colours, const Rect& r, WindowPixels& out);

private:
    // A window column's (or row's) sample: the picture column i and, with
    // weight w in 256ths, the next one.
    struct Tap {
        int i;
        int w;
    };
    // A run of window columns alike: `count` of them with the same tap.
    struct Run {
        Tap tap;
        int first, count;
    };
    // One picture row's pixels, n of them from src, each as z window pixels.
    using BlockRow = void (*)(const std::uint8_t* src, int n, const MappedColours& colours, std::uint32_t* dst,
                              int z);
    static std::vector<Tap> taps(int picture, int shown);
    Rect draw_blocks(const Image& picture, const MappedColours& colours, const Rect& r, WindowPixels& out) const;
    void across(const std::uint8_t* src, const MappedColours& colours, int x0, int x1, std::uint32_t* line) const;

    Presentation view_;
    BlockRow block_row_ = nullptr;
    std::vector<Tap> columns_, rows_;
    std::vector<Run> runs_; // columns_ in runs
    std::vector<std::uint32_t> upper_, lower_; // one picture row across, smoothed
};

} // namespace bgi
