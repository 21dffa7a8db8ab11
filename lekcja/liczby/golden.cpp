// The golden-section search: the demonstration's point formulas, in its
// order of operations, with and without reuse of the carried point.
#include "liczby/engine.h"
#include "liczby/search.h"

namespace lekcja {

namespace {

// The point carried over keeps its x: copied, never computed again.
void place_golden(Row& next, const Row* previous)
{
    const double r = golden_ratio;
    if (!previous || next.moved == 'b')
        next.xL = next.b - ((next.b - next.a) * r);
    if (!previous || next.moved == 'a')
        next.xR = ((next.b - next.a) * r) + next.a;
    if (previous && next.moved == 'b')
        next.xR = previous->xL;
    if (previous && next.moved == 'a')
        next.xL = previous->xR;
}

} // namespace

Run golden(const Objective& f, const Start& start)
{
    return detail::search(f, start, {Method::golden, place_golden, true});
}

Run golden_without_reuse(const Objective& f, const Start& start)
{
    return detail::search(f, start, {Method::golden_without_reuse, place_golden, false});
}

} // namespace lekcja
