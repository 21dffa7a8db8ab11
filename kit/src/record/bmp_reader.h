// Reading a BMP file back, for readimagefile: the uncompressed kinds that
// paint programs write (1, 4 and 8 bits a pixel with a colour table, 24 and
// 32 bits), rows bottom-up or top-down. Every field is checked against the
// bytes there are before it is used, and a file is read only as far as its
// header says, once the header has been found to fit the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "draw/palette.h"

namespace bgi {

struct RgbPicture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels; // row by row from the top
};

// Throws std::runtime_error saying what is wrong with the bytes.
RgbPicture decode_bmp(const std::uint8_t* data, std::size_t size);

// The file decoded; throws std::runtime_error when it cannot be read, is
// not a plain file (a pipe, a device or a folder, refused without waiting
// on it), or is not such a BMP.
RgbPicture read_bmp_file(const std::string& path);

} // namespace bgi
