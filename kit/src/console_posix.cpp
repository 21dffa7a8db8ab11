#include "console.h"

#include <cstdio>
#include <unistd.h>

namespace bgi {

Console::Console()
{
    saved_ = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &mode_) == 0;
}

void Console::restore() const noexcept
{
    if (saved_)
        tcsetattr(STDIN_FILENO, TCSANOW, &mode_);
}

void end_process(const Console& console, int status) noexcept
{
    std::fflush(stdout);
    std::fflush(stderr);
    console.restore();
    _exit(status);
}

} // namespace bgi
