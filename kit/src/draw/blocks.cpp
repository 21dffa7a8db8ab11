#include "draw/blocks.h"

#include <algorithm>
#include <cstring>

namespace bgi {

std::size_t block_size(std::int64_t w, std::int64_t h)
{
    // Bounding each side first keeps the product below at most 2^62, so it can't overflow 64 bits.
    if (w < 1 || h < 1 || w > std::int64_t{block_limit} || h > std::int64_t{block_limit})
        return 0;
    const auto pixels = static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h);
    // The header counts towards the limit: 46340 x 46340 gives 2147395608 bytes, while 46341 x
    // 46341 is refused with 0.
    return pixels > block_limit - block_header ? 0 : static_cast<std::size_t>(pixels) + block_header;
}

void get_block(const Image& image, Rect r, void* out)
{
    auto* bytes = static_cast<std::uint8_t*>(out);
    const std::int32_t size[2] = {r.width(), r.height()};
    std::memcpy(bytes, size, block_header);
    std::uint8_t* px = bytes + block_header;
    const Rect inside = r.intersect(image.bounds());
    for (int y = r.top; y < r.bottom; ++y, px += r.width()) {
        // Clearing the whole row first leaves zeros wherever the copy below doesn't reach: with
        // r.left at -2, the first two bytes stay 0.
        std::memset(px, 0, static_cast<std::size_t>(r.width()));
        if (y >= inside.top && y < inside.bottom)
            std::memcpy(px + (inside.left - r.left), image.row(y) + inside.left,
                        static_cast<std::size_t>(inside.width()));
    }
}

namespace {

// Sixteen pixels, which the compiler keeps in one vector register.
__extension__ typedef std::uint8_t Pixels16 __attribute__((vector_size(16)));

// n pixels of a row, each to = op(to, from): sixteen at a time, and the
// rest too where op gives the same when applied twice (all but XOR), as
// the last sixteen overlapping those before rather than byte by byte.
template <class Op>
void put_pixels(std::uint8_t* to, const std::uint8_t* from, int n, bool twice_the_same, Op op)
{
    const auto sixteen = [&](int at) {
        Pixels16 t, f;
        std::memcpy(&t, to + at, sizeof t);
        std::memcpy(&f, from + at, sizeof f);
        t = op(t, f);
        std::memcpy(to + at, &t, sizeof t);
    };
    int i = 0;
    for (; i + 16 <= n; i += 16)
        sixteen(i);
    if (i < n && i > 0 && twice_the_same) {
        sixteen(n - 16);
        return;
    }
    for (; i < n; ++i)
        to[i] = static_cast<std::uint8_t>(op(to[i], from[i]));
}

#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__)
#define BGI_BLOCKS_AVX2 1
// The same for whole blocks on a processor with AVX2: thirty-two pixels
// at a time, which halves the work of the copies a program's sprites make.
// The operation on one pixel, and on thirty-two at once (written out
// again there: a call would pass vectors wider than the baseline's).
template <PutOp Op>
unsigned apply(unsigned t, unsigned f)
{
    if constexpr (Op == PutOp::copy)
        return f & 15;
    else if constexpr (Op == PutOp::xor_)
        return (t ^ f) & 15;
    else if constexpr (Op == PutOp::or_)
        return (t | f) & 15;
    else if constexpr (Op == PutOp::and_)
        return t & f & 15;
    else
        return ~f & 15;
}

template <PutOp Op>
[[gnu::target("avx2")]] void put_32(std::uint8_t* to, const std::uint8_t* from)
{
    __extension__ typedef std::uint8_t Pixels32 __attribute__((vector_size(32)));
    Pixels32 t, f;
    std::memcpy(&t, to, sizeof t);
    std::memcpy(&f, from, sizeof f);
    if constexpr (Op == PutOp::copy)
        t = f & 15;
    else if constexpr (Op == PutOp::xor_)
        t = (t ^ f) & 15;
    else if constexpr (Op == PutOp::or_)
        t = (t | f) & 15;
    else if constexpr (Op == PutOp::and_)
        t = t & f & 15;
    else
        t = ~f & 15;
    std::memcpy(to, &t, sizeof t);
}

template <PutOp Op>
[[gnu::target("avx2")]] void put_rows_avx2(std::uint8_t* to, std::ptrdiff_t stride, const std::uint8_t* from,
                                           std::ptrdiff_t from_stride, int n, int rows)
{
    for (int r = 0; r < rows; ++r, to += stride, from += from_stride) {
        int i = 0;
        for (; i + 32 <= n; i += 32)
            put_32<Op>(to + i, from + i);
        if (i < n && i > 0 && Op != PutOp::xor_) {
            put_32<Op>(to + n - 32, from + n - 32);
            continue;
        }
        for (; i < n; ++i)
            to[i] = static_cast<std::uint8_t>(apply<Op>(to[i], from[i]));
    }
}

bool has_avx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// Writes one row of a block by the operation, with more than the 16
// colours in use; fit makes each result a colour number in use.
template <class Fit>
void put_row(std::uint8_t* to, const std::uint8_t* from, int n, PutOp op, Fit fit)
{
    // The operation is chosen once per row, outside the pixel loops.
    switch (op) {
    case PutOp::copy:
        for (int i = 0; i < n; ++i)
            to[i] = fit(from[i]);
        break;
    case PutOp::xor_:
        for (int i = 0; i < n; ++i)
            to[i] = fit(to[i] ^ from[i]);
        break;
    case PutOp::or_:
        for (int i = 0; i < n; ++i)
            to[i] = fit(to[i] | from[i]);
        break;
    case PutOp::and_:
        for (int i = 0; i < n; ++i)
            to[i] = fit(to[i] & from[i]);
        break;
    case PutOp::not_:
        for (int i = 0; i < n; ++i)
            to[i] = fit(static_cast<std::uint8_t>(~from[i]));
        break;
    }
}

} // namespace

Rect put_block(Image& image, Rect clip, std::int64_t x, std::int64_t y, const void* block, PutOp op, int used)
{
    const auto* bytes = static_cast<const std::uint8_t*>(block);
    std::int32_t size[2];
    std::memcpy(size, bytes, block_header);
    const std::int64_t w = size[0], h = size[1];
    if (w < 1 || h < 1)
        return {};
    clip = clip.intersect(image.bounds());
    const std::int64_t left = std::max<std::int64_t>(x, clip.left);
    const std::int64_t top = std::max<std::int64_t>(y, clip.top);
    const std::int64_t right = std::min<std::int64_t>(x + w, clip.right);
    const std::int64_t bottom = std::min<std::int64_t>(y + h, clip.bottom);
    if (left >= right || top >= bottom)
        return {};
    const Rect r{int(left), int(top), int(right), int(bottom)};
    const std::uint8_t* px = bytes + block_header;
    // A number past those in use keeps its low four bits: a block's bytes
    // may hold anything the program put there. With the 16 colours alone,
    // the common case, sixteen pixels at a time.
    if (used > 16) {
        for (int row = r.top; row < r.bottom; ++row)
            put_row(image.row(row) + r.left, px + (row - y) * w + (r.left - x), r.width(), op, [used](unsigned v) {
                v &= 0xFF;
                return static_cast<std::uint8_t>(static_cast<int>(v) < used ? v : v & 15);
            });
        return r;
    }
#ifdef BGI_BLOCKS_AVX2
    if (has_avx2()) {
        std::uint8_t* to = image.row(r.top) + r.left;
        const std::uint8_t* from = px + (r.top - y) * w + (r.left - x);
        const int n = r.width(), rows = r.height();
        switch (op) {
        case PutOp::copy: put_rows_avx2<PutOp::copy>(to, image.width(), from, w, n, rows); break;
        case PutOp::xor_: put_rows_avx2<PutOp::xor_>(to, image.width(), from, w, n, rows); break;
        case PutOp::or_: put_rows_avx2<PutOp::or_>(to, image.width(), from, w, n, rows); break;
        case PutOp::and_: put_rows_avx2<PutOp::and_>(to, image.width(), from, w, n, rows); break;
        case PutOp::not_: put_rows_avx2<PutOp::not_>(to, image.width(), from, w, n, rows); break;
        }
        return r;
    }
#endif
    for (int row = r.top; row < r.bottom; ++row) {
        const std::uint8_t* from = px + (row - y) * w + (r.left - x);
        std::uint8_t* to = image.row(row) + r.left;
        const int n = r.width();
        switch (op) {
        case PutOp::copy:
            put_pixels(to, from, n, true, [](auto, auto f) { return f & 15; });
            break;
        case PutOp::xor_:
            put_pixels(to, from, n, false, [](auto t, auto f) { return (t ^ f) & 15; });
            break;
        case PutOp::or_:
            put_pixels(to, from, n, true, [](auto t, auto f) { return (t | f) & 15; });
            break;
        case PutOp::and_:
            put_pixels(to, from, n, true, [](auto t, auto f) { return t & f & 15; });
            break;
        case PutOp::not_:
            put_pixels(to, from, n, true, [](auto, auto f) { return ~f & 15; });
            break;
        }
    }
    return r;
}

} // namespace bgi
