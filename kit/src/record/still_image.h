// The picture as one still file, its colour numbers in the colours they
// show: PNG through the system's codec (libpng, or WIC on Windows), BMP
// written out by hand (its format is a header and raw rows).
#pragma once

#include "draw/image.h"
#include "draw/palette.h"
#include "record/sink.h"

namespace bgi {

void write_png(const Image& image, const Colours& colours, const Sink& sink);
void write_bmp(const Image& image, const Colours& colours, const Sink& sink);

enum class Still { png, bmp };

// Saving from the window (Ctrl+S, or its menu): the picture in a new file
// in the current folder, named bgi-DATE-TIME, never over an old one. Says
// on standard error where it went, or why it could not.
void save_picture(const Image& picture, const Colours& colours, Still format) noexcept;

} // namespace bgi
