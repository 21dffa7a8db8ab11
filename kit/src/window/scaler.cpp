#include "window/scaler.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace bgi {

namespace {

// Pixels past its end in a line that across() fills.
constexpr int spare = 8;

// a and b mixed, w 256ths of b: per channel, in two lanes.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, int w)
{
    const auto wb = static_cast<std::uint32_t>(w), wa = 256 - wb;
    const std::uint32_t rb = (((a & 0xFF00FF) * wa + (b & 0xFF00FF) * wb) >> 8) & 0xFF00FF;
    const std::uint32_t g = (((a & 0x00FF00) * wa + (b & 0x00FF00) * wb) >> 8) & 0x00FF00;
    return rb | g;
}

// Two rows mixed, w 256ths of the lower, into dst: as mix does, a byte
// at a time (the unused top byte stays 0), which vectorises.
void mix_rows(const std::uint32_t* upper, const std::uint32_t* lower, int n, int w, std::uint32_t* dst)
{
    const auto* __restrict a = reinterpret_cast<const std::uint8_t*>(upper);
    const auto* __restrict b = reinterpret_cast<const std::uint8_t*>(lower);
    auto* __restrict d = reinterpret_cast<std::uint8_t*>(dst);
    const auto wb = static_cast<unsigned>(w), wa = 256 - wb;
    for (std::ptrdiff_t i = 0; i < std::ptrdiff_t{n} * 4; ++i)
        d[i] = static_cast<std::uint8_t>((a[i] * wa + b[i] * wb) >> 8);
}

// Each picture pixel z window pixels wide, z known when compiled.
template <int Z>
void block_row(const std::uint8_t* src, int n, const MappedColours& colours, std::uint32_t* dst, int)
{
    for (int x = 0; x < n; ++x) {
        const std::uint32_t c = colours[src[x]];
        for (int k = 0; k < Z; ++k)
            dst[x * Z + k] = c;
    }
}

#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__)
// Sixteen pixels at a time where their colour numbers are all below 16 (a
// program's BGI colours, the common case): each of a colour's four bytes
// looked up by one byte shuffle from the first 16 colours' bytes, the four
// results interleaved into pixels. Sixteen with a higher number take the
// table as the plain loop does, so the pixels are the same.
template <int Z>
[[gnu::target("ssse3")]] void block_row_ssse3(const std::uint8_t* src, int n, const MappedColours& colours,
                                              std::uint32_t* dst, int)
{
    alignas(16) std::uint8_t lane[4][16];
    for (int i = 0; i < 16; ++i)
        for (int b = 0; b < 4; ++b)
            lane[b][i] = static_cast<std::uint8_t>(colours[static_cast<std::size_t>(i)] >> (8 * b));
    const __m128i t0 = _mm_load_si128(reinterpret_cast<const __m128i*>(lane[0]));
    const __m128i t1 = _mm_load_si128(reinterpret_cast<const __m128i*>(lane[1]));
    const __m128i t2 = _mm_load_si128(reinterpret_cast<const __m128i*>(lane[2]));
    const __m128i t3 = _mm_load_si128(reinterpret_cast<const __m128i*>(lane[3]));
    // Added with saturation, a number of 16 or more gets its top bit.
    const __m128i over = _mm_set1_epi8(0x70);
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        if (_mm_movemask_epi8(_mm_adds_epu8(v, over))) {
            block_row<Z>(src + x, 16, colours, dst + x * Z, Z);
            continue;
        }
        const __m128i b0 = _mm_shuffle_epi8(t0, v), b1 = _mm_shuffle_epi8(t1, v);
        const __m128i b2 = _mm_shuffle_epi8(t2, v), b3 = _mm_shuffle_epi8(t3, v);
        const __m128i lo01 = _mm_unpacklo_epi8(b0, b1), hi01 = _mm_unpackhi_epi8(b0, b1);
        const __m128i lo23 = _mm_unpacklo_epi8(b2, b3), hi23 = _mm_unpackhi_epi8(b2, b3);
        const __m128i p[4] = {_mm_unpacklo_epi16(lo01, lo23), _mm_unpackhi_epi16(lo01, lo23),
                              _mm_unpacklo_epi16(hi01, hi23), _mm_unpackhi_epi16(hi01, hi23)};
        auto* out = reinterpret_cast<__m128i*>(dst + x * Z);
        for (int k = 0; k < 4; ++k) {
            if constexpr (Z == 1) {
                _mm_storeu_si128(out + k, p[k]);
            } else {
                _mm_storeu_si128(out + 2 * k, _mm_unpacklo_epi32(p[k], p[k]));
                _mm_storeu_si128(out + 2 * k + 1, _mm_unpackhi_epi32(p[k], p[k]));
            }
        }
    }
    block_row<Z>(src + x, n - x, colours, dst + x * Z, Z);
}

bool has_ssse3()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

// At zooms past the compiled ones (a small picture in full screen).
void any_block_row(const std::uint8_t* src, int n, const MappedColours& colours, std::uint32_t* dst, int z)
{
    for (int x = 0; x < n; ++x)
        std::fill_n(dst + static_cast<std::ptrdiff_t>(x) * z, z, colours[src[x]]);
}

} // namespace

std::vector<Scaler::Tap> Scaler::taps(int picture, int shown)
{
    const double s = double(shown) / picture;
    // The whole factor: the one below the scale, raised where a window
    // pixel's centre may lie further than the smoothed band allows from a
    // picture pixel's (k >= s / (s - 1)).
    double k = std::floor(s);
    if (s > 1.0 + 1e-9)
        k = std::max(k, std::ceil(s / (s - 1.0) - 1e-9));
    else
        k = 1e9; // no larger: each window pixel is its picture pixel
    const double band = 0.5 - 0.5 / k; // of each pixel, from its centre, kept whole
    std::vector<Tap> out(static_cast<std::size_t>(shown));
    for (int x = 0; x < shown; ++x) {
        const double texel = (x + 0.5) / s;
        const double whole = std::floor(texel);
        const double from_centre = texel - whole - 0.5;
        const double at = whole + (from_centre - std::clamp(from_centre, -band, band)) * k + 0.5 - 0.5;
        int i = static_cast<int>(std::floor(at));
        int w = static_cast<int>(std::lround((at - i) * 256));
        if (w == 256)
            ++i, w = 0;
        if (i < 0)
            i = 0, w = 0;
        if (i >= picture - 1)
            i = picture - 1, w = 0;
        out[static_cast<std::size_t>(x)] = {i, w};
    }
    return out;
}

void Scaler::lay_out(const Presentation& view)
{
    view_ = view;
    if (view.whole()) {
        static constexpr BlockRow compiled[] = {block_row<1>, block_row<2>, block_row<3>, block_row<4>,
                                                block_row<5>, block_row<6>, block_row<7>, block_row<8>};
        const int z = view.whole_zoom();
        block_row_ = z >= 1 && z <= 8 ? compiled[z - 1] : any_block_row;
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__)
        if (has_ssse3() && (z == 1 || z == 2))
            block_row_ = z == 1 ? block_row_ssse3<1> : block_row_ssse3<2>;
#endif
        columns_.clear();
        rows_.clear();
        runs_.clear();
        return;
    }
    columns_ = taps(view.picture_w, view.shown_w);
    rows_ = taps(view.picture_h, view.shown_h);
    runs_.clear();
    for (int x = 0; x < static_cast<int>(columns_.size()); ++x) {
        const Tap& t = columns_[static_cast<std::size_t>(x)];
        if (!runs_.empty() && runs_.back().tap.i == t.i && runs_.back().tap.w == t.w)
            ++runs_.back().count;
        else
            runs_.push_back({t, x, 1});
    }
    upper_.assign(columns_.size() + spare, 0);
    lower_.assign(columns_.size() + spare, 0);
}

Rect Scaler::draw(const Image& picture, const MappedColours& colours, const Rect& r, WindowPixels& out)
{
    if (view_.whole())
        return draw_blocks(picture, colours, r, out);
    // The window columns and rows whose samples touch r, within the window.
    const auto first = [](const std::vector<Tap>& t, int i) {
        return static_cast<int>(std::partition_point(t.begin(), t.end(), [i](const Tap& s) { return s.i < i; }) -
                                t.begin());
    };
    const int x0 = std::max(first(columns_, r.left - 1), -view_.offset_x);
    const int x1 = std::min(first(columns_, r.right), out.width - view_.offset_x);
    const int y0 = std::max(first(rows_, r.top - 1), -view_.offset_y);
    const int y1 = std::min(first(rows_, r.bottom), out.height - view_.offset_y);
    if (x0 >= x1 || y0 >= y1)
        return {};
    // One picture row smoothed across, kept while the window rows use it.
    const auto across = [&](int row, std::vector<std::uint32_t>& line) {
        this->across(picture.row(row), colours, x0, x1, line.data());
    };
    int upper_row = -1, lower_row = -1;
    for (int y = y0; y < y1; ++y) {
        const Tap& t = rows_[static_cast<std::size_t>(y)];
        if (upper_row != t.i) {
            if (lower_row == t.i) {
                std::swap(upper_, lower_);
                std::swap(upper_row, lower_row);
            } else {
                across(t.i, upper_);
                upper_row = t.i;
            }
        }
        std::uint32_t* dst = out.row(view_.offset_y + y) + view_.offset_x;
        if (!t.w) {
            std::copy(upper_.begin() + x0, upper_.begin() + x1, dst + x0);
            continue;
        }
        if (lower_row != t.i + 1) {
            across(t.i + 1, lower_);
            lower_row = t.i + 1;
        }
        mix_rows(upper_.data() + x0, lower_.data() + x0, x1 - x0, t.w, dst + x0);
    }
    return {view_.offset_x + x0, view_.offset_y + y0, view_.offset_x + x1, view_.offset_y + y1};
}

// Window columns x0 to x1 of one picture row, in runs of columns alike.
void Scaler::across(const std::uint8_t* src, const MappedColours& colours, int x0, int x1,
                    std::uint32_t* line) const
{
    if (x0 == 0 && x1 == static_cast<int>(columns_.size())) {
        // The whole row, as a present of the whole picture draws it: no
        // run is cut.
        for (const Run& run : runs_) {
            const std::uint32_t a = colours[src[run.tap.i]];
            const std::uint32_t c = run.tap.w ? mix(a, colours[src[run.tap.i + 1]], run.tap.w) : a;
            std::uint32_t* p = line + run.first;
            if (run.count <= spare) {
                for (int k = 0; k < spare; ++k)
                    p[k] = c;
            } else {
                std::fill_n(p, run.count, c);
            }
        }
        return;
    }
    auto run = std::partition_point(runs_.begin(), runs_.end(), [x0](const Run& r) { return r.first + r.count <= x0; });
    for (; run != runs_.end() && run->first < x1; ++run) {
        const int from = std::max(run->first, x0), to = std::min(run->first + run->count, x1);
        const std::uint32_t a = colours[src[run->tap.i]];
        const std::uint32_t c = run->tap.w ? mix(a, colours[src[run->tap.i + 1]], run->tap.w) : a;
        std::uint32_t* p = line + from;
        if (to - from <= spare) {
            // A few columns: a fixed number of stores, those past `to` for
            // the runs that follow to overwrite (or the line's spare end).
            for (int k = 0; k < spare; ++k)
                p[k] = c;
        } else {
            std::fill(p, line + to, c);
        }
    }
}

// Each pixel of r a zoom x zoom block at the picture's offset: each row
// converted once into the first of its window rows, which the others copy.
Rect Scaler::draw_blocks(const Image& picture, const MappedColours& colours, const Rect& r, WindowPixels& out) const
{
    const int z = view_.whole_zoom();
    const Rect clip = r.intersect(picture.bounds())
                          .intersect({(-view_.offset_x + z - 1) / z, (-view_.offset_y + z - 1) / z,
                                      (out.width - view_.offset_x) / z, (out.height - view_.offset_y) / z});
    if (clip.empty())
        return {};
    for (int y = clip.top; y < clip.bottom; ++y) {
        std::uint32_t* first = out.row(view_.offset_y + y * z) + view_.offset_x;
        block_row_(picture.row(y) + clip.left, clip.width(), colours, first + clip.left * z, z);
        for (int dy = 1; dy < z; ++dy)
            std::copy(first + clip.left * z, first + clip.right * z,
                      out.row(view_.offset_y + y * z + dy) + view_.offset_x + clip.left * z);
    }
    return {view_.offset_x + clip.left * z, view_.offset_y + clip.top * z, view_.offset_x + clip.right * z,
            view_.offset_y + clip.bottom * z};
}

} // namespace bgi
