// What the drawing calls and the kit's other threads share: the picture and,
// for each view of it (the window, the recording), the part that changed
// since that view last took it, all under one lock.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>

#include "brief_mutex.h"
#include "image.h"

namespace bgi {

enum class View { screen, recording };

struct Canvas {
    Canvas(int width, int height) : image(width, height) {}

    BriefMutex lock;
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

    // Rows copied out in one hold of the lock: a drawing call never waits
    // for more than one band.
    static constexpr int band_rows = 16;

    // Under lock: what changed for the view since it last took, and clean again.
    Rect take(View v)
    {
        const Rect r = dirty[static_cast<std::size_t>(v)];
        dirty[static_cast<std::size_t>(v)] = {};
        return r;
    }

    // Copies r of the picture into `into`, locking once per band of rows.
    // Not under lock.
    void copy_out(Image& into, Rect r)
    {
        for (int top = r.top; top < r.bottom; top += band_rows) {
            std::lock_guard g(lock);
            into.copy_from(image, {r.left, top, r.right, std::min(top + band_rows, r.bottom)});
        }
    }

    struct Taken {
        Rect rect;             // what changed, now copied
        std::uint64_t version; // the changes it holds
    };

    // Takes what changed for the view (everything, with all) and copies it
    // into `into`. A change drawn meanwhile is marked again, so it is never
    // lost, at worst copied twice. Not under lock.
    Taken take_copy(View v, Image& into, bool all = false)
    {
        Taken t;
        {
            std::lock_guard g(lock);
            t.rect = take(v);
            if (all)
                t.rect = image.bounds();
            t.version = version;
        }
        copy_out(into, t.rect);
        return t;
    }
};

constexpr unsigned bit(View v)
{
    return 1u << static_cast<unsigned>(v);
}

} // namespace bgi
