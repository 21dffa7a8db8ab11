// What a search gives back: every row of its table, why it stopped, its
// notices and the warnings of the sampling check. The window and the
// batch interface read the same run; nothing here draws.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lekcja {

// f, and whether the search minimises f or (maximising) -f. The rows show
// f itself either way.
struct Objective {
    std::function<double(double)> f;
    bool maximise = false;
    double sought(double fx) const { return maximise ? -fx : fx; }
};

enum class Method { golden, golden_without_reuse, ternary, dichotomous };

// The state after k steps; row 0 is the start. xL and xR are the two inner
// points (for ternary search the thirds, for dichotomous the midpoint
// minus and plus delta/2).
struct Row {
    int k = 0;
    char moved = 0; // 'a' or 'b'; 0 in row 0
    double a = 0, b = 0, xL = 0, xR = 0;
    // Absent where the point was never evaluated: the new point of the
    // last step, and what a stop on a non-finite value left undone.
    std::optional<double> fL{}, fR{};
    double width = 0;
    std::optional<double> ratio{}; // width over the previous row's; absent in row 0
    int evaluations = 0; // f's evaluations up to and including this row's values
};

enum class StopReason {
    ok,         // b - a <= eps
    stall,      // a < xL < xR < b broke, or b - a did not shrink
    not_finite, // f gave NaN or an infinity
};

struct Stop {
    StopReason reason = StopReason::ok;
    // For not_finite: where, and what f gave.
    double x = 0;
    double value = 0;
    // For stall: whether the points fell out of order (otherwise the width
    // stopped shrinking).
    bool out_of_order = false;
};

enum class NoticeKind {
    swapped,    // the ends were given as a > b
    resolution, // eps below 4 ulp: the run stops when the interval stops shrinking
    first_tie,  // past this step the interval may have lost the minimiser
};

struct Notice {
    NoticeKind kind;
    int step = 0; // for first_tie
};

// The sampling check's findings, from f at 201 points of [a, b].
struct Warnings {
    bool several_minima = false; // W1: two or more strict interior local minima
    bool lowest_outside = false; // W2: the lowest sample is well outside the final interval, and below f there
    bool at_an_end = false;      // W3: the final interval is within one spacing of a or b
    bool flat = false;           // every step was a tie
    int skipped = 0;             // samples where f was not finite
    // The samples behind them, for the plot: the interior local minima
    // (the first sample of a plateau), the lowest sample where W2 holds,
    // and where f was not finite.
    std::vector<double> minima_at{};
    std::optional<double> lowest_at{};
    std::vector<double> skipped_at{};
    bool any() const { return several_minima || lowest_outside || at_an_end || flat; }
};

// The evaluated point with the smallest sought value.
struct Best {
    double x = 0;
    double f = 0;
};

struct Run {
    Method method = Method::golden;
    std::vector<Row> rows;
    Stop stop;
    int evaluations = 0;
    int ties = 0;
    std::vector<Notice> notices;
    Warnings warnings;
    std::optional<Best> best; // none when nothing finite was evaluated

    int steps() const { return static_cast<int>(rows.size()) - 1; }
    const Row& last() const { return rows.back(); }
    // (a + b)/2 of the final interval, and the bound on its error.
    double estimate() const;
    double bound() const { return last().width / 2; }
};

} // namespace lekcja
