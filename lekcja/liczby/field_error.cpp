// The one-line text of a refused input.
#include "liczby/field_error.h"

namespace lekcja {

// Values fill the {} marks from left to right. A mark with no value left stays as {}, and an
// inserted value is never scanned again, so quoted input that itself holds {} comes out unchanged.
FieldError refusal(std::string field, int column, std::string pattern, std::vector<std::string> values)
{
    std::string message;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 2, "{}") == 0 && next < values.size()) {
            message += values[next++];
            // Skips the closing brace too.
            ++i;
        } else {
            message += pattern[i];
        }
    }
    return {std::move(field), column, std::move(message), std::move(pattern), std::move(values)};
}

std::string describe(const FieldError& e)
{
    std::string line = e.field + ": ";
    if (e.column > 0)
        line += "column " + std::to_string(e.column) + ": ";
    return line + e.message;
}

} // namespace lekcja
