// The one window state behind the BGI calls, and the few ways into it that
// the BGI calls themselves do not offer (tests, benchmarks, recording).
#pragma once

#include <cstdint>

#include "image.h"

namespace bgi::detail {

// A copy of the picture as it is now, taken under the lock. The process ends
// as any BGI call does when there is no window.
Image snapshot();

// Blocks until every change drawn so far is on screen.
void wait_shown();

} // namespace bgi::detail
