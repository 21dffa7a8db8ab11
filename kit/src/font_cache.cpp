// The glyph cache in front of whichever renderer the platform has.
#include "font.h"

namespace bgi {

const Font::Glyph& Font::glyph(char32_t c)
{
    if (c < ascii_.size()) {
        auto& slot = ascii_[c];
        if (!slot)
            slot = render(c);
        return *slot;
    }
    auto it = others_.find(c);
    if (it == others_.end())
        it = others_.emplace(c, render(c)).first;
    return it->second;
}

} // namespace bgi
