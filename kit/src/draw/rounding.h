// floor and ceil for the values the rasterisers meet, within the range of
// int64: the library's calls are not inlined for the baseline x86-64
// processor, and cost more than the rest of a row's work.
#pragma once

#include <cstdint>

namespace bgi {

// For |v| < 2^63.
inline double floor_of(double v)
{
    const double t = static_cast<double>(static_cast<std::int64_t>(v)); // towards zero
    return t > v ? t - 1 : t;
}

inline double ceil_of(double v)
{
    const double t = static_cast<double>(static_cast<std::int64_t>(v));
    return t < v ? t + 1 : t;
}

} // namespace bgi
