// What theory says of the search beside what the loop did: the step count
// from the formula, the width after n steps, and the Fibonacci search
// that would reach eps with the fewest evaluations.
#pragma once

#include "liczby/start.h"

namespace lekcja {

struct Theory {
    // ceil(ln(eps/L)/ln r), at least 0, with L = b - a. It can differ from
    // the loop's count where eps lies exactly on a width.
    int formula_steps = 0;
    double width_after_steps = 0; // L*r^n for the loop's n steps
    int fibonacci_n = 2;          // the smallest N >= 2 with F_N >= L/eps, F0 = F1 = 1
    double fibonacci_width = 0;   // L/F_N
};

Theory theory(const Start& start, int steps);

} // namespace lekcja
