// The console of a web page is its pane, a terminal: standard input is a
// terminal's, in line mode unless the program turns that off with
// tcsetattr, as a console program does for one key. The page edits the
// line (echo, BackSpace, Enter) and sends it whole; in raw mode it sends
// each key at once. Every read of standard input (stdio's, std::cin's, a
// read(0) and the kit's own getch without a window) comes here, on the
// program's own thread (a worker, which may wait), never on the browser's
// thread (which may not); console_web.js routes the runtime's reads here.
// Standard output and error go to the pane at once.
#include "platform/console.h"

#include <emscripten/emscripten.h>
#include <sys/ioctl.h>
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

constexpr int end_of_file = -1; // in the queue: a Ctrl+D, which ends one read with nothing

struct Input {
    std::mutex lock;
    std::condition_variable ready;
    std::deque<int> bytes;          // guarded by lock: what reads may take, and ends of file
    tcflag_t modes = ICANON | ECHO; // guarded by lock
};

Input& input()
{
    static Input in;
    return in;
}

// What one read takes, as a terminal gives it: in line mode never past the
// end of a line; an end of file alone gives 0. With wait, blocks until
// something waits; without, takes only bytes already there.
std::size_t take_input(unsigned char* out, std::size_t count, bool wait = true)
{
    Input& in = input();
    std::unique_lock g(in.lock);
    if (wait && in.bytes.empty()) {
        // The page says where to type meanwhile, and takes the keys there.
        const int how = in.modes & ICANON ? 1 : 2;
        MAIN_THREAD_ASYNC_EM_ASM({ if (Module.bgiReading) Module.bgiReading($0); }, how);
        in.ready.wait(g, [&] { return !in.bytes.empty(); });
        MAIN_THREAD_ASYNC_EM_ASM({ if (Module.bgiReading) Module.bgiReading(0); });
    }
    if (wait && !in.bytes.empty() && in.bytes.front() == end_of_file) {
        in.bytes.pop_front();
        return 0;
    }
    const bool lines = in.modes & ICANON;
    std::size_t n = 0;
    while (n < count && !in.bytes.empty() && in.bytes.front() != end_of_file) {
        const auto c = static_cast<unsigned char>(in.bytes.front());
        in.bytes.pop_front();
        out[n++] = c;
        if (lines && c == '\n')
            break;
    }
    return n;
}

// Tells the page how to treat keys: lines with echo, or each key at once.
void tell_page(tcflag_t modes)
{
    MAIN_THREAD_EM_ASM({ if (Module.bgiTerminal) Module.bgiTerminal($0, $1); }, (modes & ICANON) != 0,
                       (modes & ECHO) != 0);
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
    return !in.bytes.empty();
}

int InputKeys::read_input_byte()
{
    unsigned char c;
    return take_input(&c, 1) == 1 ? c : -1;
}

void end_process(const Console&, int status) noexcept
{
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

} // namespace bgi

// The page's pane: bytes that a read may take now (a line ended by Enter,
// or a key in raw mode), or (below 0) an end of file.
extern "C" EMSCRIPTEN_KEEPALIVE void bgi_web_input(int byte)
{
    bgi::Input& in = bgi::input();
    {
        std::lock_guard g(in.lock);
        in.bytes.push_back(byte < 0 ? bgi::end_of_file : byte & 0xFF);
    }
    in.ready.notify_all();
}

// A read of standard input, as the runtime's fd_read is called for it
// (console_web.js): the buffers, and where the count goes; 0 for success.
extern "C" EMSCRIPTEN_KEEPALIVE int bgi_web_read_input(const __wasi_iovec_t* iov, int count, __wasi_size_t* read)
{
    std::size_t n = 0;
    for (int i = 0; i < count; ++i) {
        if (iov[i].buf_len == 0)
            continue;
        // The first buffer waits; the others take what is there already.
        const std::size_t got = bgi::take_input(iov[i].buf, iov[i].buf_len, n == 0);
        n += got;
        if (got < iov[i].buf_len || iov[i].buf[got - 1] == '\n')
            break;
    }
    *read = static_cast<__wasi_size_t>(n);
    return 0;
}

// Standard input is the pane, a terminal; the other descriptors are what
// the system says they are.
extern "C" int isatty(int fd)
{
    if (fd == STDIN_FILENO)
        return 1;
    winsize size;
    if (ioctl(fd, TIOCGWINSZ, &size) == 0)
        return 1;
    if (errno != EBADF)
        errno = ENOTTY;
    return 0;
}

extern "C" int tcgetattr(int fd, termios* mode)
{
    if (fd != STDIN_FILENO) {
        errno = ENOTTY;
        return -1;
    }
    *mode = termios{};
    mode->c_iflag = ICRNL;
    bgi::Input& in = bgi::input();
    std::lock_guard g(in.lock);
    mode->c_lflag = in.modes;
    mode->c_cc[VMIN] = 1;
    return 0;
}

extern "C" int tcsetattr(int fd, int, const termios* mode)
{
    if (fd != STDIN_FILENO) {
        errno = ENOTTY;
        return -1;
    }
    const tcflag_t modes = mode->c_lflag & (ICANON | ECHO);
    bgi::Input& in = bgi::input();
    {
        std::lock_guard g(in.lock);
        if (in.modes == modes)
            return 0;
        in.modes = modes;
    }
    // Raw mode takes what waits at once, a line mode read from here on.
    in.ready.notify_all();
    bgi::tell_page(modes);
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
