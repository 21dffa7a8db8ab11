// What the drawing calls and the window's thread share: the picture and
// the part of it that changed since it was last shown, under one lock.
#pragma once

#include <cstdint>
#include <mutex>

#include "image.h"

namespace bgi {

struct Canvas {
    Canvas(int width, int height) : image(width, height) {}

    std::mutex lock;
    Image image;          // guarded by lock
    Rect dirty;           // guarded by lock; changed and not yet taken for showing
    std::uint64_t version = 0; // guarded by lock; counts the changes marked

    // Under lock: records a change. True when the picture was clean before,
    // which is the one moment the window's thread needs waking.
    bool mark(const Rect& r)
    {
        if (r.empty())
            return false;
        const bool was_clean = dirty.empty();
        dirty.unite(r);
        ++version;
        return was_clean;
    }
};

} // namespace bgi
