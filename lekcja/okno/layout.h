// Where each part of the lesson's window lies in its 960 x 640 picture.
// The parts never overlap, so each is drawn whole by its own function.
#pragma once

namespace lekcja::okno {

// Columns left .. right - 1 and rows top .. bottom - 1.
struct Box {
    int left, top, right, bottom;
    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

constexpr int window_width = 960;
constexpr int window_height = 640;
// The sans face's cell at size 1.
constexpr int line_height = 19;

constexpr Box form_box{0, 0, 960, 44};
constexpr Box plot_box{0, 46, 676, 314};
constexpr Box table_box{0, 316, 676, 615};
constexpr Box width_box{680, 46, 960, 276};
constexpr Box panel_box{680, 278, 960, 615};
constexpr Box status_box{0, 617, 960, 640};

// Inside the plot of f: the curve's area (both edges included), the axis
// the markers stand on, and the lanes of their labels under it.
constexpr int curve_left = 60, curve_right = 664;
constexpr int curve_top = 68, curve_bottom = 232;
constexpr int axis_y = 242;
constexpr int label_top = 252; // lane i's cells start at label_top + i * line_height
constexpr int label_lanes = 3;

// The table: a header line, then one line a row (two at full precision).
constexpr int table_header = table_box.top + 2;
constexpr int table_first_row = table_header + line_height + 2;
constexpr int table_lines = (table_box.bottom - table_first_row) / line_height;

} // namespace lekcja::okno
