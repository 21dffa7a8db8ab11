// A stand-in for the lesson's text.cpp in the tests that need to know
// where the window's words lie: it writes each text as the window does
// and keeps the rectangle of its cells, so that a comparison of pictures
// can leave out what a platform's own font renders differently.
#pragma once

#include <vector>

namespace text_boxes {

// Columns left .. right - 1, rows top .. bottom - 1, in the whole picture.
struct Box {
    int left, top, right, bottom;
};

// Every text written since the last clear.
std::vector<Box>& written();

} // namespace text_boxes
