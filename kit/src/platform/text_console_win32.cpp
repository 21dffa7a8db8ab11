// The text-screen calls through the Windows console API.
#include "platform/text_console.h"

#include "platform/utf16_win32.h"

#include <windows.h>

#include <cstdio>

namespace bgi::text_console {

namespace {

// The console of standard output, or nothing when it goes to a file or a pipe.
bool console(HANDLE& out, CONSOLE_SCREEN_BUFFER_INFO& info)
{
    out = GetStdHandle(STD_OUTPUT_HANDLE);
    return GetConsoleScreenBufferInfo(out, &info) != 0;
}

} // namespace

void clear()
{
    HANDLE out;
    CONSOLE_SCREEN_BUFFER_INFO info;
    std::fflush(stdout);
    if (!console(out, info))
        return;
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD written = 0;
    FillConsoleOutputCharacterW(out, L' ', cells, {0, 0}, &written);
    FillConsoleOutputAttribute(out, info.wAttributes, cells, {0, 0}, &written);
    // The fill covers the whole buffer, but the cursor goes to the top of the visible window, so
    // the view stays put.
    SetConsoleCursorPosition(out, {0, info.srWindow.Top});
}

void move_to(int column, int row)
{
    HANDLE out;
    CONSOLE_SCREEN_BUFFER_INFO info;
    std::fflush(stdout);
    if (column < 1 || row < 1 || !console(out, info))
        return;
    // Rows count from the window's top: with Top at 100, row 5 is buffer row 104.
    SetConsoleCursorPosition(out, {static_cast<SHORT>(column - 1), static_cast<SHORT>(info.srWindow.Top + row - 1)});
}

bool write(const std::string& text, int colour, int background)
{
    HANDLE out;
    CONSOLE_SCREEN_BUFFER_INFO info;
    std::fflush(stdout);
    const auto all = [&text] { return std::fwrite(text.data(), 1, text.size(), stdout) == text.size(); };
    if (!console(out, info))
        return all();
    // The console's attributes hold BGI's colour numbers as they are.
    SetConsoleTextAttribute(out, static_cast<WORD>((colour & 15) | (background & 15) << 4));
    // In UTF-16, whole, so that the letters show as written whatever the
    // console's code page and however the C library would cut the bytes
    // (a UTF-8 letter cut in two shows as two wrong ones). Text that is not
    // UTF-8 is read in the system's code page.
    const std::wstring wide = platform::utf16(text);
    DWORD done = 0;
    const bool written = WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &done, nullptr) &&
                         done == wide.size();
    SetConsoleTextAttribute(out, info.wAttributes);
    return written;
}

} // namespace bgi::text_console
