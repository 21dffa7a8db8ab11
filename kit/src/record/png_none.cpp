// A build that leaves PNG to the system around it (the web page's browser):
// recording to a PNG is refused with what to use instead.
#include <stdexcept>

#include "record/still_image.h"

namespace bgi {

void write_png(const Image&, const Colours&, const Sink&)
{
    throw std::runtime_error("this build writes no PNG: record to a .bmp or a .gif");
}

} // namespace bgi
