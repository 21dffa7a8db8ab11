// The overlay that lists every key, over the middle of the window.
#include <graphics.h>

#include "okno/paint.h"
#include "okno/parts.h"

namespace lekcja::okno {

void draw_help(const State&, const Theme& t, const Words& w)
{
    const Box box{110, 58, 850, 600};
    fill(box, t.panel);
    setcolor(t.text);
    rectangle(box.left, box.top, box.right - 1, box.bottom - 1);
    rectangle(box.left + 1, box.top + 1, box.right - 2, box.bottom - 2);
    text(box.left + 20, box.top + 10, w.help_title, t.text, t.panel);
    int y = box.top + 10 + line_height + 8;
    // The entries go in pairs, key then meaning, up to a null key or 20 pairs. Rows are 21 pixels
    // apart from y = 95, so even 20 of them end at 515, inside the box's 600.
    for (int i = 0; i + 1 < 40 && w.help[i]; i += 2) {
        text(box.left + 20, y, w.help[i], t.text, t.panel);
        text(box.left + 230, y, fitted(w.help[i + 1], box.right - box.left - 250), t.text, t.panel);
        y += line_height + 2;
    }
}

} // namespace lekcja::okno
