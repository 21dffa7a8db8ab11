// The keys a window backend names for the kit: those that reach a program's
// key queue other than as their character (and the bytes getch gives for
// each, alone and with Shift, Ctrl or Alt), and those the kit may keep for
// itself. Every backend maps its own key codes to these.
#pragma once

#include <optional>

#include "window/key_queue.h"

namespace bgi {

enum class Key {
    enter, escape, backspace, tab, up, down, left, right,
    home, end, page_up, page_down, insert, del,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    // The program has these as the characters they type, if any.
    pause, space, plus, minus, zero
};

// A key as it went down. A backend fills in what its platform tells.
struct KeyStroke {
    std::optional<Key> key; // a key the kit names, if it is one
    // 'a' to 'z' for a letter key, '0' to '9' for a key of the digit row
    // (not the keypad's), else 0
    char letter = 0;
    bool ctrl = false; // Ctrl, and not as part of AltGr
    bool alt = false;  // the left Alt (the right one types letters of its own on many layouts)
    bool shift = false;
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

// The stroke as classic getch gives it, Alt before Ctrl before Shift as
// the PC's keyboard BIOS takes them: a named key's bytes, with the extended
// code of its combination where the PC has one (Shift+F1 0, 84; Ctrl+Left
// 0, 115; Alt+Up 0, 152; Shift+Tab 0, 15; else as alone: Shift+Up 0, 72);
// a letter with Ctrl or Alt as push_letter_with; Alt with a digit 0 and
// the PC's code (Alt+1 0, 120 ... Alt+0 0, 129); Ctrl+2 0, 3 and Ctrl+6
// 30, and nothing for Ctrl with another digit, as on a PC. True when the
// stroke is taken so (its typed text is then not the program's); false,
// with nothing queued, for a key whose text is what the program gets.
bool push_stroke(KeyQueue& queue, const KeyStroke& stroke);

} // namespace bgi
