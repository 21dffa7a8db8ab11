// The glyph cache in front of whichever renderer the platform has.
#include "text/font.h"

namespace bgi {

namespace {

// Enough for the scripts of any classroom text; a string of every code
// point costs rendering time, not memory.
constexpr std::size_t max_others = 4096;

} // namespace

void Font::forget_glyphs()
{
    ascii_ = {};
    others_.clear();
}

const std::shared_ptr<const Font::Glyph>& Font::shared_glyph(char32_t c)
{
    if (c < ascii_.size()) {
        auto& slot = ascii_[c];
        if (!slot)
            slot = std::make_shared<const Glyph>(render(c));
        return slot;
    }
    auto it = others_.find(c);
    if (it == others_.end()) {
        if (others_.size() >= max_others)
            others_.clear();
        it = others_.emplace(c, std::make_shared<const Glyph>(render(c))).first;
    }
    return it->second;
}

} // namespace bgi
