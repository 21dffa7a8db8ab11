// The window's loop: a key, a click or the player's next step in turn,
// and when there is none it sleeps in waitforinput until one comes or the
// player's step is due.
#include "okno/window.h"

#include <graphics.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "okno/control.h"
#include "okno/export.h"
#include "okno/layout.h"
#include "okno/view.h"

namespace lekcja::okno {

namespace {

using Clock = std::chrono::steady_clock;

// getch() gives 0 first for a key without a character, such as an arrow, and its code on the next
// call. The flag keeps that code apart from a character with the same number.
Key read_key()
{
    const int c = getch();
    if (c == 0)
        return {getch(), true};
    return {c, false};
}

// What the action wrote, on standard error too.
void tell(const State& s)
{
    const Words& w = words(s.language);
    std::string line;
    // Notes that report no export, none and answer_first, print nothing.
    switch (s.note.kind) {
    case Note::wrote: line = fill(w.wrote, {s.note.path}); break;
    case Note::wrote_slides: line = fill(w.wrote_slides, {std::to_string(s.note.count), s.note.path}); break;
    case Note::not_written: line = fill(w.not_written, {s.note.path, s.note.why}); break;
    default: return;
    }
    std::fprintf(stderr, "lekcja: %s\n", line.c_str());
}

} // namespace

int run_window(State s)
{
    if (initwindow(window_width, window_height, words(s.language).title, 0, 0, true, true) < 0)
        return 1;
    // Reads s.speed at each call, so a new speed counts from the next deadline set: 0.25 gives 250
    // ms.
    const auto period = [&s] { return std::chrono::milliseconds(static_cast<int>(play_seconds(s.speed) * 1000)); };
    Clock::time_point next_play = Clock::now();
    for (bool dirty = true;;) {
        if (dirty) {
            // Drawn on the hidden page and then swapped, so a half-drawn picture is never shown.
            draw(s);
            swapbuffers();
            dirty = false;
        }
        const bool was_playing = s.playing;
        Effect effect = Effect::none;
        // One event is handled in each pass, keys before clicks and both before the player's step.
        if (kbhit()) {
            effect = press(s, read_key());
        } else if (ismouseclick(WM_LBUTTONDOWN)) {
            int x = 0, y = 0;
            getmouseclick(WM_LBUTTONDOWN, &x, &y);
            effect = click(s, x, y);
        } else if (s.playing && Clock::now() >= next_play) {
            play_on(s);
            // Counted from now and not from the missed deadline, so a slow drawing does not lead
            // to a burst of steps.
            next_play = Clock::now() + period();
        } else {
            using std::chrono::milliseconds;
            // Rounded up, because a remainder of 0.4 ms cut to 0 would make the loop spin until
            // the step is due. A deadline that has just passed gives a negative count, which is
            // raised to 0, while -1 is kept for waiting without a limit.
            const auto due = std::chrono::ceil<milliseconds>(next_play - Clock::now()).count();
            waitforinput(s.playing ? static_cast<int>(std::max<decltype(due)>(due, 0)) : -1);
            continue;
        }
        // When playing has just begun next_play is still an old time, and without this the first
        // step would come at once.
        if (s.playing && !was_playing)
            next_play = Clock::now() + period();
        dirty = true;
        switch (effect) {
        case Effect::quit: closegraph(); return 0;
        case Effect::write_csv:
            s.note = write_csv(s, new_name("lekcja", ".csv"));
            tell(s);
            break;
        case Effect::ask_slides_folder: ask_slides_folder(s, new_name("lekcja", "")); break;
        case Effect::write_slides: {
            // The name is copied before reset() destroys it, and the prompt is closed before
            // write_slides is given the State.
            const std::string folder = s.slides_folder->text;
            s.slides_folder.reset();
            s.note = write_slides(s, folder, recording_zoom(std::getenv("BGI_RECORD_ZOOM"), std::getenv("BGI_ZOOM")));
            tell(s);
            break;
        }
        case Effect::none: break;
        }
    }
}

} // namespace lekcja::okno
