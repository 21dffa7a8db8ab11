// Whole powers by repeated squaring; other powers by the C library.
#include "liczby/power.h"

#include <cmath>

namespace lekcja {

double power(double x, double y)
{
    if (!(std::fabs(y) <= 1024) || y != std::trunc(y))
        return std::pow(x, y);
    auto n = static_cast<unsigned>(std::fabs(y));
    double result = 1;
    double base = x;
    for (;;) {
        if (n & 1u)
            result *= base;
        n >>= 1;
        if (n == 0)
            break;
        base *= base;
    }
    return y < 0 ? 1 / result : result;
}

} // namespace lekcja
