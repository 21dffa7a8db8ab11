// The presets' table. The minimisers are the exact ones rounded to double:
// 90*pi (sin(x/180) = 1), the global root of 4x^3 - 8x + 1 = 0, 1/e, 0.
#include "liczby/presets.h"

#include <array>

namespace lekcja {

namespace {

constexpr std::array<Preset, 8> table{{
    {"demo", "130*sin(x/-180)", 230, 500, 10, 282.7433388230814},
    {"parabola", "(x-2)^2", 0, 5, 1e-3, 2},
    {"two-minima", "x^4-4*x^2+x", -2, 3, 1e-6, -1.4729976011140302},
    {"offset", "(x-2)^2+1", 0, 5, 1e-8, 2},
    {"flat", "5", 0, 1, 1e-3, std::nullopt},
    {"xlogx", "x*log(x)", 0, 2, 1e-6, 0.36787944117144233},
    {"sqrt", "sqrt(x)", -4, 1, 1e-3, 0},
    {"pole", "1/x", -1, 2, 1e-6, std::nullopt},
}};

} // namespace

std::span<const Preset> presets()
{
    return table;
}

const Preset* find_preset(std::string_view name)
{
    for (const Preset& p : table)
        if (p.name == name)
            return &p;
    return nullptr;
}

} // namespace lekcja
