// The loop the lesson's searches share: the rows, the evaluations, the
// tie rule, the stops and the findings at the end. Each search supplies
// only where its two inner points go. Internal to the numbers library.
#pragma once

#include <functional>

#include "liczby/run.h"
#include "liczby/start.h"

namespace lekcja::detail {

struct Rule {
    Method method;
    // Sets next.xL and next.xR from next.a and next.b; previous is the row
    // before (none for row 0).
    std::function<void(Row& next, const Row* previous)> place;
    // The inner point that keeps its x into the new interval keeps its value.
    bool reuse = false;
};

Run search(const Objective& f, const Start& start, const Rule& rule);

} // namespace lekcja::detail
