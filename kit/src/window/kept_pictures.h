// The pictures of the pauses a program in step mode has passed, for the
// teacher to step back to: a copy of the visible page each, the oldest
// dropped first while they hold more than max_bytes. The last two are always
// kept, so that there is a pause to step back to: pictures over max_bytes / 2
// (16 MB, more pixels than 4096 x 4096) hold twice their size, past
// max_bytes (512 MB at the largest, 16384 x 16384). The drawing thread
// keeps them; the window's thread looks. Any thread.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

#include "draw/image.h"

namespace bgi {

class KeptPictures {
public:
    static constexpr std::size_t max_bytes = 32u << 20; // 139 pictures of 600 x 400

    void keep(int pause, Image picture);

    // The picture of that pause, if still kept.
    std::optional<Image> picture(int pause) const;

    // Pause numbers, 0 for none: the newest kept, the oldest, the latest
    // kept before `pause`, and the first kept after it (0 when that is
    // `live`, the pause whose picture is on screen anyway).
    int newest() const;
    int oldest() const;
    int before(int pause) const;
    int after(int pause, int live) const;

private:
    struct Kept {
        int pause;
        Image picture;
    };
    mutable std::mutex lock_;
    std::deque<Kept> kept_; // guarded by lock_, oldest first
};

} // namespace bgi
