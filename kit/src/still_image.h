// The picture as one still file, in the palette's 16 colours: PNG through
// libpng, BMP written out by hand (its format is a header and raw rows).
#pragma once

#include "image.h"
#include "sink.h"

namespace bgi {

void write_png(const Image& image, const Sink& sink);
void write_bmp(const Image& image, const Sink& sink);

} // namespace bgi
