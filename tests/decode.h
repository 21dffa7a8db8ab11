// Reading the kit's files back with the libraries' own decoders: a GIF
// frame by frame, a PNG through libpng, and a BMP by its fields.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "draw/image.h"
#include "draw/palette.h"

namespace decode {

struct Frame {
    bgi::Rect rect;
    int delay_cs;
    int disposal;
    std::vector<std::uint8_t> pixels; // rect.width() * rect.height()
    std::vector<bgi::Rgb> colours;    // its own colour table, or empty for the file's
};

struct Gif {
    int width = 0, height = 0;
    std::vector<bgi::Rgb> palette;
    std::vector<Frame> frames;
    bool loops = false; // a NETSCAPE2.0 application extension is present
    // Frames 0 .. n-1 drawn over each other, as a viewer shows frame n-1.
    bgi::Image composed(std::size_t n) const;
};

// The pictures a run paused at, found in its recording in their order, each
// as a frame that stood at least min_cs. A loaded machine may hold other
// frames as long (the recording's time is the wall clock's), so the frames
// between are passed over. Returns the number of pictures found in order;
// same(frame picture, k) says whether it is the kth pause's.
std::size_t pauses_in_order(const Gif& gif, std::size_t pauses,
                            const std::function<bool(const bgi::Image&, std::size_t)>& same, int min_cs = 10);

// Throws std::runtime_error when giflib cannot read the file.
Gif read_gif(const std::string& path);

struct Still {
    std::vector<bgi::Rgb> palette;
    bgi::Image image{1, 1}; // colour numbers, as indices into palette
};

Still read_png(const std::string& path);
Still read_bmp(const std::string& path);

} // namespace decode
