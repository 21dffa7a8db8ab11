#include "console.h"

#include <windows.h>

#include <cstdio>

namespace bgi {

Console::Console()
{
    DWORD mode = 0;
    saved_ = GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
    mode_ = mode;
}

void Console::restore() const noexcept
{
    if (saved_)
        SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), mode_);
}

void end_process(const Console& console, int status) noexcept
{
    std::fflush(stdout);
    std::fflush(stderr);
    console.restore();
    // Ends every thread at once; no static destructor runs under them.
    ExitProcess(static_cast<UINT>(status));
}

} // namespace bgi
