// The client area's pixels as the window core draws them for a backend.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "draw/rect.h"

namespace bgi {

// 0x00RRGGBB each, row after row.
struct WindowPixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    const std::uint32_t* row(int y) const { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }
    std::uint32_t* row(int y) { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }
    Rect bounds() const { return {0, 0, width, height}; }
};

} // namespace bgi
