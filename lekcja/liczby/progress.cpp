// The figures of one step: the best point in the engine's own order of
// evaluation (xL before xR in row 0, then each row's new point), so that a
// tie keeps the earlier point as the engine does.
#include "liczby/progress.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "liczby/power.h"
#include "liczby/search.h"

namespace lekcja {

Progress progress(const Lesson& lesson, int k)
{
    const Run& run = lesson.run;
    k = std::clamp(k, 0, run.steps());
    const Row& row = run.rows[static_cast<std::size_t>(k)];
    Progress p;
    p.estimate = std::midpoint(row.a, row.b);
    p.bound = row.width / 2;
    const Objective f{nullptr, lesson.problem.maximise};
    const auto consider = [&p, &f](double x, const std::optional<double>& v) {
        if (v && std::isfinite(*v) && (!p.best || f.sought(*v) < f.sought(p.best->f)))
            p.best = Best{x, *v};
    };
    for (int i = 0; i <= k; ++i) {
        const Row& r = run.rows[static_cast<std::size_t>(i)];
        consider(r.xL, r.fL);
        consider(r.xR, r.fR);
    }
    if (lesson.problem.minimiser)
        p.true_error = std::fabs(p.estimate - *lesson.problem.minimiser);
    return p;
}

double theory_width(const Start& start, int k)
{
    return (start.b - start.a) * power(golden_ratio, k);
}

} // namespace lekcja
