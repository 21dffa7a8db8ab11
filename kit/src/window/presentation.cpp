/*
 * Places the picture in the client area and maps window positions back to picture pixels. lay_out
 * stores the shown size and offsets that picture_x and picture_y divide by, so both answer for the
 * latest layout.
 */
#include "window/presentation.h"

#include <algorithm>
#include <cmath>

namespace bgi {

namespace {

// Plain division rounds toward zero, which would put the margin just left of the picture in column
// 0. Here -1 over 3 gives -((1 + 2) / 3) = -1. b must be positive.
int floor_div(std::int64_t a, std::int64_t b)
{
    return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
}

} // namespace

double fitting_scale(int width, int height, int picture_w, int picture_h)
{
    return std::max(1.0, std::min(double(width) / picture_w, double(height) / picture_h));
}

int scaled(int length, double scale)
{
    return static_cast<int>(std::lround(length * scale));
}

void Presentation::lay_out(int client_w, int client_h, int picture_w_, int picture_h_)
{
    picture_w = std::max(picture_w_, 1);
    picture_h = std::max(picture_h_, 1);
    offset_x = offset_y = 0;
    if (!full_screen && !fit) {
        shown_w = picture_w * zoom;
        shown_h = picture_h * zoom;
        return;
    }
    const int free_h = full_screen ? std::max(client_h - reserved_bottom, 1) : client_h;
    const double s = fitting_scale(client_w, free_h, picture_w, picture_h);
    // The scale never drops below 1, so a smaller client area caps the size instead: 640 x 480 in
    // 500 x 400 is shown as 500 x 400.
    shown_w = std::min(client_w, scaled(picture_w, s));
    shown_h = std::min(free_h, scaled(picture_h, s));
    offset_x = (client_w - shown_w) / 2;
    // Centred, as long as the rows kept free stay under it.
    offset_y = std::min((client_h - shown_h) / 2, free_h - shown_h);
}

int Presentation::picture_x(int x) const
{
    return floor_div(std::int64_t{x - offset_x} * picture_w, shown_w);
}

int Presentation::picture_y(int y) const
{
    return floor_div(std::int64_t{y - offset_y} * picture_h, shown_h);
}

int default_zoom(float dpi, int screen_w, int screen_h, int picture_w, int picture_h)
{
    return dpi >= 144 && 2 * picture_w <= screen_w && 2 * picture_h <= screen_h ? 2 : 1;
}

} // namespace bgi
