// The parts of the lesson's window, each drawn whole into its own box of
// layout.h from the State alone.
#pragma once

#include <optional>
#include <string>

#include "okno/state.h"
#include "okno/theme.h"
#include "okno/words.h"

namespace lekcja::okno {

void draw_form(const State& s, const Theme& t, const Words& w);
void draw_plot(const State& s, const Theme& t, const Words& w);
void draw_table(const State& s, const Theme& t, const Words& w);
void draw_width_plot(const State& s, const Theme& t, const Words& w);
void draw_panel(const State& s, const Theme& t, const Words& w);
void draw_status(const State& s, const Theme& t, const Words& w);
void draw_help(const State& s, const Theme& t, const Words& w);

// A number as the table and the panel show it: "%.6f", or "%.17g" at full
// precision; "—" for a value that does not exist.
std::string number(double v, bool full_digits);
std::string number(const std::optional<double>& v, bool full_digits);
// "%.Nf" with N decimals.
std::string fixed(double v, int decimals);
// A number to a few significant digits, for the plots' scales.
std::string rounded(double v, int digits);

// Where the plot of f puts x: the column curve_left + (x - lo)/(hi - lo)
// of the curve's width, rounded to the nearest; lo and hi are [a, b] of
// row 0, or with the zoom on the current interval and a tenth of its width
// either side.
struct XRange {
    double lo, hi;
    int column(double x) const;
};
XRange plot_range(const State& s);

// The table row (a step) under (x, y), if one is shown there.
std::optional<int> row_at(const State& s, int x, int y);
// The form's field under (x, y).
std::optional<Focus> field_at(int x, int y);

} // namespace lekcja::okno
