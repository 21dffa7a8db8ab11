// A picture as a PNG file's bytes: 8-bit indexed colour, each pixel made a
// zoom x zoom block, compressed with DEFLATE's fixed codes. Written here
// rather than by a library so that the bytes are the same on every
// platform the lesson runs on. Knows nothing of the kit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lekcja::zapis {

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(Rgb, Rgb) = default;
};

// width * height pixels row by row, at most 256 colours among them
// (more throw std::length_error), zoom from 1 up.
std::string png(int width, int height, const std::vector<Rgb>& pixels, int zoom);

// The zlib stream of data (RFC 1950 around RFC 1951's fixed-code blocks).
std::string zlib(const std::string& data);

} // namespace lekcja::zapis
