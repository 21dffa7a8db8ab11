// The sampling check: f at 201 evenly spaced points of [a, b], read for
// signs that the search may have been misled.
#pragma once

#include <vector>

#include "liczby/run.h"
#include "liczby/start.h"

namespace lekcja {

struct Sample {
    double x = 0;
    double f = 0; // as f gives it, finite or not
};

// x_i = a + (b - a)*i/200 for i = 0 to 200.
std::vector<Sample> sample(const Objective& f, const Start& start);

// The warnings for a run from its samples. Non-finite samples are skipped
// and counted, and equal neighbours are merged before local minima are
// looked for. W2 and W3 read the final interval, so a run of no steps
// has neither.
Warnings check(const std::vector<Sample>& samples, const Objective& f, const Start& start, const Run& run);

} // namespace lekcja
