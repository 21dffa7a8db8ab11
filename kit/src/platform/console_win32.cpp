// The console on Windows: its input mode and output code page as the first
// window found them, standard input as keys, and the kit's end of the process.
#include "platform/console.h"

#include "platform/platform.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

// The C runtime's console keys. Declared here: the kit's own conio.h,
// earlier on the include path, stands where the runtime's is.
extern "C" int __cdecl _kbhit(void);
extern "C" int __cdecl _getch(void);

namespace bgi {

namespace {

// The console's output code page is UTF-8 from the first window on, so that
// the program's UTF-8 text (printf, cprintf) shows as written, and the one
// before comes back when the process ends, however it ends: the kit's own
// end, exit or a return from main, a console event. One for the process, as
// the console's code page is, since the exit and console-event handlers
// that put it back take no data. closegraph leaves UTF-8 in place: the
// program may print on.
class OutputCodePage {
public:
    static OutputCodePage& of_process()
    {
        static OutputCodePage page;
        return page;
    }

    // A window's console is taken; the first (with a console) switches it.
    void session_started() noexcept
    {
        sessions_.fetch_add(1);
        if (saved_.load() != 0)
            return;
        const UINT before = GetConsoleOutputCP(); // 0: no console
        if (before == 0 || (before != CP_UTF8 && !SetConsoleOutputCP(CP_UTF8)))
            return;
        bytes_as_they_are(stdout);
        bytes_as_they_are(stderr);
        if (before == CP_UTF8)
            return;
        saved_.store(before);
        if (!handlers_.exchange(true)) {
            std::atexit(at_exit);
            SetConsoleCtrlHandler(on_event, TRUE);
        }
    }

    // At exit, messages of the session's end (a recording's) still show
    // in UTF-8: the code page comes back once the last session has gone.
    void session_ended() noexcept
    {
        if (sessions_.fetch_sub(1) == 1 && exiting_.load())
            put_back();
    }

    void put_back() noexcept
    {
        if (const UINT before = saved_.exchange(0))
            SetConsoleOutputCP(before);
    }

private:
    // A stream on the console takes its bytes to it as they are, for the
    // console to read in UTF-8: in text mode a C library may first read
    // them in its locale's code page (Wine's does: UTF-8 came out as
    // Latin-1 letters). The console starts a new line at \n alone.
    static void bytes_as_they_are(std::FILE* stream) noexcept
    {
        DWORD mode;
        const int fd = _fileno(stream);
        if (fd < 0 || !GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), &mode))
            return;
        std::fflush(stream);
        _setmode(fd, _O_BINARY);
    }

    static void at_exit()
    {
        OutputCodePage& page = of_process();
        page.exiting_.store(true);
        if (page.sessions_.load() == 0)
            page.put_back();
    }

    // Ctrl+C, Ctrl+Break, the console closed: the next handler decides.
    static BOOL WINAPI on_event(DWORD)
    {
        of_process().put_back();
        return FALSE;
    }

    std::atomic<UINT> saved_{0}; // the code page to put back; 0: none
    std::atomic<int> sessions_{0};
    std::atomic<bool> exiting_{false};
    std::atomic<bool> handlers_{false};
};

} // namespace

struct Console::Mode {
    DWORD saved; // GetConsoleMode's
};

Console::~Console()
{
    OutputCodePage::of_process().session_ended();
}

Console::Console()
{
    DWORD mode = 0;
    if (GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode))
        mode_ = std::make_unique<const Mode>(Mode{mode});
    OutputCodePage::of_process().session_started();
}

// Only at the process's end: the code page too.
void Console::restore() const noexcept
{
    if (mode_)
        SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), mode_->saved);
    OutputCodePage::of_process().put_back();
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
