/*
 * Gives the kit its file, process and clock services on Windows, through the C runtime and the
 * Win32 API. The file calls report failure by their result and leave the reason in errno, which
 * the recording code turns into its messages.
 */
#include "platform.h"

#include <windows.h>

#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace bgi::platform {

std::FILE* create_new_file(const std::string& name)
{
    // _O_EXCL makes an existing name fail with EEXIST, on which callers try their next number.
    const int fd = _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return nullptr;
    std::FILE* f = _fdopen(fd, "wb");
    if (!f) {
        _close(fd);
        _unlink(name.c_str());
    }
    return f;
}

bool sync_file(std::FILE* file)
{
    // _commit sees only what has left the stream's buffer, so callers fflush first.
    return _commit(_fileno(file)) == 0;
}

bool replace_file(const std::string& from, const std::string& to)
{
    // rename() on Windows refuses to replace an existing file.
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // MoveFileExA reports through GetLastError, so the reason is carried over to errno.
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return false;
}

void remove_file(const std::string& name) noexcept
{
    _unlink(name.c_str());
}

void flush_without_waiting(std::FILE* stream) noexcept
{
    std::fflush(stream);
}

void open_standard_streams() noexcept {}

std::string current_folder()
{
    // With a null buffer _getcwd allocates the string itself, hence the free; freeing null is
    // harmless.
    char* cwd = _getcwd(nullptr, 0);
    std::string out = cwd ? cwd : ".";
    std::free(cwd);
    return out;
}

bool may_write(const std::string& name)
{
    return _access(name.c_str(), 2) == 0;
}

bool process_alive(int pid)
{
    const HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    // Access denied means the process exists but may not be opened, so it counts as alive.
    if (!h)
        return GetLastError() == ERROR_ACCESS_DENIED;
    // A process handle is signalled once its process ends, so a zero wait that times out means it
    // still runs.
    const bool running = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
    CloseHandle(h);
    return running;
}

std::chrono::nanoseconds thread_cpu_time() noexcept
{
    FILETIME created, ended, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user))
        return {};
    const auto ticks = [](const FILETIME& f) {
        return (static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
    };
    return std::chrono::nanoseconds(100 * (ticks(kernel) + ticks(user))); // 100 ns ticks
}

std::chrono::nanoseconds coarse_time() noexcept
{
    return std::chrono::milliseconds(GetTickCount64());
}

// Windows has FlushProcessWriteBuffers, but Wine's is not known to be a
// barrier on every thread: ordinary fences instead.
bool enable_process_barrier() noexcept
{
    return false;
}

void process_barrier() noexcept {}

int process_id()
{
    return _getpid();
}

std::tm local_time(std::time_t t)
{
    std::tm out{};
    localtime_s(&out, &t);
    return out;
}

} // namespace bgi::platform
