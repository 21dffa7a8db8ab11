// The one window state behind the BGI calls, and the few ways into it that
// the BGI calls themselves do not offer (tests, benchmarks, recording).
#pragma once

#include <cstdint>

#include "draw/image.h"

namespace bgi::detail {

// A copy of the picture as it is now, taken under the lock. The process ends
// as any BGI call does when there is no window.
Image snapshot();

// Blocks until every change drawn so far is on screen and in the recording.
void wait_shown();

// False when the kit runs without a window (recording only).
bool has_window();

} // namespace bgi::detail
