// The formulas, with r^n as a product (liczby/power.h) so that it is the
// same on every platform.
#include "liczby/theory.h"

#include <cmath>

#include "liczby/power.h"
#include "liczby/search.h"

namespace lekcja {

Theory theory(const Start& start, int steps)
{
    const double length = start.b - start.a;
    Theory t;
    const double n = std::ceil(std::log(start.eps / length) / std::log(golden_ratio));
    t.formula_steps = n > 0 ? static_cast<int>(n) : 0;
    t.width_after_steps = length * power(golden_ratio, steps);
    // F_N overflows to inf when L/eps does, which ends the loop too.
    const double needed = length / start.eps;
    double before = 1, fn = 2; // F_1, F_2
    int n_fib = 2;
    while (fn < needed) {
        const double after = before + fn;
        before = fn;
        fn = after;
        ++n_fib;
    }
    t.fibonacci_n = n_fib;
    t.fibonacci_width = length / fn;
    return t;
}

} // namespace lekcja
