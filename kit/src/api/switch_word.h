// The words a setting such as BGI_STEP takes for on and off, as people
// write them: 1, yes, true, on; 0 (00 too), no, false, off; any case.
#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace bgi {

// On or off, or nothing for a word that is neither.
inline std::optional<bool> switch_word(std::string_view word)
{
    std::string w(word);
    std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (!w.empty() && std::all_of(w.begin(), w.end(), [](unsigned char c) { return std::isdigit(c); }))
        return w.find_first_not_of('0') != std::string::npos;
    for (const char* on : {"yes", "true", "on"})
        if (w == on)
            return true;
    for (const char* off : {"no", "false", "off"})
        if (w == off)
            return false;
    return std::nullopt;
}

} // namespace bgi
