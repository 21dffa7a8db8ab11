// How the picture sits in the window: the zoom in effect (the window's own,
// or in full screen the largest whole one that fits, centred on black), and
// the way back from window pixels to the picture's.
#pragma once

namespace bgi {

constexpr int max_zoom = 8;

struct Presentation {
    int zoom = 1; // the window's, outside full screen
    bool full_screen = false;
    int shown_zoom = 1; // in effect: zoom, or full screen's
    int offset_x = 0, offset_y = 0; // of the picture in the client area

    // Places a picture of picture_w x picture_h in a client area of
    // client_w x client_h.
    void lay_out(int client_w, int client_h, int picture_w, int picture_h);

    // A window position in the picture's own pixels (rounding down, so the
    // black margins map outside the picture).
    int picture_x(int x) const;
    int picture_y(int y) const;
};

// The zoom a window starts at when none is asked for: 2 on a display of
// about 144 dpi or more (0: not known) where a window of twice the picture's
// size fits the screen's usable area, else 1.
int default_zoom(float dpi, int screen_w, int screen_h, int picture_w, int picture_h);

} // namespace bgi
