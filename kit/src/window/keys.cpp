#include "window/keys.h"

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

// The scan codes of the letter keys of a PC keyboard, a to z.
constexpr std::array<int, 26> letter_scan_codes{30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

} // namespace

bool push_letter_with(KeyQueue& queue, char letter, bool ctrl, bool alt)
{
    const char lower = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    if (lower < 'a' || lower > 'z' || ctrl == alt)
        return false;
    const int index = lower - 'a';
    if (ctrl)
        queue.push(index + 1);
    else
        queue.push_pair(0, letter_scan_codes[static_cast<std::size_t>(index)]);
    return true;
}

void push_key(KeyQueue& queue, Key key)
{
    if (!queued_as_key(key))
        return;
    const Bytes b = table[static_cast<std::size_t>(key)];
    if (b.second < 0)
        queue.push(b.first);
    else
        queue.push_pair(b.first, b.second);
}

} // namespace bgi
