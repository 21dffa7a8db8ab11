// What the teacher takes away from the window: the table as the batch
// CSV, and a PNG of every step into a folder. Each returns the Note the
// status line shows; none throws.
#pragma once

#include <string>
#include <vector>

#include "okno/state.h"
#include "zapis/png.h"

namespace lekcja::okno {

// stem + "-YYYY-MM-DD-HHMMSS" (then "-2", "-3" ...) + ending, a name that
// does not exist yet in the current folder.
std::string new_name(const std::string& stem, const std::string& ending);

// The scale the kit's recordings take: BGI_RECORD_ZOOM, else a whole
// BGI_ZOOM, each from 1 to 8; else 1.
int recording_zoom(const char* record_zoom, const char* zoom);

// The active page as red, green and blue.
std::vector<zapis::Rgb> read_picture();

Note write_csv(const State& s, const std::string& path);
// 01.png, 02.png ... (more digits past 99 steps), each the window's picture
// of a step at zoom. Draws on the active page, which the caller draws
// again afterwards.
Note write_slides(const State& s, const std::string& folder, int zoom);

} // namespace lekcja::okno
