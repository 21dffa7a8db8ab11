// The searches the golden-section search is compared with: both of their
// points computed anew from the interval at every step.
#include <numeric>

#include "liczby/engine.h"
#include "liczby/search.h"

namespace lekcja {

Run ternary(const Objective& f, const Start& start)
{
    const auto place = [](Row& next, const Row*) {
        next.xL = next.a + (next.b - next.a) / 3;
        next.xR = next.b - (next.b - next.a) / 3;
    };
    return detail::search(f, start, {Method::ternary, place, false});
}

Run dichotomous(const Objective& f, const Start& start)
{
    const double delta = start.eps / 10;
    const auto place = [delta](Row& next, const Row*) {
        const double m = std::midpoint(next.a, next.b);
        next.xL = m - delta / 2;
        next.xR = m + delta / 2;
    };
    return detail::search(f, start, {Method::dichotomous, place, false});
}

} // namespace lekcja
