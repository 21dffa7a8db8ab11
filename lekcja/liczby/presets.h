// The lesson's ready-made problems, by name, each chosen to show one thing
// (a flat stretch, two minima, a pole, a function undefined on part of
// the interval ...).
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace lekcja {

struct Preset {
    std::string_view name;
    std::string_view f;
    double a, b, eps;
    // The true minimiser on [a, b], where it is known, for the true error.
    std::optional<double> minimiser;
};

std::span<const Preset> presets();
const Preset* find_preset(std::string_view name);

} // namespace lekcja
