// The classic bytes of the keys that are not characters, alone and with
// Shift, Ctrl or Alt, as the PC's keyboard BIOS numbers them.
#include "window/keys.h"

#include <array>

namespace bgi {

namespace {

struct Bytes {
    int first, second; // second < 0: a single byte
};

// A key's bytes alone and with each of the three.
struct Codes {
    Bytes plain, shift, ctrl, alt;
};

constexpr Bytes one(int b) { return {b, -1}; }
constexpr Bytes ext(int code) { return {0, code}; }
// A control character, the same with any of them.
constexpr Codes control(int b) { return {one(b), one(b), one(b), one(b)}; }
// A cursor key: with Shift as alone, as the grey keys of a PC give it.
constexpr Codes cursor(int plain, int ctrl, int alt) { return {ext(plain), ext(plain), ext(ctrl), ext(alt)}; }
constexpr Codes function(int plain, int shift, int ctrl, int alt)
{
    return {ext(plain), ext(shift), ext(ctrl), ext(alt)};
}
// F1 to F10 run in four blocks of ten: alone from 59, with Shift from 84,
// with Ctrl from 94, with Alt from 104.
constexpr Codes f(int n) { return function(58 + n, 83 + n, 93 + n, 103 + n); }

constexpr std::array<Codes, 26> table{{
    control(13), // enter
    control(27), // escape
    control(8),  // backspace
    {one(9), ext(15), one(9), one(9)}, // tab: Shift+Tab is the back tab
    cursor(72, 141, 152), // up
    cursor(80, 145, 160), // down
    cursor(75, 115, 155), // left
    cursor(77, 116, 157), // right
    cursor(71, 119, 151), // home
    cursor(79, 117, 159), // end
    cursor(73, 132, 153), // page up
    cursor(81, 118, 161), // page down
    cursor(82, 146, 162), // insert
    cursor(83, 147, 163), // delete
    f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8), f(9), f(10),
    function(133, 135, 137, 139), // F11
    function(134, 136, 138, 140), // F12
}};

// The scan codes of the letter keys of a PC keyboard, a to z.
constexpr std::array<int, 26> letter_scan_codes{30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

void push(KeyQueue& queue, Bytes b)
{
    if (b.second < 0)
        queue.push(b.first);
    else
        queue.push_pair(b.first, b.second);
}

// A digit-row key with Ctrl or Alt; false when it has neither.
bool push_digit_with(KeyQueue& queue, char digit, bool ctrl, bool alt)
{
    if (alt) {
        // The row from 1 to 0, as 120 to 129.
        push(queue, ext(digit == '0' ? 129 : 120 + (digit - '1')));
        return true;
    }
    if (!ctrl)
        return false;
    if (digit == '2')
        push(queue, ext(3)); // Ctrl+@, the NUL character
    else if (digit == '6')
        push(queue, one(30)); // Ctrl+^
    return true;
}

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
    if (queued_as_key(key))
        push(queue, table[static_cast<std::size_t>(key)].plain);
}

bool push_stroke(KeyQueue& queue, const KeyStroke& stroke)
{
    if (stroke.letter >= '0' && stroke.letter <= '9')
        return push_digit_with(queue, stroke.letter, stroke.ctrl, stroke.alt);
    if (stroke.letter && push_letter_with(queue, stroke.letter, stroke.ctrl, stroke.alt))
        return true;
    if (!stroke.key || !queued_as_key(*stroke.key))
        return false;
    const Codes& c = table[static_cast<std::size_t>(*stroke.key)];
    push(queue, stroke.alt ? c.alt : stroke.ctrl ? c.ctrl : stroke.shift ? c.shift : c.plain);
    return true;
}

} // namespace bgi
