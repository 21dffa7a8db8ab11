// The table of the rows so far, the current one (the last shown) on a
// highlighted band. In the row, the end that moved carries an arrow and
// the value computed in this step its point's marker; a value never
// computed is "—". At full precision each row takes two lines, a, xL and
// f(xL) over b, xR and f(xR).
#include <graphics.h>

#include <algorithm>

#include "okno/paint.h"
#include "okno/parts.h"

namespace lekcja::okno {

namespace {

constexpr int k_right = 22;    // the k column's right edge
constexpr int arrow_left = 25; // the column of the arrow that says which end moved

// The number columns' left edges and widths: a, b, xL, xR, f(xL), f(xR)
// on one line; at full precision a over b, xL over xR, f(xL) over f(xR).
// Each number is right-aligned a pixel short of its column's right edge,
// and at most 4 pixels short of its neighbour's.
constexpr int one_line_left[] = {38, 144, 250, 356, 462, 568};
constexpr int one_line_width[] = {106, 106, 106, 106, 106, 106};
constexpr int two_lines_left[] = {38, 236, 434};
constexpr int two_lines_width[] = {198, 198, 240};

// The number in its column: at six decimals, or with fewer where those
// would not fit (a value in the thousands), then as 1.234e+20, and only
// then cut as fitted() cuts.
std::string in_column(const std::optional<double>& v, bool full, int room)
{
    std::string shown = number(v, full);
    if (!full && v) {
        for (int decimals = 5; decimals >= 0 && text_width(shown) > room; --decimals)
            shown = fixed(*v, decimals);
        if (text_width(shown) > room)
            shown = rounded(*v, 4);
    }
    return fitted(shown, room);
}

int rows_shown(const State& s)
{
    return s.full_digits ? table_lines / 2 : table_lines;
}

int first_shown(const State& s)
{
    return std::max(0, s.step - rows_shown(s) + 1);
}

// An arrow pointing the way the end moved: right for a, left for b.
void arrow(int x, int y, bool rightwards, int colour)
{
    setfillstyle(SOLID_FILL, colour);
    for (int i = 0; i < 5; ++i) {
        const int at = rightwards ? x + 6 + i : x + 4 - i;
        bar(at, y - 4 + i, at + 1, y + 5 - i);
    }
    bar(rightwards ? x : x + 5, y - 1, rightwards ? x + 6 : x + 11, y + 2);
}

} // namespace

void draw_table(const State& s, const Theme& t, const Words&)
{
    fill(table_box, t.background);
    const bool full = s.full_digits;
    const Box header{table_box.left, table_header, table_box.right, table_first_row - 1};
    fill(header, t.panel);
    text(k_right, table_header, "k", t.dim, t.panel, RIGHT_TEXT);
    const char* const one_line[] = {"a", "b", "xL", "xR", "f(xL)", "f(xR)"};
    const char* const two_lines[] = {"a / b", "xL / xR", "f(xL) / f(xR)"};
    for (int c = 0; c < (full ? 3 : 6); ++c) {
        const int right = full ? two_lines_left[c] + two_lines_width[c] - 1 : one_line_left[c] + one_line_width[c] - 1;
        text(right, table_header, full ? two_lines[c] : one_line[c], t.dim, t.panel, RIGHT_TEXT);
    }
    if (!s.lesson)
        return;
    const Run& run = s.lesson->run;
    const int lines = full ? 2 : 1;
    for (int k = first_shown(s); k <= s.step; ++k) {
        const Row& row = run.rows[static_cast<std::size_t>(k)];
        const int top = table_first_row + (k - first_shown(s)) * lines * line_height;
        const bool current = k == s.step;
        const int bg = current ? t.highlight : t.background;
        if (current)
            fill({table_box.left, top, table_box.right, top + lines * line_height}, t.highlight);
        else if (full)
            solid_line(table_box.left, top + 2 * line_height - 1, table_box.right - 1, top + 2 * line_height - 1, t.grid);
        text(k_right, top, std::to_string(k), t.text, bg, RIGHT_TEXT);
        if (row.moved)
            arrow(arrow_left, top + line_height / 2, row.moved == 'a', t.ends);
        const std::optional<double> values[] = {row.a, row.b, row.xL, row.xR, row.fL, row.fR};
        const bool new_left = k == 0 || row.moved == 'b';
        const bool new_right = k == 0 || row.moved == 'a';
        for (int i = 0; i < 6; ++i) {
            const int column = full ? i / 2 : i;
            const int y = top + (full ? i % 2 : 0) * line_height;
            const int left = full ? two_lines_left[column] : one_line_left[column];
            const int width = full ? two_lines_width[column] : one_line_width[column];
            text(left + width - 1, y, in_column(values[i], full, width - 5), t.text, bg, RIGHT_TEXT);
            // Underlined: the end that moved in this step, and the value
            // computed in it, in their points' colours.
            int mark = -1;
            if ((i == 0 && row.moved == 'a') || (i == 1 && row.moved == 'b'))
                mark = t.ends;
            if ((i == 4 && new_left && row.fL) || (i == 5 && new_right && row.fR))
                mark = i == 4 ? t.left : t.right;
            if (mark != -1)
                fill({left + 8, y + line_height - 3, left + width - 1, y + line_height - 1}, mark);
        }
    }
}

std::optional<int> row_at(const State& s, int x, int y)
{
    if (!s.lesson || !table_box.contains(x, y) || y < table_first_row)
        return std::nullopt;
    const int per_row = (s.full_digits ? 2 : 1) * line_height;
    const int k = first_shown(s) + (y - table_first_row) / per_row;
    if (k > s.step)
        return std::nullopt;
    return k;
}

} // namespace lekcja::okno
