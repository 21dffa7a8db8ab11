// Where a window goes so that another stays in view: the kit's window
// beside the console window it was started from, on the console's monitor.
#pragma once

#include <algorithm>

#include "draw/rect.h"

namespace bgi {

// The place for `window` (its size counts, and the place asked for) that
// leaves `console` in view, inside `work` (the usable part of the console's
// monitor). The place asked for when it covers none of the console and
// lies on the console's monitor; else
// right of the console, left of it, below or above it, level with its top
// (or left) side, the first that fits whole; where none does, the one of
// them, brought inside `work`, that covers the least of the console.
inline Rect beside(const Rect& window, const Rect& console, const Rect& work)
{
    if (window.intersect(console).empty() && window.intersect(work) == window)
        return window;
    const int w = window.right - window.left, h = window.bottom - window.top;
    const auto at = [&](int x, int y) {
        // Inside work as far as the window fits; its top left corner first.
        x = std::max(std::min(x, work.right - w), work.left);
        y = std::max(std::min(y, work.bottom - h), work.top);
        return Rect{x, y, x + w, y + h};
    };
    const Rect sides[] = {at(console.right, console.top), at(console.left - w, console.top),
                          at(console.left, console.bottom), at(console.left, console.top - h)};
    const auto covered = [&](const Rect& r) {
        const Rect o = r.intersect(console);
        return static_cast<long long>(o.width()) * o.height();
    };
    const Rect* best = &sides[0];
    for (const Rect& r : sides)
        if (covered(r) < covered(*best))
            best = &r;
    return *best;
}

} // namespace bgi
