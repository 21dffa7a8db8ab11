// What the keys and clicks do to the State: the teacher steps, jumps,
// plays and quizzes; the class types into the form. Nothing here draws,
// writes a file or reads the clock: what must be done outside the State
// comes back as an Effect for the window's loop.
#pragma once

#include <string>

#include "okno/state.h"

namespace lekcja::okno {

// A key as getch gives it: a character, or (extended) the scan code that
// follows a 0.
struct Key {
    int code = 0;
    bool extended = false;
};

namespace keys {
constexpr int enter = 13, escape = 27, backspace = 8, tab = 9;
// Scan codes, extended.
constexpr int up = 72, down = 80, left = 75, right = 77, home = 71, end = 79, page_up = 73, page_down = 81,
              del = 83, f1 = 59, back_tab = 15; // back_tab: Shift+Tab
} // namespace keys

enum class Effect { none, quit, write_csv, ask_slides_folder, write_slides };

Effect press(State& s, Key key);
// A press of the left button at (x, y) of the picture.
Effect click(State& s, int x, int y);
// The player's next step; it stops at the last.
void play_on(State& s);

// The form's fields set from the preset (0 .. presets().size() - 1).
void choose_preset(State& s, int preset);
// The form run: the lesson replaced and shown at step 0, or the refusal
// kept in place with the cursor at it; true when it ran.
bool run_form(State& s);
// S's question, with the folder proposed.
void ask_slides_folder(State& s, const std::string& proposed);

} // namespace lekcja::okno
