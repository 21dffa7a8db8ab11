/*
 * Pictures enter at the back of one locked deque and leave at the front; look-ups scan it and hand
 * out copies, which outlive the dropping of the original.
 */
#include "window/kept_pictures.h"

namespace bgi {

void KeptPictures::keep(int pause, Image picture)
{
    // Read before picture is moved from.
    const std::size_t bytes = picture.pixels().size();
    std::lock_guard g(lock_);
    kept_.push_back({pause, std::move(picture)});
    // Counts every kept picture at the new one's size: at 240000 bytes each, the 140th pushes out
    // the oldest.
    while (kept_.size() > 2 && kept_.size() * bytes > max_bytes)
        kept_.pop_front();
}

std::optional<Image> KeptPictures::picture(int pause) const
{
    std::lock_guard g(lock_);
    for (const Kept& k : kept_)
        if (k.pause == pause)
            return k.picture;
    return std::nullopt;
}

int KeptPictures::newest() const
{
    std::lock_guard g(lock_);
    return kept_.empty() ? 0 : kept_.back().pause;
}

int KeptPictures::oldest() const
{
    std::lock_guard g(lock_);
    return kept_.empty() ? 0 : kept_.front().pause;
}

int KeptPictures::before(int pause) const
{
    std::lock_guard g(lock_);
    int found = 0;
    // Relies on pause numbers rising: with 3, 5 and 8 kept, before(8) ends on 5.
    for (const Kept& k : kept_)
        if (k.pause < pause)
            found = k.pause;
    return found;
}

int KeptPictures::after(int pause, int live) const
{
    std::lock_guard g(lock_);
    for (const Kept& k : kept_)
        if (k.pause > pause)
            return k.pause == live ? 0 : k.pause;
    return 0;
}

} // namespace bgi
