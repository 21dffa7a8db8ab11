// The table the benchmarks end with: each figure, what was measured, its
// target, and plainly whether it met it; and the median they take.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Figure {
    std::string name;
    double value;
    std::string unit;
    double target; // value must stay below it, or for ratios within `tolerance` of it
    double tolerance = -1;
};

inline bool met(const Figure& f)
{
    return f.tolerance < 0 ? f.value < f.target
                           : f.value >= f.target * (1 - f.tolerance) && f.value <= f.target * (1 + f.tolerance);
}

// Prints the table; returns how many figures missed their targets.
inline int print_figures(const char* title, const std::vector<Figure>& figures)
{
    std::printf("\n%s\n", title);
    std::printf("%-58s %12s %-3s %-16s %s\n", "figure", "measured", "", "target", "");
    int missed = 0;
    for (const Figure& f : figures) {
        char target[48];
        if (f.tolerance < 0)
            std::snprintf(target, sizeof target, "< %g %s", f.target, f.unit.c_str());
        else
            std::snprintf(target, sizeof target, "%g +- %g%%", f.target, f.tolerance * 100);
        const bool ok = met(f);
        missed += !ok;
        std::printf("%-58s %12.3f %-3s %-16s %s\n", f.name.c_str(), f.value, f.unit.c_str(), target,
                    ok ? "ok" : "MISSED");
    }
    return missed;
}
