// The stroked fonts' glyphs, kept in the tree as made from Debian's Hershey
// fonts by scripts/make-glyph-tables.sh (hershey_glyphs.cpp): for each font,
// the 96 printable ASCII characters from the space, each drawn as that
// character, as a line of a .jhf file after the glyph's number and count.
// Coordinates are characters, 'R' standing for 0: first the left and right
// bearing, then the points, " R" lifting the pen.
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
