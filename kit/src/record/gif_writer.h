// An animated GIF written frame by frame through giflib: the colours of the
// start as the file's own, each frame only a rectangle drawn over the ones
// before it, with colours of its own when they differ from those; played
// once (no loop extension), so the last frame is the picture that stays.
#pragma once

#include <memory>

#include "draw/image.h"
#include "draw/palette.h"
#include "record/sink.h"

namespace bgi {

// The format keeps each side in 16 bits.
constexpr int gif_max_side = 65535;

class GifWriter {
public:
    // Writes the header for pictures of the given size and colours; throws
    // std::runtime_error, writing nothing, for a side above gif_max_side.
    GifWriter(int width, int height, const Colours& colours, Sink sink);
    ~GifWriter(); // closes without the trailer if close() was not called
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // The rectangle r of picture in those colours, shown for delay_cs
    // hundredths of a second.
    void frame(const Image& picture, Rect r, int delay_cs, const Colours& colours);
    // Writes the trailer. Throws std::runtime_error on any failure.
    void close();

    struct Impl; // giflib's callback reaches it through the file's user data

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace bgi
