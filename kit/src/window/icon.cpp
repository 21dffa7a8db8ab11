/*
 * Computes the icon from the classic palette, so no image file has to be loaded.
 */
#include "window/icon.h"

#include "draw/palette.h"

namespace bgi {

Icon default_icon()
{
    constexpr int side = 32, cell = 8;
    Icon icon{side, side, std::vector<std::uint32_t>(side * side)};
    const Colours colours = Colours::classic();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // A dark line between the cells, as on a colour chart.
            const bool line = x % cell == 0 || y % cell == 0 || x == side - 1 || y == side - 1;
            // Cells count row by row: x = 9, y = 17 is row 2, column 1, so colour 2 * 4 + 1 = 9.
            const Rgb c = line ? Rgb{32, 32, 32} : colours.rgb[static_cast<std::size_t>(y / cell * 4 + x / cell)];
            // The top byte makes every pixel opaque.
            icon.argb[static_cast<std::size_t>(y * side + x)] =
                0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
        }
    return icon;
}

} // namespace bgi
