// The shared search loop. Values are compared only once they are known to
// be finite, so no comparison ever meets a NaN.
#include "liczby/engine.h"

#include <cmath>
#include <numeric>

#include "liczby/sampling.h"

namespace lekcja {

double Run::estimate() const
{
    return std::midpoint(last().a, last().b);
}

namespace detail {

namespace {

bool in_order(const Row& r)
{
    return r.a < r.xL && r.xL < r.xR && r.xR < r.b;
}

// Evaluates f at x into value, counting it and keeping the best point;
// false, with the run's stop set, when the value is not finite.
bool evaluate(const Objective& f, Run& run, double x, std::optional<double>& value)
{
    const double v = f.f(x);
    ++run.evaluations;
    value = v;
    if (!std::isfinite(v)) {
        run.stop = {StopReason::not_finite, x, v};
        return false;
    }
    if (!run.best || f.sought(v) < f.sought(run.best->f))
        run.best = Best{x, v};
    return true;
}

void finish(const Objective& f, const Start& start, Run& run, int first_tie)
{
    if (start.swapped)
        run.notices.push_back({NoticeKind::swapped});
    if (start.below_resolution)
        run.notices.push_back({NoticeKind::resolution});
    if (first_tie > 0)
        run.notices.push_back({NoticeKind::first_tie, first_tie});
    run.warnings = check(sample(f, start), f, start, run);
}

} // namespace

Run search(const Objective& f, const Start& start, const Rule& rule)
{
    Run run;
    run.method = rule.method;
    Row first;
    first.a = start.a;
    first.b = start.b;
    first.width = start.b - start.a;
    rule.place(first, nullptr);
    run.rows.push_back(first);
    int first_tie = 0;
    if (!in_order(first))
        run.stop = {StopReason::stall, 0, 0, true};
    while (run.stop.reason == StopReason::ok && run.rows.back().width > start.eps) {
        Row& row = run.rows.back();
        if (!(row.fL || evaluate(f, run, row.xL, row.fL)) || !(row.fR || evaluate(f, run, row.xR, row.fR))) {
            row.evaluations = run.evaluations;
            break;
        }
        row.evaluations = run.evaluations;
        const double left = f.sought(*row.fL), right = f.sought(*row.fR);
        Row next;
        next.k = row.k + 1;
        next.a = row.a;
        next.b = row.b;
        if (right > left) {
            next.moved = 'b';
            next.b = row.xR;
        } else {
            if (right == left && ++run.ties == 1)
                first_tie = next.k;
            next.moved = 'a';
            next.a = row.xL;
        }
        next.width = next.b - next.a;
        next.ratio = next.width / row.width;
        rule.place(next, &row);
        if (rule.reuse) {
            if (next.moved == 'b')
                next.fR = row.fL;
            else
                next.fL = row.fR;
        }
        next.evaluations = run.evaluations;
        const double width_before = row.width;
        run.rows.push_back(next); // row is no longer valid
        if (!in_order(next))
            run.stop = {StopReason::stall, 0, 0, true};
        else if (!(next.width < width_before))
            run.stop = {StopReason::stall, 0, 0, false};
    }
    finish(f, start, run, first_tie);
    return run;
}

} // namespace detail

} // namespace lekcja
