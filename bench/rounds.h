// Costs taken side by side: each measured function runs one batch in turn,
// round after round, so that what the machine does meanwhile falls on all
// of them alike, and each keeps the median of its rounds.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "report.h"

namespace rounds {

// Nanoseconds per call of f(n), one batch.
inline double per_call_ns(const std::function<void(int)>& f, int n)
{
    const auto start = std::chrono::steady_clock::now();
    f(n);
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / n;
}

constexpr int count = 15;

// The medians of interleaved rounds of each of fs, after one round that warms.
inline std::vector<double> medians(const std::vector<std::function<void(int)>>& fs, int n)
{
    std::vector<std::vector<double>> times(fs.size());
    for (int r = -1; r < count; ++r)
        for (std::size_t i = 0; i < fs.size(); ++i) {
            const double t = per_call_ns(fs[i], n);
            if (r >= 0)
                times[i].push_back(t);
        }
    std::vector<double> m;
    for (const auto& t : times)
        m.push_back(median(t));
    return m;
}

} // namespace rounds
