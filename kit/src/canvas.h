// What the drawing calls and the kit's other threads share: the picture and,
// for each view of it (the window, the recording), the part that changed
// since that view last took it, all under one lock that only the Canvas
// holds, each time for one drawing call or one band of rows.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>

#include "brief_mutex.h"
#include "image.h"

namespace bgi {

enum class View { screen, recording };

constexpr unsigned bit(View v)
{
    return 1u << static_cast<unsigned>(v);
}

class Canvas {
public:
    Canvas(int width, int height) : image_(width, height) {}

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

    // Runs d(image), which returns the rectangle it changed, under the lock.
    // Returns, as bits (1 << View), the views that were clean before: the
    // ones whose thread needs waking.
    template <class Draw>
    unsigned draw(Draw&& d)
    {
        std::lock_guard g(lock_);
        return mark(d(image_));
    }

    // Runs r(image) under the lock for reading, and returns what it returns.
    template <class Read>
    auto read(Read&& r) const
    {
        std::lock_guard g(lock_);
        return r(static_cast<const Image&>(image_));
    }

    std::uint8_t pixel_or(int x, int y, std::uint8_t outside) const
    {
        return read([&](const Image& im) { return im.contains(x, y) ? im.at(x, y) : outside; });
    }

    Image snapshot() const
    {
        return read([](const Image& im) { return im; });
    }

    // The count of changes marked so far.
    std::uint64_t version() const
    {
        std::lock_guard g(lock_);
        return version_;
    }

    // Rows copied out in one hold of the lock: a drawing call never waits
    // for more than one band.
    static constexpr int band_rows = 16;

    // Copies r of the picture into `into`, locking once per band of rows.
    void copy_out(Image& into, Rect r) const
    {
        for (int top = r.top; top < r.bottom; top += band_rows) {
            std::lock_guard g(lock_);
            into.copy_from(image_, {r.left, top, r.right, std::min(top + band_rows, r.bottom)});
        }
    }

    struct Taken {
        Rect rect;             // what changed, now copied
        std::uint64_t version; // the changes it holds
    };

    // Takes what changed for the view (everything, with all) and copies it
    // into `into`. A change drawn meanwhile is marked again, so it is never
    // lost, at worst copied twice.
    Taken take_copy(View v, Image& into, bool all = false)
    {
        Taken t;
        {
            std::lock_guard g(lock_);
            auto& d = dirty_[static_cast<std::size_t>(v)];
            t.rect = all ? image_.bounds() : d;
            d = {};
            t.version = version_;
        }
        copy_out(into, t.rect);
        return t;
    }

private:
    unsigned mark(const Rect& r)
    {
        if (r.empty())
            return 0;
        unsigned woken = 0;
        for (std::size_t v = 0; v < dirty_.size(); ++v) {
            if (dirty_[v].empty())
                woken |= 1u << v;
            dirty_[v].unite(r);
        }
        ++version_;
        return woken;
    }

    mutable BriefMutex lock_;
    Image image_;                 // guarded by lock_
    std::array<Rect, 2> dirty_{}; // guarded by lock_; by View
    std::uint64_t version_ = 0;   // guarded by lock_
};

} // namespace bgi
