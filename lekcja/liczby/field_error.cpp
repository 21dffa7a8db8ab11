// The one-line text of a refused input.
#include "liczby/field_error.h"

namespace lekcja {

std::string describe(const FieldError& e)
{
    std::string line = e.field + ": ";
    if (e.column > 0)
        line += "column " + std::to_string(e.column) + ": ";
    return line + e.message;
}

} // namespace lekcja
