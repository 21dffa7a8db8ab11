// The sampling check's reading of samples drawn out by hand: plateaus
// merged, non-finite samples skipped, and W2 and W3 at their one-spacing
// edges. On [0, 200] the samples stand at the whole numbers, one apart.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "liczby/sampling.h"

namespace {

using namespace lekcja;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// f at x_i = i: a V from 100 down to 0 at x = 100 and back up, with the
// values given overriding it.
std::vector<Sample> v_shape(const std::vector<std::pair<int, double>>& overrides = {})
{
    std::vector<Sample> s;
    for (int i = 0; i <= 200; ++i)
        s.push_back({double(i), std::fabs(i - 100.0)});
    for (auto [i, v] : overrides)
        s[i].f = v;
    return s;
}

// A run of one step that ended on [a, b].
lekcja::Run ended_on(double a, double b)
{
    lekcja::Run run;
    run.rows.resize(2);
    run.rows[0] = {.a = 0, .b = 200, .width = 200};
    run.rows[1] = {.k = 1, .moved = 'a', .a = a, .b = b, .width = b - a};
    return run;
}

const Start start{0, 200, 1};
// f at the estimate, which W2 compares the lowest sample with.
const Objective ten{[](double) { return 10.0; }};

TEST(Sampling, MinimaAreCountedOnceAPlateauIsOneAndNonFiniteSamplesAreSkipped)
{
    // With the samples behind them, for the plot: each minimum at its
    // plateau's first sample, and where f was not finite.
    struct Case {
        const char* what;
        std::vector<std::pair<int, double>> overrides;
        bool several;
        int skipped;
        std::vector<double> minima_at, skipped_at;
    };
    const Case cases[] = {
        {"one V", {}, false, 0, {100}, {}},
        {"a second dip", {{40, 58}}, true, 0, {40, 100}, {}},
        // 61, 60, 60, 61 is a dip two samples wide; 61, 60, 60, 58 a shelf.
        {"a dip two samples wide", {{41, 60}, {42, 61}}, true, 0, {40, 100}, {}},
        {"a shelf", {{41, 60}}, false, 0, {100}, {}},
        // Skipped, the NaN does not hide the dip beside it, nor make one.
        {"a NaN in a dip", {{40, 56}, {41, nan}}, true, 1, {40, 100}, {41}},
        {"a NaN on a slope", {{40, nan}, {41, inf}, {42, -inf}}, false, 3, {100}, {40, 41, 42}},
        // An end is never an interior minimum.
        {"low ends", {{0, -1}, {200, -1}}, false, 0, {100}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Warnings w = check(v_shape(c.overrides), ten, start, ended_on(99.5, 100.5));
        EXPECT_EQ(w.several_minima, c.several);
        EXPECT_EQ(w.skipped, c.skipped);
        EXPECT_EQ(w.minima_at, c.minima_at);
        EXPECT_EQ(w.skipped_at, c.skipped_at);
    }
}

TEST(Sampling, TheLowestSampleOutsideAndAnEndWithinOneSpacing)
{
    // The lowest sample is the V's bottom, 0 at x = 100.
    struct Case {
        double a, b;        // the final interval
        double at_estimate; // f there
        bool outside, at_an_end;
    };
    const Case cases[] = {
        {99.5, 100.5, 10, false, false},
        {101, 102, 10, false, false}, // one spacing away: still near
        {102, 103, 10, true, false},
        {98, 99, 10, false, false},
        {97, 98, 10, true, false},
        {102, 103, 0, false, false}, // outside, but no lower than f at the estimate
        {102, 103, 1e-300, true, false},
        {102, 103, nan, false, false},
        {1, 2, 10, true, true},
        {1.5, 2, 10, true, false},
        {198, 199, 10, true, true},
        {198, 198.5, 10, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.a << ", " << c.b << "], f " << c.at_estimate);
        const Objective f{[&c](double) { return c.at_estimate; }};
        const Warnings w = check(v_shape(), f, start, ended_on(c.a, c.b));
        EXPECT_EQ(w.lowest_outside, c.outside);
        EXPECT_EQ(w.at_an_end, c.at_an_end);
        // The lowest sample is shown where it is behind W2.
        EXPECT_EQ(w.lowest_at, c.outside ? std::optional<double>(100) : std::nullopt);
    }
    // A run of no steps has no final interval of its own.
    lekcja::Run none = ended_on(0, 200);
    none.rows.pop_back();
    const Warnings w = check(v_shape(), ten, start, none);
    EXPECT_FALSE(w.lowest_outside || w.at_an_end || w.flat);
}

} // namespace
