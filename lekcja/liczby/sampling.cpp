// The samples and the four warnings.
#include "liczby/sampling.h"

#include <cmath>

namespace lekcja {

std::vector<Sample> sample(const Objective& f, const Start& start)
{
    std::vector<Sample> out;
    out.reserve(201);
    for (int i = 0; i <= 200; ++i) {
        // The product is taken before the division, so for a = 0, b = 4 and i = 50 the point is 0
        // + 4*50/200 = 1.
        const double x = start.a + (start.b - start.a) * i / 200;
        out.push_back({x, f.f(x)});
    }
    return out;
}

Warnings check(const std::vector<Sample>& samples, const Objective& f, const Start& start, const Run& run)
{
    Warnings w;
    // The finite samples' sought values, a run of equal ones as one.
    std::vector<Sample> merged;
    const Sample* lowest = nullptr;
    for (const Sample& s : samples) {
        if (!std::isfinite(s.f)) {
            ++w.skipped;
            w.skipped_at.push_back(s.x);
            continue;
        }
        const Sample sought{s.x, f.sought(s.f)};
        // The strict comparison keeps the leftmost of equally low samples. lowest points into the
        // caller's samples and holds the raw f value, hence f.sought again at each use.
        if (!lowest || sought.f < f.sought(lowest->f))
            lowest = &s;
        // Sought values 3, 1, 1, 2 become 3, 1, 2, so a flat bottom counts as one minimum, placed
        // at its first x.
        if (merged.empty() || merged.back().f != sought.f)
            merged.push_back(sought);
    }
    // Written as i + 1 < size() because size() - 1 would wrap round on an empty vector. The first
    // and last merged values are never counted as minima.
    for (std::size_t i = 1; i + 1 < merged.size(); ++i)
        if (merged[i].f < merged[i - 1].f && merged[i].f < merged[i + 1].f)
            w.minima_at.push_back(merged[i].x);
    w.several_minima = w.minima_at.size() >= 2;

    w.flat = run.steps() > 0 && run.ties == run.steps();
    if (run.steps() == 0)
        return w;
    const double spacing = (start.b - start.a) / 200;
    const Row& end = run.last();
    // A lowest sample within one spacing of the final interval does not count as outside it.
    if (lowest && (lowest->x < end.a - spacing || lowest->x > end.b + spacing)) {
        // A NaN there is never greater: no warning.
        w.lowest_outside = f.sought(lowest->f) < f.sought(f.f(run.estimate()));
        if (w.lowest_outside)
            w.lowest_at = lowest->x;
    }
    w.at_an_end = end.a - start.a <= spacing || start.b - end.b <= spacing;
    return w;
}

} // namespace lekcja
