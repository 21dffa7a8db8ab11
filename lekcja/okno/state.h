// Everything the lesson's window shows, as plain data: the lesson's result,
// the step on view, and the class's settings and typing. The view draws a
// State and keeps nothing of its own, so a step back is the same result
// drawn at another step; the controller (control.h) changes a State.
#pragma once

#include <optional>
#include <string>

#include "liczby/field_error.h"
#include "liczby/lesson.h"
#include "okno/words.h"

namespace lekcja::okno {

// Text being edited: UTF-8, the cursor a byte offset at a character's start.
struct Field {
    std::string text;
    std::size_t cursor = 0;
};

enum class Focus { none, f, a, b, eps, mode, preset };

struct Form {
    Field f, a, b, eps;
    bool maximise = false;
    int preset = -1; // into presets(), or -1 for the class's own problem
    Focus focus = Focus::none;
    // The last run's refusal, shown in place until the next run.
    std::optional<FieldError> error;
};

struct Quiz {
    bool on = false;
    int right = 0, asked = 0;
    // The last answer, shown until the next: what was said and what moved.
    char said = 0, moved = 0;
};

// A line the status shows after an action, until the next key.
struct Note {
    enum Kind { none, wrote, wrote_slides, not_written, answer_first } kind = none;
    std::string path;
    std::string why; // not_written's reason
    int count = 0;   // wrote_slides' pictures
};

// Seconds a step while playing, slowest last; State::speed indexes it.
constexpr double play_speeds[] = {0.25, 0.5, 1, 2, 4};
constexpr double play_seconds(int speed) { return play_speeds[speed]; }
constexpr int play_speed_count = 5;

struct State {
    std::optional<Lesson> lesson; // none until a problem is run
    int step = 0;                 // the row on view, 0 .. steps()
    Language language = Language::en;
    bool light = false;       // the light theme
    bool full_digits = false; // %.17g in the table and the panel instead of %.6f
    bool zoomed = false;      // the plot of f shows the current interval only
    bool help = false;        // the overlay of the keys
    bool playing = false;
    int speed = 2;            // into play_seconds()
    std::string jump;         // the step number being typed
    // The folder for S being asked for; fresh while the first key typed
    // replaces the proposed name.
    std::optional<Field> slides_folder;
    bool slides_fresh = false;
    Form form;
    Quiz quiz;
    Note note;

    int steps() const { return lesson ? lesson->run.steps() : 0; }
};

} // namespace lekcja::okno
