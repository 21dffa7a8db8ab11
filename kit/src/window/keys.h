// The keys a window backend names for the kit: those that reach a program's
// key queue other than as their character (and the bytes getch gives for
// each), and those the kit may keep for itself. Every backend maps its own
// key codes to these.
#pragma once

#include "window/key_queue.h"

namespace bgi {

enum class Key {
    enter, escape, backspace, tab, up, down, left, right,
    home, end, page_up, page_down, insert, del,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    // The program has these as the characters they type, if any.
    pause, space, plus, minus, zero
};

// Whether the key has bytes of its own for the queue (push_key's keys).
constexpr bool queued_as_key(Key key)
{
    return key <= Key::f12;
}

// Queues the key's bytes: a control character, or 0 and the classic scan
// code for the others. Both bytes or neither, when the queue is full.
// Nothing for a key that is not queued_as_key.
void push_key(KeyQueue& queue, Key key);

// A letter (a to z, either case) typed with Ctrl or Alt, as classic getch
// gives it: Ctrl+letter its control code (Ctrl+A 1 ... Ctrl+Z 26), Alt+letter
// 0 and the letter key's scan code (Alt+X 0, 45). False, and nothing queued,
// for anything else. The kit's own Ctrl keys never come here.
bool push_letter_with(KeyQueue& queue, char letter, bool ctrl, bool alt);

} // namespace bgi
