// The two themes' colours.
#include "okno/theme.h"

#include <graphics.h>

namespace lekcja::okno {

namespace {

// The values are matched to Theme's members by position alone: the first row is background, panel,
// text and dim, and the last is true_error and outline. A member added in the middle of Theme must
// be added at the same place in both themes, or the later colours shift.
const Theme dark{
    COLOR(20, 22, 30),    COLOR(28, 31, 42),    COLOR(235, 235, 235), COLOR(165, 168, 180),
    COLOR(62, 66, 82),    COLOR(245, 245, 245), COLOR(36, 56, 84),    COLOR(78, 78, 44),
    COLOR(40, 44, 58),    COLOR(60, 66, 92),    COLOR(240, 120, 90),  COLOR(0, 114, 178),
    COLOR(213, 94, 0),    COLOR(230, 159, 0),   COLOR(0, 158, 115),   COLOR(86, 180, 233),
    COLOR(204, 121, 167), COLOR(235, 235, 235),
};

const Theme light{
    COLOR(255, 255, 255), COLOR(244, 244, 246), COLOR(0, 0, 0),       COLOR(90, 90, 100),
    COLOR(205, 208, 215), COLOR(0, 0, 0),       COLOR(214, 230, 246), COLOR(255, 236, 160),
    COLOR(236, 236, 240), COLOR(205, 220, 250), COLOR(190, 50, 0),    COLOR(0, 114, 178),
    COLOR(213, 94, 0),    COLOR(230, 159, 0),   COLOR(0, 158, 115),   COLOR(86, 180, 233),
    COLOR(204, 121, 167), COLOR(0, 0, 0),
};

} // namespace

const Theme& theme(bool light_theme)
{
    return light_theme ? light : dark;
}

} // namespace lekcja::okno
