// The checks on a, b and eps, and the resolution notice.
#include "liczby/start.h"

#include <cmath>
#include <limits>
#include <utility>

#include "liczby/number_text.h"

namespace lekcja {

double ulp(double x)
{
    x = std::fabs(x);
    const double max = std::numeric_limits<double>::max();
    // Above the largest double nextafter gives infinity, and the gap would come out infinite.
    if (x == max)
        return x - std::nextafter(x, 0.0);
    return std::nextafter(x, std::numeric_limits<double>::infinity()) - x;
}

std::variant<Start, FieldError> check_start(double a, double b, double eps)
{
    if (!std::isfinite(a))
        return refusal("a", 0, "must be a finite number, not {}", {g17(a)});
    if (!std::isfinite(b))
        return refusal("b", 0, "must be a finite number, not {}", {g17(b)});
    if (a == b)
        return refusal("b", 0, "empty interval: a = b = {}", {g17(a)});
    // Negating eps > 0 also catches a NaN, for which every comparison is false.
    if (!(eps > 0) || !std::isfinite(eps))
        return refusal("eps", 0, "must be a positive finite number, not {}", {g17(eps)});
    Start s{a, b, eps};
    if (s.a > s.b) {
        std::swap(s.a, s.b);
        s.swapped = true;
    }
    // Two finite ends can still overflow: -1e308 and 1e308 are 2e308 apart, beyond the largest
    // double of about 1.8e308.
    if (!std::isfinite(s.b - s.a))
        return refusal("b", 0, "b - a is too large for a double: {} - {}", {g17(s.b), g17(s.a)});
    // For the ends 0 and 1, ulp(1) is about 2.2e-16, so an eps below about 8.9e-16 sets the flag.
    s.below_resolution = s.eps < 4 * ulp(std::fmax(std::fabs(s.a), std::fabs(s.b)));
    return s;
}

} // namespace lekcja
