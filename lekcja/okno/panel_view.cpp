// The panel beside the table: the figures at the step on view (estimate,
// bound, best point, true error), the theory beside the loop, the
// comparison with the other searches, and the stop, the notices and the
// warnings in words, in the lines their words give.
#include <graphics.h>

#include <string>
#include <vector>

#include "liczby/number_text.h"
#include "liczby/progress.h"
#include "okno/paint.h"
#include "okno/parts.h"

namespace lekcja::okno {

namespace {

constexpr int left = panel_box.left + 8;
constexpr int right = panel_box.right - 8;
// Whole lines only: (615 - 278 - 4) / 19 gives 17.
constexpr int lines = (panel_box.bottom - panel_box.top - 4) / line_height;

// The lines of words, broken where they hold a '\n'.
std::vector<std::string> lines_of(const std::string& words)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    for (std::size_t end; (end = words.find('\n', at)) != std::string::npos; at = end + 1)
        out.push_back(words.substr(at, end - at));
    // The rest after the last '\n' is added even when empty, so the result has at least one line,
    // and empty words take up a blank one.
    out.push_back(words.substr(at));
    return out;
}

std::string stop_words(const Run& run, const Words& w)
{
    switch (run.stop.reason) {
    case StopReason::ok: return fill(w.stopped_ok, {std::to_string(run.steps())});
    case StopReason::stall:
        // Both kinds of stall share one reason; out_of_order picks the wording.
        return fill(run.stop.out_of_order ? w.stopped_out_of_order : w.stopped_not_shrinking,
                    {std::to_string(run.steps())});
    case StopReason::not_finite: return fill(w.stopped_not_finite, {rounded(run.stop.x, 8), g17(run.stop.value)});
    }
    return {};
}

} // namespace

void draw_panel(const State& s, const Theme& t, const Words& w)
{
    // Filled before the lesson is looked for, so that without one the panel is left blank instead
    // of showing old figures.
    fill(panel_box, t.panel);
    if (!s.lesson)
        return;
    const Lesson& lesson = *s.lesson;
    const bool full = s.full_digits;
    int at = 0;
    // Writes one line and moves on to the next. Past the last line nothing is drawn, but at still
    // counts, so the parts below need no check of their own beyond at < lines. Words too wide are
    // cut by fitted, not wrapped.
    const auto put = [&at](const std::string& words, int colour, int bg, int x = left) {
        if (at < lines)
            text(x, panel_box.top + 2 + at * line_height, fitted(words, right - x), colour, bg);
        ++at;
    };
    // These figures follow the step on view; the step counts, the comparison and the messages
    // further down describe the whole run and stay the same at every step.
    const Progress p = progress(lesson, s.step);
    put(fill(w.estimate, {number(p.estimate, full)}), t.text, t.panel);
    put(fill(w.bound_line, {number(p.bound, full)}), t.text, t.panel);
    if (p.best) {
        put(fill(w.best, {number(p.best->x, full)}), t.text, t.panel);
        put(fill(w.best_value, {number(p.best->f, full)}), t.text, t.panel);
    } else {
        put(w.no_best, t.text, t.panel);
    }
    // Without a true error no line is left empty: everything below moves up by one.
    if (p.true_error)
        put(fill(w.true_error_line, {number(*p.true_error, full)}), t.text, t.panel);
    put(fill(w.steps_line, {std::to_string(lesson.run.steps()), std::to_string(lesson.theory.formula_steps)}), t.text,
        t.panel);
    put(fill(w.fibonacci, {std::to_string(lesson.theory.fibonacci_n), rounded(lesson.theory.fibonacci_width, 2)}),
        t.text, t.panel);

    // The comparison: steps and evaluations of f, right-aligned in two columns.
    const int y = panel_box.top + 2 + at * line_height;
    // Drawn without put, because one line holds both a left-aligned and a right-aligned text; at
    // must then be moved on by hand, here and in the rows below.
    if (at < lines) {
        text(left, y, w.comparison, t.dim, t.panel);
        text(right, y, w.method_figures, t.dim, t.panel, RIGHT_TEXT);
    }
    ++at;
    // Names are matched to runs by position alone: the lesson's own run first, then
    // lesson.compared in its order. A change of order there must be made here too.
    const char* const names[] = {w.golden, w.without_reuse, w.ternary, w.dichotomous};
    std::vector<const Run*> runs{&lesson.run};
    for (const Run& r : lesson.compared)
        runs.push_back(&r);
    // The limit of 4 is the length of names, so a further run would be left out, not read past the
    // array.
    for (std::size_t i = 0; i < runs.size() && i < 4; ++i) {
        const int row_y = panel_box.top + 2 + at * line_height;
        if (at < lines) {
            // The name may reach 160 pixels from x = 696, to 856; the steps end at 896 and the
            // evaluations at 952, which leaves 40 pixels for the steps' digits.
            text(left + 8, row_y, fitted(names[i], 160), t.text, t.panel);
            text(right - 56, row_y, std::to_string(runs[i]->steps()), t.text, t.panel, RIGHT_TEXT);
            text(right, row_y, std::to_string(runs[i]->evaluations), t.text, t.panel, RIGHT_TEXT);
        }
        ++at;
    }

    // What the run says in words: its stop, notices and warnings.
    std::vector<std::pair<std::string, int>> said{{stop_words(lesson.run, w), t.text}};
    for (const Notice& n : lesson.run.notices) {
        switch (n.kind) {
        case NoticeKind::swapped: said.emplace_back(w.swapped, t.text); break;
        case NoticeKind::resolution: said.emplace_back(w.resolution, t.text); break;
        // Among the notices only the tie is shown in the error colour, as the warnings are.
        case NoticeKind::first_tie: said.emplace_back(fill(w.first_tie, {std::to_string(n.step)}), t.error); break;
        }
    }
    const Warnings& warned = lesson.run.warnings;
    const std::pair<bool, const char*> warnings[] = {{warned.several_minima, w.several_minima},
                                                     {warned.lowest_outside, w.lowest_outside},
                                                     {warned.at_an_end, w.at_an_end},
                                                     {warned.flat, w.flat}};
    for (const auto& [on, words] : warnings)
        if (on)
            said.emplace_back(words, t.error);
    // Kept apart from the table above because its words carry a count.
    if (warned.skipped > 0)
        said.emplace_back(fill(w.skipped, {std::to_string(warned.skipped)}), t.error);
    // The messages get what lines are left: with a best point, a true error and four runs, 12 of
    // the 17 are taken and 5 remain. Anything beyond is dropped from the end, so the order of said
    // decides what stays visible.
    for (const auto& [words, colour] : said)
        for (const std::string& line : lines_of(words))
            put(line, colour, t.panel);
}

} // namespace lekcja::okno
