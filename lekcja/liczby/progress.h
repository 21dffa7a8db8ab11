// The lesson's figures at one step of its table, for the window: what the
// class knows after k steps, not after the whole run.
#pragma once

#include <optional>

#include "liczby/lesson.h"

namespace lekcja {

struct Progress {
    double estimate = 0; // (a + b)/2 of row k
    double bound = 0;    // (b - a)/2 of row k
    // The best point among the values the table shows in rows 0 to k
    // (the last row's new point is not among them); none if none is finite.
    std::optional<Best> best;
    std::optional<double> true_error; // |estimate - minimiser|, where the minimiser is known
};

// k is clamped to the table's rows.
Progress progress(const Lesson& lesson, int k);

// L*r^k, the width the theory gives after k steps; L*r^n is Theory's
// width_after_steps.
double theory_width(const Start& start, int k);

} // namespace lekcja
