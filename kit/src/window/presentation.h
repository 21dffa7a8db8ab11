// What every window backend shares about showing the picture to a class
// the zoom in effect (the window's own, or in full screen the largest whole
// one that fits, centred on black), the way back from window pixels to the
// picture's, and which keys the kit keeps for itself. The backends do the
// platform's part: sizing the window, going full screen, reading keys.
#pragma once

#include <functional>

#include "draw/canvas.h"
#include "window/gate.h"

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

// The keys that may be the kit's, as every platform names them.
enum class KitKey { s, p, pause, f11, escape, plus, minus, zero, space, enter, right };

enum class KitAction { none, save, hold, step, toggle_full_screen, leave_full_screen, zoom_in, zoom_out, zoom_reset };

// What the key does: Ctrl+S saves, Pause and Ctrl+P hold, F11 toggles full
// screen and Esc leaves it, Ctrl+plus, Ctrl+minus and Ctrl+0 zoom, and in
// step mode Space, Enter and Right step. none: the key is the program's.
KitAction kit_action(KitKey key, bool ctrl, const Presentation& shown, const Gate& gate);

// The window's zoom after the action, 1 to max_zoom.
int zoom_after(KitAction action, int zoom);

// Does what the action means, the window's own part through set_zoom and
// set_full_screen; false for none (the key is the program's).
bool carry_out(KitAction action, const Presentation& shown, Gate& gate, const Canvas& canvas,
               const std::function<void(int zoom)>& set_zoom,
               const std::function<void(bool on)>& set_full_screen);

} // namespace bgi
