#include "platform/console.h"

#include "platform/platform.h"

#include <windows.h>

#include <cstdio>

// The C runtime's console keys. Declared here: the kit's own conio.h,
// earlier on the include path, stands where the runtime's is.
extern "C" int __cdecl _kbhit(void);
extern "C" int __cdecl _getch(void);

namespace bgi {

struct Console::Mode {
    DWORD saved; // GetConsoleMode's
};

Console::~Console() = default;

Console::Console()
{
    DWORD mode = 0;
    if (GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode))
        mode_ = std::make_unique<const Mode>(Mode{mode});
}

void Console::restore() const noexcept
{
    if (mode_)
        SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), mode_->saved);
}

bool InputKeys::input_ready()
{
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    switch (GetFileType(in)) {
    case FILE_TYPE_CHAR: {
        DWORD mode;
        if (GetConsoleMode(in, &mode))
            return _kbhit() != 0;
        return true; // a character device that is not a console (NUL): never blocks
    }
    case FILE_TYPE_PIPE: {
        DWORD bytes = 0;
        // A pipe whose writer has gone fails here: the end of input.
        return !PeekNamedPipe(in, nullptr, 0, nullptr, &bytes, nullptr) || bytes > 0;
    }
    default:
        return true; // a file, or nothing at all: a read returns at once
    }
}

int InputKeys::read_input_byte()
{
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode;
    if (GetFileType(in) == FILE_TYPE_CHAR && GetConsoleMode(in, &mode))
        return _getch(); // -1 when there is no console to read
    unsigned char c;
    DWORD n = 0;
    return ReadFile(in, &c, 1, &n, nullptr) && n == 1 ? c : -1;
}

void end_process(const Console& console, int status) noexcept
{
    platform::flush_without_waiting(stdout);
    platform::flush_without_waiting(stderr);
    console.restore();
    // Ends every thread at once; no static destructor runs under them, and
    // no library's detach either: ExitProcess's detach, with the drawing
    // thread killed under it, took over a second under Wine on a loaded
    // machine, and Wine kills a process that slow with SIGKILL, its status
    // lost.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
    ExitProcess(static_cast<UINT>(status)); // not reached
}

} // namespace bgi
