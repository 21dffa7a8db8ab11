// The interval and the tolerance a search starts from, checked once: every
// search of the lesson takes the same start.
#pragma once

#include <variant>

#include "liczby/field_error.h"

namespace lekcja {

struct Start {
    double a = 0, b = 0; // a < b, both finite, b - a finite
    double eps = 0;      // positive and finite
    bool swapped = false; // the ends were given the other way round
    // eps < 4 ulp(max(|a|, |b|)): the run ends when the interval stops
    // shrinking, not at eps.
    bool below_resolution = false;
};

// Refuses a = b, a non-finite a, b or b - a, and an eps that is not a
// positive finite number; swaps a > b.
std::variant<Start, FieldError> check_start(double a, double b, double eps);

// The gap from |x| to the next double away from zero; at the largest
// double, the gap below it.
double ulp(double x);

} // namespace lekcja
