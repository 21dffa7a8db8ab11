#include "platform/text_console.h"

#include <cstdio>

#include <unistd.h>

namespace bgi::text_console {

namespace {

bool on_terminal()
{
    return isatty(STDOUT_FILENO) == 1;
}

// The ANSI colour of a BGI colour number: the low three bits are blue,
// green and red in BGI's order and red, green, blue in ANSI's.
int ansi(int colour)
{
    static constexpr int hue[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return hue[colour & 7] + (colour & 8 ? 60 : 0);
}

} // namespace

void clear()
{
    if (on_terminal())
        std::fputs("\x1b[2J\x1b[H", stdout);
}

void move_to(int column, int row)
{
    if (on_terminal() && column >= 1 && row >= 1)
        std::printf("\x1b[%d;%dH", row, column);
}

bool write(const std::string& text, int colour, int background)
{
    const auto all = [&text] { return std::fwrite(text.data(), 1, text.size(), stdout) == text.size(); };
    if (!on_terminal())
        return all();
    const bool written = std::printf("\x1b[%d;%dm", 30 + ansi(colour), 40 + ansi(background)) >= 0 && all();
    // The colours are put back after a failure too.
    return std::fputs("\x1b[0m", stdout) >= 0 && written;
}

} // namespace bgi::text_console
