// Why an input was refused: the field it came from, for an expression the
// column, and what was expected. Parsing returns one; nothing throws.
#pragma once

#include <string>
#include <vector>

namespace lekcja {

struct FieldError {
    std::string field;   // "f", "a", "b", "eps", or an option such as "--csv"
    int column = 0;      // 1-based, in characters; 0 where the field has none
    std::string message; // what was wrong or expected, in English
    // The message as a pattern with {} for each of values (quoted input,
    // numbers), which a translation of the pattern takes in the same order.
    std::string pattern{};
    std::vector<std::string> values{};
};

// The refusal with its message made from the pattern and the values.
FieldError refusal(std::string field, int column, std::string pattern, std::vector<std::string> values = {});

// "f: column 2: expected ..." or "eps: ...", the line after "lekcja: ".
std::string describe(const FieldError& e);

} // namespace lekcja
