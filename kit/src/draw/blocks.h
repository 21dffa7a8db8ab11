// Blocks of pixels as getimage stores them in the program's memory: the
// width and the height as two 32-bit ints, then the colour numbers row by
// row, a byte each.
// Not for: locking; the caller holds the canvas lock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "draw/image.h"

namespace bgi {

constexpr std::size_t block_header = 8;
// The largest block: bytes beyond it are refused rather than allocated.
constexpr std::size_t block_limit = std::size_t{1} << 31;

// Bytes for a block of w x h pixels (both >= 1), or 0 when over the limit.
std::size_t block_size(std::int64_t w, std::int64_t h);

// Copies the half-open rectangle r into out; pixels outside the image come
// as 0. r's size must have a nonzero block_size.
void get_block(const Image& image, Rect r, void* out);

enum class PutOp { copy, xor_, or_, and_, not_ };

// Puts the block with its top-left corner at (x, y), clipped.
// used: the colour numbers in use (16, or more with COLOR's colours).
Rect put_block(Image& image, Rect clip, std::int64_t x, std::int64_t y, const void* block, PutOp op, int used = 16);

} // namespace bgi
