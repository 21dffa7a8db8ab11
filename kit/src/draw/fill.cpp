#include "draw/fill.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>

#include "draw/line_walk.h"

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
// reached: one store with room for the clip's rows, left as it comes
// (untouched pages cost no memory) and each row's bits cleared as the fill
// first reaches it, so that what the fill writes follows the area filled,
// not the clip, and no row costs an allocation.
class Taken {
public:
    explicit Taken(const Rect& clip)
        : left_(clip.left), top_(clip.top), words_(static_cast<std::size_t>(clip.width() + 63) / 64),
          at_(static_cast<std::size_t>(clip.height()), none),
          bits_(new std::uint64_t[words_ * static_cast<std::size_t>(clip.height())]) // left as it comes
    {
    }

    // The row's bits, or nullptr where nothing of it is taken; column x is
    // bit (x - left) % 64 of word (x - left) / 64. Valid until the next take.
    const std::uint64_t* row(int y) const
    {
        const std::uint32_t at = at_[static_cast<std::size_t>(y - top_)];
        return at == none ? nullptr : bits_.get() + at;
    }
    int left() const { return left_; }

    // Columns l to r, inclusive.
    void take(int y, int l, int r)
    {
        std::uint64_t* row = at(y);
        const auto from = static_cast<unsigned>(l - left_), last = static_cast<unsigned>(r - left_);
        const std::uint64_t all = ~std::uint64_t{0};
        const std::uint64_t head = all << (from & 63), tail = all >> (63 - (last & 63));
        const unsigned first_word = from >> 6, last_word = last >> 6;
        if (first_word == last_word) {
            row[first_word] |= head & tail;
            return;
        }
        // The words between the ends wholly.
        row[first_word] |= head;
        for (unsigned w = first_word + 1; w < last_word; ++w)
            row[w] = all;
        row[last_word] |= tail;
    }

private:
    static constexpr std::uint32_t none = ~std::uint32_t{0};

    std::uint64_t* at(int y)
    {
        std::uint32_t& at = at_[static_cast<std::size_t>(y - top_)];
        if (at == none) {
            at = static_cast<std::uint32_t>(used_);
            std::memset(bits_.get() + used_, 0, words_ * sizeof(std::uint64_t));
            used_ += words_;
        }
        return bits_.get() + at;
    }

    int left_, top_;
    std::size_t words_;
    std::vector<std::uint32_t> at_;   // by row of the clip: where its bits start, or none
    std::unique_ptr<std::uint64_t[]> bits_; // [0, used_) given to rows
    std::size_t used_ = 0;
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
    // A seed is a run of open pixels found in a row next to a span filled:
    // from its first column to the last one known open, and whether it may
    // go on past either end (where it met the span's own ends). The rest of
    // a run is never looked at twice. A run taken meanwhile was taken whole,
    // as each take is a whole run, so its first column tells.
    struct Seed {
        int from, to, y;
        bool more_left, more_right;
    };
    std::vector<Seed> seeds{{x, x, y, true, true}};
    while (!seeds.empty()) {
        const Seed sd = seeds.back();
        seeds.pop_back();
        const Row here = row_of(sd.y);
        if (!here.open(sd.from))
            continue;
        int l = sd.from;
        if (sd.more_left)
            while (l > clip.left && here.open(l - 1))
                --l;
        const int r = sd.more_right ? here.closed_from(sd.to, clip.right) - 1 : sd.to;
        taken.take(sd.y, l, r);
        // Seeds for the rows above and below: one per run of open pixels.
        for (int ny : {sd.y - 1, sd.y + 1}) {
            if (ny < clip.top || ny >= clip.bottom)
                continue;
            const Row next = row_of(ny);
            for (int px = next.open_from(l, r + 1); px <= r;) {
                const int end = next.closed_from(px, r + 1);
                seeds.push_back({px, end - 1, ny, px == l, end == r + 1});
                px = next.open_from(end, r + 1);
            }
        }
        fill_span(image, sd.y, l, r + 1, style);
        changed.add(sd.y, l, r + 1);
    }
    return changed.rect();
}

namespace {

// The integer quotient rounded down, for a positive divisor.
template <class Int>
Int floor_div(Int a, Int b)
{
    const Int q = a / b;
    return q * b > a ? q - 1 : q;
}

// An edge of a polygon that is not level, as the rows cross it from its
// upper end down: its crossing x = xi + r / dy (0 <= r < dy) carried from
// row to row by whole steps and a remainder.
struct ActiveEdge {
    std::int64_t key;   // key_of the crossing in the row at hand
    std::int64_t xi, r, dy, step, step_r;
    std::int64_t to;    // rows crossed: start <= y < to
    std::int64_t start; // the first row it crosses inside the clip

    // A value that grows with the crossing: 2 x + 1 where x is whole, the
    // next even number above 2 x where it is not, so the key alone gives
    // the first pixel at or right of the crossing (key >> 1) and the last
    // at or left of it ((key - 1) >> 1).
    std::int64_t key_of() const { return 2 * xi + (r > 0 ? 2 : 1); }
    // Without a branch: an edge's carries come in no order a predictor learns.
    void next_row()
    {
        xi += step;
        r += step_r;
        const bool carry = r >= dy;
        r -= carry ? dy : 0;
        xi += carry;
        key = key_of();
    }
};

} // namespace

Rect fill_polygon(Image& image, Rect clip, const std::vector<Point>& points, const FillStyle& style)
{
    clip = clip.intersect(image.bounds());
    if (points.size() < 3 || clip.empty())
        return {};
    // The edge table: each edge that is not level and crosses the clip's
    // rows, in the order of the first row it crosses there. An edge crosses
    // the rows from its upper end to just above its lower one, so a vertex
    // between two edges is crossed once.
    std::vector<ActiveEdge> edges;
    edges.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        Point a = points[i], b = points[(i + 1) % points.size()];
        if (a.second == b.second)
            continue;
        if (a.second > b.second)
            std::swap(a, b);
        if (b.second <= clip.top || a.second >= clip.bottom)
            continue;
        ActiveEdge e;
        e.start = std::max<std::int64_t>(a.second, clip.top);
        e.to = b.second;
        e.dy = b.second - a.second;
        const std::int64_t dx = b.first - a.first;
        e.step = floor_div(dx, e.dy);
        e.step_r = dx - e.step * e.dy;
        // The crossing at its first row: products of int spans may pass
        // 2^63, and take 128 bits then only.
        const std::int64_t down = e.start - a.second;
        constexpr std::int64_t fits = std::int64_t{1} << 31;
        if (down < fits && dx > -fits && dx < fits) {
            const std::int64_t num = down * dx, whole = floor_div(num, e.dy);
            e.xi = a.first + whole;
            e.r = num - whole * e.dy;
        } else {
            const wide_int num = wide_int{down} * dx;
            const wide_int whole = floor_div<wide_int>(num, e.dy);
            e.xi = a.first + static_cast<std::int64_t>(whole);
            e.r = static_cast<std::int64_t>(num - whole * e.dy);
        }
        e.key = e.key_of();
        edges.push_back(e);
    }
    std::sort(edges.begin(), edges.end(), [](const ActiveEdge& l, const ActiveEdge& r) { return l.start < r.start; });
    const std::int64_t left = clip.left, right = clip.right - 1, bottom = clip.bottom - 1;
    Bounds changed;
    // Kept in the order of their crossings, one after another in memory, as
    // each row visits them all: from row to row only edges that cross each
    // other swap, so an insertion sort has little to do, and only when the
    // pass that stepped them found two out of order.
    std::vector<ActiveEdge> active, merged;
    const auto by_key = [](const ActiveEdge& l, const ActiveEdge& r) { return l.key < r.key; };
    std::size_t next = 0;
    std::int64_t next_end = std::numeric_limits<std::int64_t>::max(); // the first row an active edge no longer crosses
    bool sorted = true;
    bool tangled = false; // the list left unsorted; each row's crossings found by parity
    std::vector<std::uint8_t> flips, on_it; // a tangled row's, a column each
    // A solid style's spans are plain runs of one colour.
    const bool solid = std::all_of(style.tile.begin(), style.tile.end(), [&](std::uint8_t b) { return b == style.tile[0]; }) &&
                       (style.tile[0] == 0xFF || style.tile[0] == 0x00);
    const std::uint8_t solid_colour = style.tile[0] ? style.colour : style.background;
    for (std::int64_t y = edges.empty() ? bottom + 1 : edges[0].start; y <= bottom;) {
        if (!sorted && !tangled) {
            // Where many edges cross in each row (a tangle of random points
            // has hundreds of thousands active), the insertion sort's moves
            // grow with the square of them: past one move for two edges, the
            // list is left unsorted, and each row finds its spans by parity.
            const std::size_t budget = active.size() / 2 + 64;
            std::size_t moves = 0;
            for (std::size_t i = 1; i < active.size() && !tangled; ++i) {
                if (active[i - 1].key <= active[i].key)
                    continue;
                const ActiveEdge e = active[i];
                std::size_t j = i;
                for (; j > 0 && active[j - 1].key > e.key; --j)
                    active[j] = active[j - 1];
                moves += i - j;
                active[j] = e;
                tangled = moves > budget;
            }
            sorted = true;
        }
        // The edges that end above this row out, and those that start here
        // in, sorted among themselves: one pass over the list for both.
        const bool ending = y >= next_end;
        const bool starting = next < edges.size() && edges[next].start <= y;
        if (ending || starting) {
            const std::size_t from = next;
            for (; next < edges.size() && edges[next].start <= y; ++next)
                ;
            const auto first = edges.begin() + static_cast<std::ptrdiff_t>(from);
            const auto last = edges.begin() + static_cast<std::ptrdiff_t>(next);
            if (!tangled)
                std::sort(first, last, by_key);
            merged.resize(active.size() + (next - from));
            auto out = merged.begin();
            auto in = first;
            next_end = std::numeric_limits<std::int64_t>::max();
            for (const ActiveEdge& e : active) {
                if (e.to <= y)
                    continue;
                for (; in != last && in->key < e.key; ++in)
                    next_end = std::min(next_end, in->to), *out++ = *in;
                next_end = std::min(next_end, e.to), *out++ = e;
            }
            for (; in != last; ++in)
                next_end = std::min(next_end, in->to), *out++ = *in;
            merged.resize(static_cast<std::size_t>(out - merged.begin()));
            active.swap(merged);
        }
        if (active.empty()) {
            if (next == edges.size())
                break;
            y = edges[next].start;
            continue;
        }
        // Between each pair of crossings: the pixels whose centres lie from
        // the first to the second, both included. Then each pair steps on.
        const int row = static_cast<int>(y);
        std::int64_t first_from = right + 1, last_to = left - 1; // the row's changed columns
        const auto span = [&](std::int64_t from, std::int64_t to) {
            if (solid)
                store_run(image.row(row) + from, static_cast<std::size_t>(to - from + 1), solid_colour);
            else
                fill_span(image, row, static_cast<int>(from), static_cast<int>(to) + 1, style);
            first_from = std::min(first_from, from);
            last_to = to;
        };
        if (tangled) {
            // The even-odd rule by a flip of the parity at each crossing's
            // first pixel, over the columns from the leftmost crossing to
            // the rightmost only: a pixel is in when an odd number of
            // crossings lie at or left of its centre, or one lies on it,
            // as the pairs below have it.
            if (flips.empty())
                flips.resize(static_cast<std::size_t>(right - left + 1)), on_it.resize(flips.size());
            std::int64_t lo = right + 1, hi = left - 1;
            for (ActiveEdge& e : active) {
                std::int64_t c = e.key >> 1;
                const bool on_centre = (e.key & 1) && c >= left;
                e.next_row();
                if (c > right)
                    continue;
                c = std::max(c, left);
                flips[static_cast<std::size_t>(c - left)] ^= 1;
                on_it[static_cast<std::size_t>(c - left)] |= on_centre;
                lo = std::min(lo, c);
                hi = std::max(hi, c);
            }
            std::uint8_t parity = 0;
            std::int64_t run = -1; // where the span being passed began
            for (std::int64_t c = lo; c <= hi; ++c) {
                const std::size_t i = static_cast<std::size_t>(c - left);
                parity ^= flips[i];
                const bool in = parity || on_it[i];
                flips[i] = on_it[i] = 0;
                if (in && run < 0) {
                    run = c;
                } else if (!in && run >= 0) {
                    span(run, c - 1);
                    run = -1;
                }
            }
            // Crossings right of the clip leave the rest of the row inside.
            if (parity && run < 0)
                run = hi + 1;
            if (run >= 0)
                span(run, parity ? right : hi);
            if (first_from <= last_to)
                changed.add(row, static_cast<int>(first_from), static_cast<int>(last_to) + 1);
            ++y;
            continue;
        }
        std::int64_t last_key = std::numeric_limits<std::int64_t>::min();
        const std::size_t pairs = active.size() / 2 * 2;
        for (std::size_t i = 0; i < pairs; i += 2) {
            ActiveEdge& a = active[i];
            ActiveEdge& b = active[i + 1];
            const std::int64_t from = std::max(a.key >> 1, left);
            const std::int64_t to = std::min((b.key - 1) >> 1, right);
            if (from <= to)
                span(from, to);
            a.next_row();
            b.next_row();
            sorted &= last_key <= a.key && a.key <= b.key;
            last_key = b.key;
        }
        if (pairs < active.size()) {
            active.back().next_row();
            sorted &= last_key <= active.back().key;
        }
        if (first_from <= last_to)
            changed.add(row, static_cast<int>(first_from), static_cast<int>(last_to) + 1);
        ++y;
    }
    return changed.rect();
}

} // namespace bgi
