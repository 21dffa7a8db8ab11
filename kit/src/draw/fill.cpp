#include "draw/fill.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <deque>

#include "draw/rounding.h"

namespace bgi {

Tile pattern_tile(int pattern)
{
    static constexpr std::array<Tile, 12> tiles{{
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // EMPTY_FILL
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, // SOLID_FILL
        {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}, // LINE_FILL
        {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // LTSLASH_FILL
        {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70}, // SLASH_FILL
        {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1}, // BKSLASH_FILL
        {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B}, // LTBKSLASH_FILL
        {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}, // HATCH_FILL
        {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // XHATCH_FILL
        {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33}, // INTERLEAVE_FILL
        {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00}, // WIDE_DOT_FILL
        {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}, // CLOSE_DOT_FILL
    }};
    return tiles[static_cast<std::size_t>(std::clamp(pattern, 0, 11))];
}

void fill_span(Image& image, int y, int x0, int x1, const FillStyle& style)
{
    if (x0 >= x1)
        return;
    std::uint8_t* row = image.row(y);
    const std::uint8_t bits = style.tile[static_cast<std::size_t>(y & 7)];
    if (bits == 0xFF || bits == 0x00) {
        std::memset(row + x0, bits ? style.colour : style.background, static_cast<std::size_t>(x1 - x0));
        return;
    }
    std::uint8_t eight[8];
    for (int i = 0; i < 8; ++i)
        eight[i] = bits & (0x80 >> i) ? style.colour : style.background;
    for (int x = x0; x < x1; ++x)
        row[x] = eight[x & 7];
}

Rect fill_rect(Image& image, Rect r, Rect clip, const FillStyle& style)
{
    r = r.intersect(clip).intersect(image.bounds());
    for (int y = r.top; y < r.bottom; ++y)
        fill_span(image, y, r.left, r.right, style);
    return r;
}

namespace {

// Which pixels a flood fill has taken, kept only for the rows it has
// reached, so that its memory follows the area filled, not the clip. A
// fill is connected: the rows it reaches grow one at a time at either end.
class Taken {
public:
    explicit Taken(const Rect& clip) : left_(clip.left), words_(static_cast<std::size_t>(clip.width() + 63) / 64) {}

    // The row's bits, or nullptr where nothing of it is taken; column x is
    // bit (x - left) % 64 of word (x - left) / 64.
    const std::uint64_t* row(int y) const
    {
        if (y < first_ || y >= first_ + static_cast<int>(rows_.size()))
            return nullptr;
        const std::vector<std::uint64_t>& r = rows_[static_cast<std::size_t>(y - first_)];
        return r.empty() ? nullptr : r.data();
    }
    int left() const { return left_; }

    // Columns l to r, inclusive.
    void take(int y, int l, int r)
    {
        std::vector<std::uint64_t>& row = at(y);
        if (row.empty())
            row.resize(words_);
        const auto from = static_cast<unsigned>(l - left_), to = static_cast<unsigned>(r - left_) + 1;
        for (unsigned i = from; i < to;) {
            // Whole words at a time where the span covers them.
            const unsigned end = std::min(to, (i | 63) + 1);
            const std::uint64_t ones = end - i == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << (end - i)) - 1);
            row[i >> 6] |= ones << (i & 63);
            i = end;
        }
    }

private:
    std::vector<std::uint64_t>& at(int y)
    {
        if (rows_.empty())
            first_ = y;
        for (; y < first_; --first_)
            rows_.emplace_front();
        while (y >= first_ + static_cast<int>(rows_.size()))
            rows_.emplace_back();
        return rows_[static_cast<std::size_t>(y - first_)];
    }

    int left_;
    std::size_t words_;
    int first_ = 0;
    std::deque<std::vector<std::uint64_t>> rows_;
};

} // namespace

Rect flood_fill(Image& image, Rect clip, int x, int y, std::uint8_t border, const FillStyle& style)
{
    clip = clip.intersect(image.bounds());
    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom || image.at(x, y) == border)
        return {};
    // The fill's own pixels are never read back: what it has taken is kept apart.
    Taken taken(clip);
    // A row as the fill sees it: a column is open when it is neither the
    // border nor taken. Runs are found a word of taken bits and a memchr
    // of the border at a time, not column by column.
    struct Row {
        const std::uint8_t* pixels;
        const std::uint64_t* taken; // nullptr: nothing taken yet
        int left;
        std::uint8_t border;

        bool open(int px) const { return pixels[px] != border && !is_taken(px); }
        bool is_taken(int px) const
        {
            const auto i = static_cast<unsigned>(px - left);
            return taken && (taken[i >> 6] >> (i & 63) & 1);
        }
        // The first column in [px, end) whose taken bit is `bit`, or end.
        int next_taken(int px, int end, bool bit) const
        {
            if (!taken)
                return bit ? end : px;
            for (auto i = static_cast<unsigned>(px - left), e = static_cast<unsigned>(end - left); i < e;
                 i = (i | 63) + 1) {
                const std::uint64_t w = (bit ? taken[i >> 6] : ~taken[i >> 6]) >> (i & 63);
                if (w)
                    return std::min(end, static_cast<int>(i + static_cast<unsigned>(std::countr_zero(w))) + left);
            }
            return end;
        }
        // The first closed column in [px, end), or end.
        int closed_from(int px, int end) const
        {
            const void* hit = std::memchr(pixels + px, border, static_cast<std::size_t>(end - px));
            const int at = hit ? static_cast<int>(static_cast<const std::uint8_t*>(hit) - pixels) : end;
            return next_taken(px, at, true);
        }
        // The first open column in [px, end), or end.
        int open_from(int px, int end) const
        {
            while (px < end) {
                px = next_taken(px, end, false);
                if (px < end && pixels[px] != border)
                    return px;
                while (px < end && pixels[px] == border)
                    ++px;
            }
            return end;
        }
    };
    const auto row_of = [&](int py) { return Row{image.row(py), taken.row(py), taken.left(), border}; };

    Bounds changed;
    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        auto [sx, sy] = seeds.back();
        seeds.pop_back();
        const Row here = row_of(sy);
        if (!here.open(sx))
            continue;
        int l = sx;
        while (l > clip.left && here.open(l - 1))
            --l;
        const int r = here.closed_from(sx, clip.right) - 1;
        taken.take(sy, l, r);
        // Seeds for the rows above and below: one per run of open pixels.
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < clip.top || ny >= clip.bottom)
                continue;
            const Row next = row_of(ny);
            for (int px = next.open_from(l, r + 1); px <= r; px = next.open_from(next.closed_from(px, r + 1), r + 1))
                seeds.emplace_back(px, ny);
        }
        fill_span(image, sy, l, r + 1, style);
        changed.add(sy, l, r + 1);
    }
    return changed.rect();
}

Rect fill_polygon(Image& image, Rect clip, const std::vector<Point>& points, const FillStyle& style)
{
    clip = clip.intersect(image.bounds());
    if (points.size() < 3 || clip.empty())
        return {};
    // The edge table: each edge that is not level, in the order of the
    // first row it crosses. An edge crosses the rows from its upper end to
    // just above its lower one, so a vertex between two edges is crossed once.
    struct Edge {
        std::int64_t from, to; // rows crossed: from <= y < to
        Point a, b;            // as the polygon lists them, for the same rounding either way
    };
    std::vector<Edge> edges;
    edges.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        const std::int64_t from = std::min(a.second, b.second), to = std::max(a.second, b.second);
        if (from == to || to <= clip.top || from >= clip.bottom)
            continue;
        edges.push_back({from, to, a, b});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.from < r.from; });
    const int top = clip.top, bottom = clip.bottom - 1;
    Bounds changed;
    std::vector<const Edge*> active;
    std::vector<double> xs;
    // For rows crossed by many edges: a flip of the parity, and a crossing
    // right on a pixel's centre, for each column (one to spare at the right).
    constexpr std::size_t many_crossings = 64;
    std::vector<std::uint8_t> flips, on_it;
    if (edges.size() > many_crossings)
        flips.resize(static_cast<std::size_t>(clip.width()) + 1), on_it.resize(flips.size());
    std::size_t next = 0;
    const int first = edges.empty() ? bottom + 1 : static_cast<int>(std::max<std::int64_t>(top, edges[0].from));
    for (int y = first; y <= bottom && (next < edges.size() || !active.empty()); ++y) {
        while (next < edges.size() && edges[next].from <= y)
            active.push_back(&edges[next++]);
        std::erase_if(active, [y](const Edge* e) { return e->to <= y; });
        const auto crossing = [y](const Edge* e) {
            const Point& a = e->a;
            const Point& b = e->b;
            return double(a.first) + double(y - a.second) * double(b.first - a.first) / double(b.second - a.second);
        };
        if (active.size() > many_crossings) {
            // Too many to sort each row: the even-odd rule by a parity
            // flip at each crossing, a pass along the row. A pixel is in
            // when an odd number of crossings lie at or left of its centre,
            // or one lies right on it (it ends a span then, or starts one).
            std::fill(flips.begin(), flips.end(), std::uint8_t{0});
            std::fill(on_it.begin(), on_it.end(), std::uint8_t{0});
            for (const Edge* e : active) {
                const double x = crossing(e);
                if (x >= double(clip.right))
                    continue; // right of every pixel of the row
                const double first_in = ceil_of(std::max(x, double(clip.left)));
                const auto at = static_cast<std::size_t>(first_in - clip.left);
                flips[at] ^= 1;
                if (x == first_in)
                    on_it[at] = 1;
            }
            std::uint8_t parity = 0;
            int run = -1; // where the span being passed began
            for (int x = clip.left; x <= clip.right; ++x) {
                const std::size_t i = static_cast<std::size_t>(x - clip.left);
                parity ^= flips[i];
                const bool in = x < clip.right && (parity || on_it[i]);
                if (in && run < 0) {
                    run = x;
                } else if (!in && run >= 0) {
                    fill_span(image, y, run, x, style);
                    changed.add(y, run, x);
                    run = -1;
                }
            }
            continue;
        }
        xs.clear();
        for (const Edge* e : active)
            xs.push_back(crossing(e));
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            const double from = ceil_of(std::max(xs[i], double(clip.left)));
            const double to = floor_of(std::min(xs[i + 1], double(clip.right - 1)));
            if (from > to)
                continue;
            fill_span(image, y, int(from), int(to) + 1, style);
            changed.add(y, int(from), int(to) + 1);
        }
    }
    return changed.rect();
}

} // namespace bgi
