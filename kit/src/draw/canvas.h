// What the drawing calls and the kit's other threads share: the pictures
// (one page, or two for drawing one while the other is on view) and, for
// each view of the visual page (the window, the recording), the part that
// changed since that view last took it, all under one lock that only the
// Canvas holds, each time for one drawing call or one band of rows. The
// drawing calls (draw, read and the pages) are the lock's owner, and must
// all come from one thread; the rest may come from any.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "draw/owner_mutex.h"
#include "draw/image.h"
#include "draw/palette.h"

namespace bgi {

enum class View { screen, recording };

constexpr unsigned bit(View v)
{
    return 1u << static_cast<unsigned>(v);
}

class Canvas {
public:
    Canvas(int width, int height, int pages = 1) : pages_(static_cast<std::size_t>(pages), Image(width, height)) {}

    int width() const { return pages_[0].width(); }
    int height() const { return pages_[0].height(); }
    int pages() const { return static_cast<int>(pages_.size()); }

    // Runs d(image), which returns the rectangle it changed, on the active
    // page under the lock. Returns, as bits (1 << View), the views that were
    // clean before: the ones whose thread needs waking. A change to the
    // hidden page wakes nobody.
    template <class Draw>
    unsigned draw(Draw&& d)
    {
        std::lock_guard g(owner_);
        const Rect r = d(pages_[active_]);
        return active_ == visual_ ? mark(r) : 0;
    }

    // Runs r(image) on the active page under the lock, and returns what it returns.
    template <class Read>
    auto read(Read&& r) const
    {
        std::lock_guard g(owner_);
        return r(static_cast<const Image&>(pages_[active_]));
    }

    std::uint8_t pixel_or(int x, int y, std::uint8_t outside) const
    {
        return read([&](const Image& im) { return im.contains(x, y) ? im.at(x, y) : outside; });
    }

    // The picture on view.
    Image snapshot() const
    {
        std::lock_guard g(lock_);
        return pages_[visual_];
    }

    // The page that drawing goes to, and the one on view; a page number
    // out of range is ignored. Showing another page marks all of it changed.
    void set_active(int page)
    {
        std::lock_guard g(owner_);
        if (page >= 0 && page < pages())
            active_ = static_cast<std::size_t>(page);
    }
    unsigned set_visual(int page)
    {
        std::lock_guard g(owner_);
        if (page < 0 || page >= pages() || static_cast<std::size_t>(page) == visual_)
            return 0;
        visual_ = static_cast<std::size_t>(page);
        return mark(pages_[visual_].bounds());
    }
    int active() const
    {
        std::lock_guard g(owner_);
        return static_cast<int>(active_);
    }
    int visual() const
    {
        std::lock_guard g(owner_);
        return static_cast<int>(visual_);
    }

    // What the colour numbers show, for a view or a file.
    Colours colours() const
    {
        std::lock_guard g(lock_);
        return colours_;
    }
    Rgb colour(std::uint8_t index) const
    {
        std::lock_guard g(owner_);
        return colours_.rgb[index];
    }

    int colours_used() const
    {
        std::lock_guard g(owner_);
        return colours_.used;
    }

    // Shows colour number index (a BGI colour, 0 to 15) as rgb from now on,
    // everywhere it is already drawn too: the whole picture is marked.
    unsigned set_colour(int index, Rgb rgb)
    {
        std::lock_guard g(owner_);
        if (index < 0 || index >= 16 || colours_.rgb[static_cast<std::size_t>(index)] == rgb)
            return 0;
        colours_.rgb[static_cast<std::size_t>(index)] = rgb;
        return mark(pages_[visual_].bounds());
    }

    // The colour number for an RGB colour of the program's own: the one
    // given it before, a new one while there are fewer than 256, and the
    // nearest one after that. The 16 BGI colours are left to setpalette.
    std::uint8_t colour_for(Rgb rgb)
    {
        std::lock_guard g(owner_);
        for (int i = 16; i < colours_.used; ++i)
            if (colours_.rgb[static_cast<std::size_t>(i)] == rgb)
                return static_cast<std::uint8_t>(i);
        if (colours_.used < 256) {
            colours_.rgb[static_cast<std::size_t>(colours_.used)] = rgb;
            return static_cast<std::uint8_t>(colours_.used++);
        }
        return colours_.nearest(rgb, 256);
    }

    // The count of changes marked so far.
    std::uint64_t version() const
    {
        std::lock_guard g(lock_);
        return version_;
    }

    // Pixels copied out in one hold of the lock, in whole rows (one at
    // least): a drawing call never waits for more than one band, a few
    // microseconds, while the other side takes the lock, each time with a
    // barrier on every thread of the process, a few times a frame.
    static constexpr int band_pixels = 64 * 1024;

    // Copies r of the page on view into `into`, locking once per band of
    // rows. A page flip between bands is marked, so its rows come again.
    void copy_out(Image& into, Rect r) const
    {
        const int rows = std::max(1, band_pixels / std::max(1, r.width()));
        for (int top = r.top; top < r.bottom; top += rows) {
            std::lock_guard g(lock_);
            into.copy_from(pages_[visual_], {r.left, top, r.right, std::min(top + rows, r.bottom)});
        }
    }

    struct Taken {
        Rect rect;             // what changed, now copied
        std::uint64_t version; // the changes it holds
        Colours colours;       // what its colour numbers show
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
            t.rect = all ? pages_[visual_].bounds() : d;
            d = {};
            t.version = version_;
            t.colours = colours_;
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
            Rect& d = dirty_[v];
            // Most calls change what is already marked: nothing to store.
            if (r.left >= d.left && r.top >= d.top && r.right <= d.right && r.bottom <= d.bottom)
                continue;
            if (d.empty())
                woken |= 1u << v;
            d.unite(r);
        }
        ++version_;
        return woken;
    }

    mutable OwnerMutex lock_;
    mutable OwnerSide owner_{lock_};
    std::vector<Image> pages_;    // guarded by lock_
    std::size_t active_ = 0;      // guarded by lock_
    std::size_t visual_ = 0;      // guarded by lock_
    std::array<Rect, 2> dirty_{}; // guarded by lock_; by View
    Colours colours_ = Colours::classic(); // guarded by lock_
    std::uint64_t version_ = 0;   // guarded by lock_
};

} // namespace bgi
