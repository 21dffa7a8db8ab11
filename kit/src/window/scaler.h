// The picture drawn into window pixels at the size the presentation shows
// it: at a whole zoom each pixel a block; at any other scale enlarged by a
// whole factor and smoothed only where blocks meet ("sharp bilinear", as
// pixel-art emulators do), so that it stays crisp. The factor is the whole
// one below the scale, or more where that is needed for the window pixel
// under each picture pixel's centre to keep its colour exactly.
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
    static std::vector<Tap> taps(int picture, int shown);
    Rect draw_blocks(const Image& picture, const MappedColours& colours, const Rect& r, WindowPixels& out) const;

    Presentation view_;
    std::vector<Tap> columns_, rows_;
    std::vector<std::uint32_t> upper_, lower_; // one picture row across, smoothed
};

} // namespace bgi
