/*
 * Handles the pixels that a plain solid run cannot. Lines and dots pass through put, which clips
 * and either stores the colour or marks an index; finish_all must follow the last of them, since
 * marked pixels change only there.
 */
#include "draw/pen.h"

#include <algorithm>
#include <bit>

#include "draw/line_walk.h"

namespace bgi {

Rect Stroke::reach() const
{
    const int r = pen_.thickness > 1 ? 1 : 0;
    // Widened by 1, an empty {0, 0, 0, 0} would become a real {-1, -1, 1, 1}.
    if (clip_.empty())
        return {};
    return {clip_.left - r, clip_.top - r, clip_.right + r, clip_.bottom + r};
}

void Stroke::styled_line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    const bool steep = (y2 > y1 ? y2 - y1 : y1 - y2) > (x2 > x1 ? x2 - x1 : x1 - x2);
    const int side = pen_.thickness > 1 ? 1 : 0;
    for (int d = -side; d <= side; ++d) {
        const std::int64_t dx = steep ? d : 0, dy = steep ? 0 : d;
        walk_line(x1 + dx, y1 + dy, x2 + dx, y2 + dy, clip_, [&](int x, int y, std::int64_t step) {
            // Steps 0 and 16 both test bit 15; counted from the unclipped end, the pattern stays
            // put under clipping.
            if (pen_.pattern & (0x8000u >> (step & 15)))
                put(x, y);
        });
    }
}

void Stroke::dot(std::int64_t x, std::int64_t y)
{
    put(x, y);
    if (pen_.thickness > 1) {
        put(x - 1, y);
        put(x + 1, y);
        put(x, y - 1);
        put(x, y + 1);
    }
}

void Stroke::to_bits()
{
    xor_bits_.assign((image_.pixels().size() + 63) / 64, 0);
    for (const std::uint32_t i : xor_at_)
        xor_bits_[i / 64] |= std::uint64_t{1} << (i % 64);
    // Left filled, the list would make finish_all flip these pixels back.
    xor_at_ = {};
}

Rect Stroke::finish_all()
{
    if (!xor_bits_.empty()) {
        std::uint8_t* p = image_.row(0);
        for (std::size_t w = 0; w < xor_bits_.size(); ++w)
            for (std::uint64_t bits = xor_bits_[w]; bits; bits &= bits - 1)
                p[w * 64 + static_cast<std::size_t>(std::countr_zero(bits))] ^= pen_.colour;
        xor_bits_ = {};
    }
    if (!xor_at_.empty()) {
        // An index listed twice would XOR twice and cancel out, so duplicates are brought together
        // and dropped.
        std::sort(xor_at_.begin(), xor_at_.end());
        xor_at_.erase(std::unique(xor_at_.begin(), xor_at_.end()), xor_at_.end());
        std::uint8_t* p = image_.row(0);
        for (std::uint32_t i : xor_at_)
            p[i] ^= pen_.colour;
        xor_at_.clear();
    }
    Rect r;
    if (min_x_ <= max_x_)
        r = {min_x_, min_y_, max_x_ + 1, max_y_ + 1};
    // Minimum above maximum means nothing changed yet.
    min_x_ = min_y_ = INT_MAX;
    max_x_ = max_y_ = INT_MIN;
    return r;
}

} // namespace bgi
