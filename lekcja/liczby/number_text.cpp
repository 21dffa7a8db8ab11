// Formatting through std::to_chars and reading through std::from_chars:
// neither looks at the locale, unlike printf and strtod. A C++ library
// without their floating-point forms (the web build's) has only the "C"
// locale, where printf and strtod give the same text. (LEKCJA_PRINTF_NUMBERS
// asks for that way anywhere, for its test.)
#include "liczby/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#if defined(__cpp_lib_to_chars) && !defined(LEKCJA_PRINTF_NUMBERS)
#define LEKCJA_TO_CHARS 1
#else
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#endif

namespace lekcja {

namespace {

#if LEKCJA_TO_CHARS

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

#else
std::string printed(const char* format, int precision, double v)
{
    std::array<char, 400> buffer;
    const int n = std::snprintf(buffer.data(), buffer.size(), format, precision, v);
    return n < 0 || n >= static_cast<int>(buffer.size()) ? "?" : std::string(buffer.data(), static_cast<std::size_t>(n));
}

std::optional<double> parsed(const std::string& text)
{
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod says ERANGE of a subnormal too, which from_chars reads.
    if ((errno == ERANGE && (v == 0 || std::isinf(v))) || end != text.c_str() + text.size())
        return std::nullopt;
    return v;
}

// The fewest significant digits that read back, then fixed or scientific,
// whichever is shorter, fixed on a tie: what to_chars without a format gives.
std::string shortest_form(double v)
{
    if (v == 0 || std::isinf(v))
        return printed("%.*g", 1, v);
    std::string e;
    for (int digits = 0; digits < 17; ++digits)
        if (parsed(e = printed("%.*e", digits, v)) == v)
            break;
    const std::size_t mark = e.find('e');
    const int exponent = std::atoi(e.c_str() + mark + 1);
    std::string mantissa = e.substr(0, mark);
    const bool negative = mantissa[0] == '-';
    std::string digits;
    for (char c : mantissa)
        if (c >= '0' && c <= '9')
            digits += c;
    // Each built by appending: GCC 12 sees overlaps that are not there in
    // a chain of string + string.
    std::string scientific(negative ? "-" : "");
    scientific.append(digits, 0, 1);
    if (digits.size() > 1)
        scientific.append(".").append(digits, 1, std::string::npos);
    char exponent_text[8];
    std::snprintf(exponent_text, sizeof exponent_text, "e%+03d", exponent);
    scientific.append(exponent_text);
    std::string fixed(negative ? "-" : "");
    const int point = exponent + 1; // digits before the decimal point
    if (point <= 0) {
        fixed.append("0.").append(static_cast<std::size_t>(-point), '0').append(digits);
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        fixed = printed("%.*f", 0, v); // a whole number: all its digits, as it is exactly
    } else {
        fixed.append(digits, 0, static_cast<std::size_t>(point)).append(".");
        fixed.append(digits, static_cast<std::size_t>(point), std::string::npos);
    }
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

std::string formatted(double v, std::chars_format format, int precision)
{
    if (std::isnan(v))
        return "nan";
    if (precision < 0)
        return shortest_form(v);
    return printed(format == std::chars_format::fixed ? "%.*f" : "%.*g", precision, v);
}
#endif

} // namespace

std::string g17(double v)
{
    return formatted(v, std::chars_format::general, 17);
}

std::string f6(double v)
{
    return formatted(v, std::chars_format::fixed, 6);
}

std::string fixed_digits(double v, int decimals)
{
    return formatted(v, std::chars_format::fixed, decimals);
}

std::string significant_digits(double v, int digits)
{
    return formatted(v, std::chars_format::general, digits);
}

std::string shortest(double v)
{
    return formatted(v, std::chars_format::general, -1);
}

std::optional<double> read_number(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
#if LEKCJA_TO_CHARS
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return v;
#else
    // What from_chars takes and strtod takes too: no space, no '+', no hexadecimal.
    const char c = text.front();
    if (!(c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 'i' || c == 'I' || c == 'n' || c == 'N') ||
        text.find_first_of("xX") != std::string_view::npos)
        return std::nullopt;
    return parsed(std::string(text));
#endif
}

} // namespace lekcja
