#include "keys.h"

#include <array>

namespace bgi {

namespace {

struct Bytes {
    int first, second; // second < 0: a single byte
};

constexpr std::array<Bytes, 26> table{{
    {13, -1}, // enter
    {27, -1}, // escape
    {8, -1},  // backspace
    {9, -1},  // tab
    {0, 72},  // up
    {0, 80},  // down
    {0, 75},  // left
    {0, 77},  // right
    {0, 71},  // home
    {0, 79},  // end
    {0, 73},  // page up
    {0, 81},  // page down
    {0, 82},  // insert
    {0, 83},  // delete
    {0, 59},  {0, 60}, {0, 61}, {0, 62}, {0, 63}, {0, 64}, {0, 65}, {0, 66}, {0, 67}, {0, 68}, // F1..F10
    {0, 133}, // F11
    {0, 134}, // F12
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
