// How the picture sits in the window: its size on screen (the window's whole
// zoom, or in full screen and at "fit" the largest scale that fits, whole or
// not, centred on black), and the way back from window pixels to the
// picture's.
#pragma once

#include <cstdint>

namespace bgi {

constexpr int max_zoom = 8;

struct Presentation {
    int zoom = 1; // the window's whole zoom, outside full screen and fit
    bool full_screen = false;
    bool fit = false; // the window at the largest scale its screen takes
    // In full screen, window rows kept free under the picture (for the
    // status line).
    int reserved_bottom = 0;

    // In effect, once laid out: the picture's size on screen and its place
    // in the client area.
    int picture_w = 1, picture_h = 1;
    int shown_w = 1, shown_h = 1;
    int offset_x = 0, offset_y = 0;

    // Places a picture of picture_w x picture_h in a client area of
    // client_w x client_h.
    void lay_out(int client_w, int client_h, int picture_w, int picture_h);

    // Whether each picture pixel is a block of whole_zoom() window pixels.
    bool whole() const
    {
        return shown_w % picture_w == 0 && shown_h % picture_h == 0 && shown_w / picture_w == shown_h / picture_h;
    }
    int whole_zoom() const { return shown_w / picture_w; }

    // A window position in the picture's own pixels (rounding down, so the
    // black margins map outside the picture).
    int picture_x(int x) const;
    int picture_y(int y) const;
};

// The largest scale at which a picture of picture_w x picture_h fits in
// width x height, 1 at least; and the size it is shown at then.
double fitting_scale(int width, int height, int picture_w, int picture_h);
int scaled(int length, double scale);

// The zoom a window starts at when none is asked for: 2 on a display of
// about 144 dpi or more (0: not known) where a window of twice the picture's
// size fits the screen's usable area, else 1.
int default_zoom(float dpi, int screen_w, int screen_h, int picture_w, int picture_h);

} // namespace bgi
