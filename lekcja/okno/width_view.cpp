// The width of the interval row by row on a log scale, beside the theory's
// line log10(L) + k log10(r), with eps, the stopping step, and the bound
// and the true error as a second series; a legend under it.
#include <graphics.h>

#include <algorithm>
#include <cmath>

#include "liczby/progress.h"
#include "okno/paint.h"
#include "okno/parts.h"

namespace lekcja::okno {

namespace {

constexpr int area_left = width_box.left + 46, area_right = width_box.right - 10;
constexpr int area_top = width_box.top + 30, area_bottom = width_box.top + 150;
constexpr int legend_top = area_bottom + 22;

struct Scale {
    int steps;
    double lo, hi; // log10 at the bottom and the top
    int column(int k) const
    {
        if (steps == 0)
            return (area_left + area_right) / 2;
        return area_left + static_cast<int>(std::lround(double(k) / steps * (area_right - area_left)));
    }
    int row(double log_value) const
    {
        const double at = area_bottom - (log_value - lo) / (hi - lo) * (area_bottom - area_top);
        return static_cast<int>(std::lround(std::clamp(at, double(area_top), double(area_bottom))));
    }
};

void legend_sign(int which, int x, int y, const Theme& t)
{
    switch (which) {
    case 0: ring(x, y, t.ends, true); break;
    case 1: solid_line(x - 7, y, x + 7, y, t.dim); break;
    case 2: dashed_line(x - 7, y, x + 7, y, t.final, true); break;
    case 3: marker(Shape::square, x, y, t.bound, t.outline, false, t.background); break;
    case 4: marker(Shape::diamond, x, y, t.true_error, t.outline, true, t.background); break;
    default: dashed_line(x, y - 7, x, y + 7, t.final, true); break;
    }
}

} // namespace

void draw_width_plot(const State& s, const Theme& t, const Words& w)
{
    fill(width_box, t.background);
    text(width_box.left + 4, width_box.top + 1, w.width_title, t.dim, t.background);
    if (!s.lesson)
        return;
    const Lesson& lesson = *s.lesson;
    const Run& run = lesson.run;
    const Start& start = lesson.problem.start;
    const int n = run.steps();
    const double log_l = std::log10(start.b - start.a);
    double lo = std::min({std::log10(start.eps), std::log10(run.last().width / 2), log_l - 1});
    lo = std::max(std::floor(lo - 0.2), log_l - 24);
    const Scale sc{n, lo, std::ceil(log_l + 0.2)};

    setcolor(t.grid);
    rectangle(area_left - 1, area_top - 1, area_right + 1, area_bottom + 1);
    const int decades = static_cast<int>(sc.hi - sc.lo);
    const int every = std::max(1, (decades + 5) / 6);
    for (int d = static_cast<int>(sc.lo); d <= static_cast<int>(sc.hi); d += every) {
        const int y = sc.row(d);
        if (y > area_top && y < area_bottom)
            solid_line(area_left, y, area_right, y, t.grid);
        text(area_left - 4, y, "1e" + std::to_string(d), t.dim, t.background, RIGHT_TEXT, CENTER_TEXT);
    }
    text(area_left, area_bottom + 3, "0", t.dim, t.background, LEFT_TEXT);
    if (n > 0)
        text(area_right, area_bottom + 3, std::to_string(n), t.dim, t.background, RIGHT_TEXT);
    text((area_left + area_right) / 2, area_bottom + 3, "k", t.dim, t.background, CENTER_TEXT);

    // The theory's straight line, eps, and the stopping step.
    solid_line(sc.column(0), sc.row(log_l), sc.column(n), sc.row(std::log10(theory_width(start, n))), t.dim);
    dashed_line(area_left, sc.row(std::log10(start.eps)), area_right, sc.row(std::log10(start.eps)), t.final, true);
    dashed_line(sc.column(n), area_top, sc.column(n), area_bottom, t.final, true);
    // The step on view.
    solid_line(sc.column(s.step), area_top, sc.column(s.step), area_bottom, t.highlight);

    // The series up to the step on view: the width, joined, then the bound
    // and the true error, which sit at the bottom edge when below it.
    for (int k = 1; k <= s.step; ++k)
        solid_line(sc.column(k - 1), sc.row(std::log10(run.rows[k - 1].width)), sc.column(k),
                   sc.row(std::log10(run.rows[k].width)), t.ends);
    for (int k = 0; k <= s.step; ++k) {
        const Row& row = run.rows[static_cast<std::size_t>(k)];
        const int x = sc.column(k);
        marker(Shape::square, x, sc.row(std::log10(row.width / 2)), t.bound, t.outline, false, t.background);
        if (const auto p = progress(lesson, k); p.true_error)
            marker(Shape::diamond, x, sc.row(*p.true_error > 0 ? std::log10(*p.true_error) : sc.lo), t.true_error,
                   t.outline, true, t.background);
        ring(x, sc.row(std::log10(row.width)), t.ends, true);
    }

    const char* const names[] = {"b − a", w.theory, "ε", w.bound, w.true_error, w.stop};
    for (int i = 0; i < 6; ++i) {
        if (i == 4 && !lesson.problem.minimiser)
            continue;
        const int x = width_box.left + 12 + (i % 3) * 92, y = legend_top + (i / 3) * line_height;
        legend_sign(i, x, y + line_height / 2, t);
        text(x + 11, y, fitted(names[i], 78), t.dim, t.background);
    }
}

} // namespace lekcja::okno
