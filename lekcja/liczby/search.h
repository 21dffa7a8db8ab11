// The lesson's searches for the minimum of f on [a, b]: the golden-section
// search, and the searches it is compared with, each a pure function of
// f, the start and nothing else. A search goes on while b - a > eps,
// moves b to the right inner point when f there is greater than at the
// left one and a otherwise (so a tie moves a), and stops early on a stall
// or on the first f value that is not finite.
#pragma once

#include "liczby/run.h"
#include "liczby/start.h"

namespace lekcja {

// The double nearest to (sqrt(5) - 1)/2.
constexpr double golden_ratio = 0.6180339887498949;

// xL = b - (b - a)*r and xR = (b - a)*r + a. The point carried into the
// new interval keeps its x and its value; only the new point is evaluated,
// and not at the last step: n steps cost n + 1 evaluations.
Run golden(const Objective& f, const Start& start);

// The same points, both evaluated anew at every step, as the
// demonstration does it: 2 evaluations a step.
Run golden_without_reuse(const Objective& f, const Start& start);

// The points at a + (b - a)/3 and b - (b - a)/3.
Run ternary(const Objective& f, const Start& start);

// The points at m - delta/2 and m + delta/2, m the midpoint of [a, b] and
// delta = eps/10.
Run dichotomous(const Objective& f, const Start& start);

} // namespace lekcja
