#include "keys.h"

#include <array>

namespace bgi {

namespace {

struct Bytes {
    int first, second; // second < 0: a single byte
};

constexpr std::array<Bytes, 8> table{{
    {13, -1}, // enter
    {27, -1}, // escape
    {8, -1},  // backspace
    {9, -1},  // tab
    {0, 72},  // up
    {0, 80},  // down
    {0, 75},  // left
    {0, 77},  // right
}};

} // namespace

void push_key(KeyQueue& queue, Key key)
{
    const Bytes b = table[static_cast<std::size_t>(key)];
    if (b.second < 0)
        queue.push(b.first);
    else
        queue.push_pair(b.first, b.second);
}

} // namespace bgi
