// What the drawing calls and the kit's other threads share: the picture and,
// for each view of it (the window, the recording), the part that changed
// since that view last took it, all under one lock.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>

#include "image.h"

namespace bgi {

enum class View { screen, recording };

struct Canvas {
    Canvas(int width, int height) : image(width, height) {}

    std::mutex lock;
    Image image;                 // guarded by lock
    std::array<Rect, 2> dirty{}; // guarded by lock; by View
    std::uint64_t version = 0;   // guarded by lock; counts the changes marked

    // Under lock: records a change for every view. Returns, as bits
    // (1 << View), the views that were clean: the ones whose thread needs waking.
    unsigned mark(const Rect& r)
    {
        if (r.empty())
            return 0;
        unsigned woken = 0;
        for (std::size_t v = 0; v < dirty.size(); ++v) {
            if (dirty[v].empty())
                woken |= 1u << v;
            dirty[v].unite(r);
        }
        ++version;
        return woken;
    }

    // Under lock: what changed for the view since it last took, and clean again.
    Rect take(View v)
    {
        const Rect r = dirty[static_cast<std::size_t>(v)];
        dirty[static_cast<std::size_t>(v)] = {};
        return r;
    }
};

constexpr unsigned bit(View v)
{
    return 1u << static_cast<unsigned>(v);
}

} // namespace bgi
