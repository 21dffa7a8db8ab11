// The plot of f over the starting interval (or, zoomed, over the current
// one): the current interval shaded, the curve, the samples behind the
// warnings, and the four points' markers and labels on the axis.
#include <graphics.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "okno/paint.h"
#include "okno/parts.h"

namespace lekcja::okno {

namespace {

constexpr int curve_columns = curve_right - curve_left;

// f's range over the curve's columns: the finite values' whole range, or
// where a few values dwarf the rest (a pole) the middle 90% of them.
struct YRange {
    double lo = -1, hi = 1;
    int row(double f) const
    {
        const double at = curve_bottom - (f - lo) / (hi - lo) * (curve_bottom - curve_top);
        return static_cast<int>(std::lround(std::clamp(at, -20000.0, 20000.0)));
    }
};

YRange y_range(std::vector<double> values)
{
    std::erase_if(values, [](double v) { return !std::isfinite(v); });
    YRange r;
    if (values.empty())
        return r;
    std::sort(values.begin(), values.end());
    double lo = values.front(), hi = values.back();
    const double q05 = values[values.size() / 20], q95 = values[values.size() - 1 - values.size() / 20];
    if (q95 > q05 && hi - lo > 10 * (q95 - q05)) {
        lo = q05;
        hi = q95;
    }
    if (!(hi > lo)) {
        const double pad = std::fabs(lo) > 0 ? std::fabs(lo) / 10 : 1;
        lo -= pad;
        hi += pad;
    }
    const double margin = (hi - lo) / 20;
    r.lo = lo - margin;
    r.hi = hi + margin;
    if (!std::isfinite(r.hi - r.lo)) {
        r.lo = lo;
        r.hi = hi;
    }
    return r;
}

// f's value at the edge of the scale, in the margin's 54 pixels: to four
// digits, or fewer, with the exponent written short (1.2e8).
std::string scale_number(double v)
{
    std::string shown;
    for (int digits = 4; digits >= 1; --digits) {
        shown = rounded(v, digits);
        if (const auto e = shown.find('e'); e != std::string::npos) {
            std::string exponent = shown.substr(e + 1);
            const bool minus = exponent[0] == '-';
            exponent.erase(0, exponent.find_first_not_of("+-0"));
            shown = shown.substr(0, e + 1) + (minus ? "-" : "") + (exponent.empty() ? "0" : exponent);
        }
        if (text_width(shown) <= 54)
            break;
    }
    return shown;
}

struct Point {
    const char* label;
    double x;
    Shape shape;
    int colour;
    bool filled;
    std::optional<double> value;
};

// Points within a few pixels of each other share one label, their names
// in order, each in its own colour. Each label goes into the first lane
// where it clears those already there, else after the lane that ends
// first, kept inside the plot.
void draw_labels(std::vector<std::pair<int, const Point*>> at, const Theme& t)
{
    std::sort(at.begin(), at.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
    std::vector<std::vector<std::pair<int, const Point*>>> groups;
    for (const auto& one : at) {
        if (groups.empty() || one.first - groups.back().back().first > 8)
            groups.emplace_back();
        groups.back().push_back(one);
    }
    int lane_end[label_lanes];
    std::fill(std::begin(lane_end), std::end(lane_end), -1000);
    const int space = text_width(" ");
    for (const auto& group : groups) {
        int w = -space, centre = 0;
        for (const auto& [x, p] : group) {
            w += space + text_width(p->label);
            centre += x;
        }
        centre /= static_cast<int>(group.size());
        int left = std::clamp(centre - w / 2, plot_box.left + 2, plot_box.right - 2 - w);
        int lane = 0;
        while (lane < label_lanes && left < lane_end[lane] + 4)
            ++lane;
        if (lane == label_lanes) {
            lane = static_cast<int>(std::min_element(std::begin(lane_end), std::end(lane_end)) - std::begin(lane_end));
            left = std::min(lane_end[lane] + 4, plot_box.right - 2 - w);
        }
        lane_end[lane] = left + w;
        for (const auto& [x, p] : group) {
            text(left, label_top + lane * line_height, p->label, p->colour, t.background);
            left += text_width(p->label) + space;
        }
    }
}

} // namespace

int XRange::column(double x) const
{
    const double at = curve_left + (x - lo) / (hi - lo) * curve_columns;
    return static_cast<int>(std::lround(std::clamp(at, -20000.0, 20000.0)));
}

XRange plot_range(const State& s)
{
    const Row& first = s.lesson->run.rows.front();
    if (!s.zoomed)
        return {first.a, first.b};
    const Row& row = s.lesson->run.rows[static_cast<std::size_t>(s.step)];
    const double pad = (row.b - row.a) / 10;
    return {row.a - pad, row.b + pad};
}

void draw_plot(const State& s, const Theme& t, const Words& w)
{
    fill(plot_box, t.background);
    if (!s.lesson)
        return;
    const Lesson& lesson = *s.lesson;
    const Row& row = lesson.run.rows[static_cast<std::size_t>(s.step)];
    const XRange xr = plot_range(s);
    const auto x_at = [&xr](int column) {
        return xr.lo + (xr.hi - xr.lo) * (column - curve_left) / curve_columns;
    };
    std::vector<double> values;
    values.reserve(curve_columns + 1);
    for (int c = curve_left; c <= curve_right; ++c)
        values.push_back(lesson.problem.f(x_at(c)));
    const YRange yr = y_range(values);

    // The top line: the legend of the warnings' samples in slots of their
    // own from the right, then the range of x in what room is left.
    const Warnings& warned = lesson.run.warnings;
    constexpr int slot = 148;
    int legend = plot_box.right - 4;
    const auto legend_entry = [&legend, &t](const char* words, auto draw_sign) {
        legend -= slot;
        draw_sign(legend + 6, plot_box.top + 10);
        text(legend + 14, plot_box.top + 1, fitted(words, slot - 16), t.dim, t.background);
    };
    if (!warned.skipped_at.empty())
        legend_entry(w.undefined_samples, [&t](int x, int y) {
            solid_line(x - 3, y - 3, x + 3, y + 3, t.dim);
            solid_line(x - 3, y + 3, x + 3, y - 3, t.dim);
        });
    if (warned.lowest_at)
        legend_entry(w.lowest_sample, [&t](int x, int y) { ring(x, y, t.true_error, true); });
    if (warned.several_minima)
        legend_entry(w.minima_samples, [&t](int x, int y) { ring(x, y, t.true_error, false); });
    const std::string range = fill(s.zoomed ? w.zoomed : w.x_range, {rounded(xr.lo, 6), rounded(xr.hi, 6)});
    text(plot_box.left + 4, plot_box.top + 1, fitted(range, legend - plot_box.left - 8), t.dim, t.background);

    // The frame, the zero line, and the current interval shaded.
    setcolor(t.grid);
    rectangle(curve_left - 1, curve_top - 1, curve_right + 1, curve_bottom + 1);
    if (yr.lo < 0 && yr.hi > 0)
        solid_line(curve_left, yr.row(0), curve_right, yr.row(0), t.grid);
    const int col_a = xr.column(row.a), col_b = xr.column(row.b);
    fill({std::max(col_a, curve_left), curve_top, std::min(col_b, curve_right) + 1, axis_y}, t.shade);
    text(curve_left - 6, curve_top - 2, scale_number(yr.hi), t.dim, t.background, RIGHT_TEXT, TOP_TEXT);
    text(curve_left - 6, curve_bottom + 2, scale_number(yr.lo), t.dim, t.background, RIGHT_TEXT, BOTTOM_TEXT);

    // The curve, cut at the curve's area and broken where f is not finite.
    setviewport(curve_left, curve_top, curve_right, curve_bottom, 1);
    setcolor(t.curve);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    for (int c = curve_left; c < curve_right; ++c) {
        const double f0 = values[static_cast<std::size_t>(c - curve_left)];
        const double f1 = values[static_cast<std::size_t>(c - curve_left + 1)];
        // Not across a pole: from beyond one edge of the area to beyond the other.
        const int y0 = yr.row(f0), y1 = yr.row(f1);
        const bool jumps = (y0 < curve_top && y1 > curve_bottom) || (y1 < curve_top && y0 > curve_bottom);
        if (std::isfinite(f0) && std::isfinite(f1) && !jumps)
            line(c - curve_left, y0 - curve_top, c + 1 - curve_left, y1 - curve_top);
    }
    // The samples behind the warnings, on the curve.
    const Objective f{lesson.problem.f, lesson.problem.maximise};
    if (warned.several_minima)
        for (double x : warned.minima_at)
            ring(xr.column(x) - curve_left, yr.row(f.f(x)) - curve_top, t.true_error, false);
    if (warned.lowest_at)
        ring(xr.column(*warned.lowest_at) - curve_left, yr.row(f.f(*warned.lowest_at)) - curve_top, t.true_error, true);
    setviewport(0, 0, window_width - 1, window_height - 1, 1);
    for (double x : warned.skipped_at) {
        const int c = xr.column(x);
        if (c >= curve_left && c <= curve_right)
            solid_line(c, axis_y - 10, c, axis_y - 7, t.dim);
    }

    // The points: a and b's lines up the whole area, the inner points'
    // dashed from f's value down to the axis.
    const bool first_row = s.step == 0;
    const bool carried_l = !first_row && row.moved == 'a'; // xL is the old xR
    const bool carried_r = !first_row && row.moved == 'b';
    const Point points[] = {
        {"a", row.a, Shape::square, t.ends, true, std::nullopt},
        {"b", row.b, Shape::diamond, t.ends, true, std::nullopt},
        {"xL", row.xL, Shape::triangle_up, t.left, !carried_l, row.fL},
        {"xR", row.xR, Shape::triangle_down, t.right, !carried_r, row.fR},
    };
    std::vector<std::pair<int, const Point*>> at;
    for (const Point& p : points) {
        const int c = xr.column(p.x);
        if (c < curve_left - 2 || c > curve_right + 2)
            continue;
        if (p.shape == Shape::square || p.shape == Shape::diamond) {
            solid_line(c, curve_top, c, axis_y, p.colour);
        } else {
            const int top = p.value && std::isfinite(*p.value) ? std::clamp(yr.row(*p.value), curve_top, axis_y) : curve_top;
            dashed_line(c, top, c, axis_y, p.colour);
            if (p.value && std::isfinite(*p.value) && top == yr.row(*p.value))
                ring(c, top, p.colour, true);
        }
        at.emplace_back(c, &p);
    }
    solid_line(curve_left, axis_y, curve_right, axis_y, t.dim);
    if (s.step == s.steps() && lesson.run.stop.reason == StopReason::ok) {
        // The final interval, dashed, around the shading.
        setlinestyle(DASHED_LINE, 0, THICK_WIDTH);
        setcolor(t.final);
        rectangle(col_a - 2, curve_top - 3, col_b + 2, axis_y + 9);
        setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    }
    for (const auto& [c, p] : at)
        marker(p->shape, c, axis_y, p->colour, t.outline, p->filled, t.background);
    draw_labels(at, t);
}

} // namespace lekcja::okno
