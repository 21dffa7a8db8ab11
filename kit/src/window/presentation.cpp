#include "window/presentation.h"

#include <algorithm>

namespace bgi {

namespace {

int floor_div(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

void Presentation::lay_out(int client_w, int client_h, int picture_w, int picture_h)
{
    shown_zoom = zoom;
    offset_x = offset_y = 0;
    if (!full_screen)
        return;
    shown_zoom = std::max(1, std::min(client_w / picture_w, client_h / picture_h));
    offset_x = (client_w - shown_zoom * picture_w) / 2;
    offset_y = (client_h - shown_zoom * picture_h) / 2;
}

int Presentation::picture_x(int x) const
{
    return floor_div(x - offset_x, shown_zoom);
}

int Presentation::picture_y(int y) const
{
    return floor_div(y - offset_y, shown_zoom);
}

int default_zoom(float dpi, int screen_w, int screen_h, int picture_w, int picture_h)
{
    return dpi >= 144 && 2 * picture_w <= screen_w && 2 * picture_h <= screen_h ? 2 : 1;
}

} // namespace bgi
