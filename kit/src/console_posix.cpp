/*
 * Saves and restores the terminal's mode, and polls and reads standard input directly, without
 * stdio's buffering.
 */
#include "console.h"

#include <cerrno>
#include <cstdio>
#include <poll.h>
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

bool InputKeys::input_ready()
{
    pollfd in{STDIN_FILENO, POLLIN, 0};
    int n;
    // The zero timeout checks without waiting; a call interrupted by a signal is retried.
    while ((n = ::poll(&in, 1, 0)) < 0 && errno == EINTR) {
    }
    // Readable, hung up, closed or failing: a read will not block either way.
    return n != 0;
}

int InputKeys::read_input_byte()
{
    unsigned char c;
    ssize_t n;
    while ((n = ::read(STDIN_FILENO, &c, 1)) < 0 && errno == EINTR) {
    }
    // End of input and errors both give -1, which no byte (0 to 255) can equal.
    return n == 1 ? c : -1;
}

void end_process(const Console& console, int status) noexcept
{
    // _exit flushes no stdio buffers, so pending output would be lost.
    std::fflush(stdout);
    std::fflush(stderr);
    console.restore();
    _exit(status);
}

} // namespace bgi
