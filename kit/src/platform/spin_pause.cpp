/*
 * Tells an x86 processor that the caller is busy-waiting; elsewhere it does nothing.
 */
#include "platform/platform.h"

namespace bgi::platform {

void spin_pause() noexcept
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

} // namespace bgi::platform
