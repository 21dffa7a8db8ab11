// The client area's pixels as the window core draws them for a backend:
// its own, or the window's own pixels where the backend lends them, so
// that the picture is converted once, straight into what the window shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "draw/rect.h"

namespace bgi {

// 0x00RRGGBB each, row after row.
struct WindowPixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels; // the core's own, where none are lent
    // Lent by the window: `pitch` pixels from one row to the next. They
    // stay the window's, valid until it is resized.
    std::uint32_t* lent = nullptr;
    std::ptrdiff_t pitch = 0;

    const std::uint32_t* row(int y) const
    {
        return lent ? lent + y * pitch : pixels.data() + static_cast<std::ptrdiff_t>(y) * width;
    }
    std::uint32_t* row(int y)
    {
        return lent ? lent + y * pitch : pixels.data() + static_cast<std::ptrdiff_t>(y) * width;
    }
    Rect bounds() const { return {0, 0, width, height}; }
};

} // namespace bgi
