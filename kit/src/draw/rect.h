// A half-open pixel rectangle: columns [left, right), rows [top, bottom).
// Used for clipping and for the part of the picture that changed.
#pragma once

#include <algorithm>
#include <climits>

namespace bgi {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    int width() const { return empty() ? 0 : right - left; }
    int height() const { return empty() ? 0 : bottom - top; }

    // The smallest rectangle holding both; an empty side adds nothing.
    void unite(const Rect& o)
    {
        if (o.empty())
            return;
        if (empty()) {
            *this = o;
            return;
        }
        left = std::min(left, o.left);
        top = std::min(top, o.top);
        right = std::max(right, o.right);
        bottom = std::max(bottom, o.bottom);
    }

    Rect intersect(const Rect& o) const
    {
        Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
               std::min(bottom, o.bottom)};
        return r.empty() ? Rect{} : r;
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

// The rectangle a shape changed, grown run by run: its four sides stay in
// registers, where a Rect united run by run goes through memory each time.
struct Bounds {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;

    // Columns [from, to) of row y, not empty.
    void add(int y, int from, int to)
    {
        left = std::min(left, from), right = std::max(right, to);
        top = std::min(top, y), bottom = std::max(bottom, y + 1);
    }
    Rect rect() const { return left < right ? Rect{left, top, right, bottom} : Rect{}; }
};

} // namespace bgi
