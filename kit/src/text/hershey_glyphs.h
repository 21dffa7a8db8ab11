// The stroked fonts' glyphs, made at build time from Hershey fonts
// (cmake/stroked_fonts.cmake): for each font, the 96 printable ASCII
// characters from the space, each as its line of the .jhf file after the
// glyph's number and count. Coordinates are characters, 'R' standing for 0:
// first the left and right bearing, then the points, " R" lifting the pen.
#pragma once

namespace bgi::hershey_glyphs {

extern const char* const triplex[96];
extern const char* const small[96];
extern const char* const gothic[96];
extern const char* const script[96];
extern const char* const simplex[96];
extern const char* const triplex_script[96];
extern const char* const complex[96];
extern const char* const european[96];
extern const char* const bold[96];

} // namespace bgi::hershey_glyphs
