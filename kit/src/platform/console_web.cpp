// The console of a web page is its pane. Standard input is what the pane's
// keys give, one byte a key, and is read here, on the program's own thread
// (a worker, which may wait), not by the browser's thread (which may not).
// The terminal calls a console program makes (raw mode for one key,
// dropping what was typed ahead) succeed on it as on a terminal with no
// modes to change. Standard output and error go to the pane at once.
#include "platform/console.h"

#include <emscripten/emscripten.h>
#include <termios.h>
#include <unistd.h>
#include <wasi/api.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>

#include "platform/platform.h"

namespace bgi {

namespace {

struct Input {
    std::mutex lock;
    std::condition_variable ready;
    std::deque<unsigned char> bytes; // guarded by lock
    bool ended = false;              // guarded by lock
};

Input& input()
{
    static Input in;
    return in;
}

// A byte, or -1 at the input's end; with wait false, -2 when none waits.
int take_byte(bool wait)
{
    Input& in = input();
    std::unique_lock g(in.lock);
    if (wait)
        in.ready.wait(g, [&] { return !in.bytes.empty() || in.ended; });
    if (in.bytes.empty())
        return in.ended ? -1 : -2;
    const int c = in.bytes.front();
    in.bytes.pop_front();
    return c;
}

// Before main: the pane shows what is written as it is written.
const bool unbuffered = [] {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    return true;
}();

} // namespace

struct Console::Mode {};

Console::Console() = default;
Console::~Console() = default;
void Console::restore() const noexcept {}

bool InputKeys::input_ready()
{
    Input& in = input();
    std::lock_guard g(in.lock);
    return !in.bytes.empty() || in.ended;
}

int InputKeys::read_input_byte()
{
    return take_byte(true);
}

void end_process(const Console&, int status) noexcept
{
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

} // namespace bgi

// The page's pane: a byte typed, or (below 0) the input's end.
extern "C" EMSCRIPTEN_KEEPALIVE void bgi_web_input(int byte)
{
    bgi::Input& in = bgi::input();
    {
        std::lock_guard g(in.lock);
        if (byte < 0)
            in.ended = true;
        else
            in.bytes.push_back(static_cast<unsigned char>(byte));
    }
    in.ready.notify_all();
}

// Standard input from the pane; every other descriptor as the system has it.
extern "C" ssize_t read(int fd, void* buffer, size_t count)
{
    if (fd == STDIN_FILENO) {
        if (count == 0)
            return 0;
        const int c = bgi::take_byte(true);
        if (c < 0)
            return 0;
        auto* out = static_cast<unsigned char*>(buffer);
        out[0] = static_cast<unsigned char>(c);
        size_t n = 1;
        for (int more; n < count && (more = bgi::take_byte(false)) >= 0; ++n)
            out[n] = static_cast<unsigned char>(more);
        return static_cast<ssize_t>(n);
    }
    __wasi_iovec_t iov = {static_cast<uint8_t*>(buffer), count};
    size_t n = 0;
    if (const __wasi_errno_t e = __wasi_fd_read(fd, &iov, 1, &n); e != 0) {
        errno = e;
        return -1;
    }
    return static_cast<ssize_t>(n);
}

extern "C" int tcgetattr(int fd, termios* mode)
{
    if (fd != STDIN_FILENO) {
        errno = ENOTTY;
        return -1;
    }
    *mode = termios{};
    mode->c_lflag = ICANON | ECHO;
    return 0;
}

extern "C" int tcsetattr(int fd, int, const termios*)
{
    if (fd != STDIN_FILENO) {
        errno = ENOTTY;
        return -1;
    }
    return 0;
}

extern "C" int tcflush(int fd, int)
{
    if (fd != STDIN_FILENO) {
        errno = ENOTTY;
        return -1;
    }
    bgi::Input& in = bgi::input();
    std::lock_guard g(in.lock);
    in.bytes.clear();
    return 0;
}
