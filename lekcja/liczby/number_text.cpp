// Formatting through std::to_chars and reading through std::from_chars:
// neither looks at the locale, unlike printf and strtod.
#include "liczby/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace lekcja {

namespace {

std::string formatted(double v, std::chars_format format, int precision)
{
    if (std::isnan(v))
        return "nan";
    std::array<char, 400> buffer; // -DBL_MAX in fixed notation takes 316
    const auto [end, ec] = precision < 0
                               ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), v)
                               : std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, format, precision);
    if (ec != std::errc())
        return "?";
    return std::string(buffer.data(), end);
}

} // namespace

std::string g17(double v)
{
    return formatted(v, std::chars_format::general, 17);
}

std::string f6(double v)
{
    return formatted(v, std::chars_format::fixed, 6);
}

std::string shortest(double v)
{
    return formatted(v, std::chars_format::general, -1);
}

std::optional<double> read_number(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

} // namespace lekcja
