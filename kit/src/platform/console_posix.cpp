#include "platform/console.h"

#include "platform/platform.h"

#include <termios.h>

#include <cerrno>
#include <memory>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace bgi {

struct Console::Mode {
    ::termios saved;
};

Console::~Console() = default;

Console::Console()
{
    termios mode{};
    if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &mode) == 0)
        mode_ = std::make_unique<const Mode>(Mode{mode});
}

namespace {

bool same_mode(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

} // namespace

void Console::restore() const noexcept
{
    // Only the foreground may set the mode: a background job that tries is
    // stopped with SIGTTOU. And only a changed mode needs setting.
    if (!mode_ || tcgetpgrp(STDIN_FILENO) != getpgrp())
        return;
    termios now{};
    if (tcgetattr(STDIN_FILENO, &now) == 0 && same_mode(now, mode_->saved))
        return;
    // Sent to the background between the two checks: set it all the same
    // rather than stop.
    sigset_t ttou, was;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    pthread_sigmask(SIG_BLOCK, &ttou, &was);
    tcsetattr(STDIN_FILENO, TCSANOW, &mode_->saved);
    pthread_sigmask(SIG_SETMASK, &was, nullptr);
}

bool InputKeys::input_ready()
{
    pollfd in{STDIN_FILENO, POLLIN, 0};
    int n;
    while ((n = ::poll(&in, 1, 0)) < 0 && errno == EINTR) {
    }
    // Readable, hung up, closed or failing: a read will not block either way.
    return n != 0;
}

int InputKeys::read_input_byte()
{
    unsigned char c;
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n >= 0)
            return n == 1 ? c : -1;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // Input left non-blocking (a parent's choice) has no key yet,
            // which is not its end: wait for one.
            pollfd in{STDIN_FILENO, POLLIN, 0};
            ::poll(&in, 1, -1);
        } else if (errno != EINTR) {
            return -1;
        }
    }
}

void end_process(const Console& console, int status) noexcept
{
    platform::flush_without_waiting(stdout);
    platform::flush_without_waiting(stderr);
    console.restore();
    _exit(status);
}

} // namespace bgi
