// Builds without giflib (a Windows build not given its source): a GIF
// recording is refused when it starts, with what to record to instead.
#include "record/gif_writer.h"

#include <stdexcept>

namespace bgi {

struct GifWriter::Impl {};

namespace {

[[noreturn]] void refuse()
{
    throw std::runtime_error("animated GIF recording is not available in this build; "
                             "record to a .png or .bmp file instead");
}

} // namespace

GifWriter::GifWriter(int, int, const Colours&, Sink)
{
    refuse();
}

GifWriter::~GifWriter() = default;

void GifWriter::frame(const Image&, Rect, int, const Colours&)
{
    refuse();
}

void GifWriter::close()
{
    refuse();
}

} // namespace bgi
