// Numbers to text and back, the same whatever the locale: the lesson's
// files and reports always have '.' as the decimal point.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lekcja {

// As printf's "%.17g" in the "C" locale, which reads back bit for bit;
// a NaN is "nan" whatever its sign bit.
std::string g17(double v);

// As printf's "%f" in the "C" locale: fixed, six decimals.
std::string f6(double v);

// As printf's "%.*f" and "%.*g" in the "C" locale.
std::string fixed_digits(double v, int decimals);
std::string significant_digits(double v, int digits);

// The fewest digits that read back bit for bit ("0.001", "1e-06"), in
// the "C" locale; "nan" for a NaN. For a field the class edits.
std::string shortest(double v);

// The whole of text as a decimal number ("-2", "1e-3", ".5", "inf"), or
// nothing. Out of the range of double is nothing too.
std::optional<double> read_number(std::string_view text);

} // namespace lekcja
