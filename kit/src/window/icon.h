// The window's icon: the program's own where it has one, else the kit's.
#pragma once

#include <cstdint>
#include <vector>

namespace bgi {

struct Icon {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb; // 0xAARRGGBB, row after row
};

// The kit's: its sixteen colours, four by four, on a 32 x 32 tile.
Icon default_icon();

} // namespace bgi
