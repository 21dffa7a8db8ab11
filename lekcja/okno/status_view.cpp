// The status line: "step k of n" and what the next key does, or what is
// being typed (a step to jump to, the folder for the slides), the quiz's
// question and score, or the note of the last action.
#include <graphics.h>

#include "okno/paint.h"
#include "okno/parts.h"

namespace lekcja::okno {

namespace {

// Gives the number alone, without a unit, because the pattern carries the "s". Whole seconds go
// through int, since std::to_string of a double would write 2 as "2.000000". Below one second only
// 0.25 and 0.5 are told apart, so a new fraction in play_speeds needs a case here.
std::string seconds(double s)
{
    return s < 1 ? (s == 0.25 ? "0.25" : "0.5") : std::to_string(static_cast<int>(s));
}

} // namespace


void draw_status(const State& s, const Theme& t, const Words& w)
{
    fill(status_box, t.panel);
    const int y = status_box.top + 2;
    const int help_x = status_box.right - 6 - text_width(w.help_hint);
    text(help_x, y, w.help_hint, t.dim, t.panel);
    // The row number counts from 0, so a lesson just run reads "Step 0 of n".
    std::string left = s.lesson ? fill(w.step_of, {std::to_string(s.step), std::to_string(s.steps())}) : w.no_lesson;
    std::string rest;
    int colour = t.text;
    if (s.slides_folder) {
        rest = fill(w.slides_prompt, {s.slides_folder->text});
    } else if (s.form.focus != Focus::none) {
        // Focus::none is 0 and has no name, hence the minus one: Focus::a is 2 and takes
        // field_names[1]. The names must keep the order of the enum.
        rest = fill(w.editing, {w.field_names[static_cast<int>(s.form.focus) - 1]});
    } else if (!s.jump.empty()) {
        rest = fill(w.jump, {s.jump});
    } else if (s.note.kind == Note::wrote) {
        rest = fill(w.wrote, {s.note.path});
    } else if (s.note.kind == Note::wrote_slides) {
        rest = fill(w.wrote_slides, {std::to_string(s.note.count), s.note.path});
    } else if (s.note.kind == Note::not_written) {
        rest = fill(w.not_written, {s.note.path, s.note.why});
        colour = t.error;
    } else if (s.quiz.on) {
        std::string said;
        // said is 0 until something has been answered, and then no verdict is put before the
        // question.
        if (s.quiz.said)
            said = fill(s.quiz.said == s.quiz.moved ? w.quiz_right : w.quiz_wrong, {std::string(1, s.quiz.moved)}) +
                   " ";
        const std::string score = fill(w.quiz_score, {std::to_string(s.quiz.right), std::to_string(s.quiz.asked)});
        const char* ask = s.step < s.steps() ? (s.note.kind == Note::answer_first ? w.quiz_answer_first : w.quiz_ask)
                                             : w.quiz_over;
        rest = said + ask + " " + score;
        if (s.quiz.said && s.quiz.said != s.quiz.moved)
            colour = t.error;
    } else if (s.playing) {
        rest = fill(w.playing, {seconds(play_seconds(s.speed))});
    } else if (s.lesson) {
        rest = s.step < s.steps() ? w.next_key : w.at_the_end;
    }
    text(6, y, left, t.text, t.panel);
    if (rest.empty())
        return;
    // The text starts after the left part and its separator, and is cut to end 12 pixels before
    // the help hint, so a long path cannot run into it.
    const int x = 6 + text_width(left + "  ·  ");
    text(6 + text_width(left), y, "  ·  ", t.dim, t.panel);
    text(x, y, fitted(rest, help_x - 12 - x), colour, t.panel);
}

} // namespace lekcja::okno
