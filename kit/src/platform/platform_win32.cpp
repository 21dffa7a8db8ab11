#include "platform/platform.h"
#include "platform/address_wait.h"

#include <windows.h>

#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace bgi::platform {

std::FILE* create_new_file(const std::string& name)
{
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

// The file made as long as size first, which takes the room; cut back if
// that fails.
std::FILE* open_to_overwrite(const std::string& name, unsigned long long size)
{
    const int fd = _open(name.c_str(), _O_WRONLY | _O_BINARY);
    if (fd < 0)
        return nullptr;
    const __int64 before = _filelengthi64(fd);
    errno_t e = before < 0 ? errno : 0;
    if (e == 0 && static_cast<unsigned long long>(before) < size &&
        (e = _chsize_s(fd, static_cast<__int64>(size))) != 0)
        _chsize_s(fd, before);
    std::FILE* f = e == 0 ? _fdopen(fd, "wb") : nullptr;
    if (!f) {
        e = e ? e : errno;
        _close(fd);
        errno = e;
    }
    return f;
}

// Nothing to drop: only a child of fork, which Windows has not, needs it.
void drop_buffer(std::FILE*) noexcept {}

bool sync_file(std::FILE* file)
{
    return _commit(_fileno(file)) == 0;
}

bool file_length(std::FILE* file, unsigned long long& length)
{
    const __int64 n = _filelengthi64(_fileno(file));
    if (n < 0)
        return false;
    length = static_cast<unsigned long long>(n);
    return true;
}

bool cut_file(std::FILE* file, unsigned long long length)
{
    const errno_t e = _chsize_s(_fileno(file), static_cast<__int64>(length));
    if (e != 0)
        errno = e;
    return e == 0;
}

bool replace_file(const std::string& from, const std::string& to)
{
    // rename() on Windows refuses to replace an existing file.
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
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

void on_fork_child(void (*)()) noexcept {}

std::string current_folder()
{
    char* cwd = _getcwd(nullptr, 0);
    std::string out = cwd ? cwd : ".";
    std::free(cwd);
    return out;
}

namespace {

std::string forward_slashes(std::string s)
{
    for (char& c : s)
        if (c == '\\')
            c = '/';
    return s;
}

} // namespace

std::string absolute_path(const std::string& name)
{
    char buffer[MAX_PATH * 4];
    const DWORD n = GetFullPathNameA(name.c_str(), sizeof buffer, buffer, nullptr);
    return forward_slashes(n > 0 && n < sizeof buffer ? std::string(buffer, n) : name);
}

std::string link_target(const std::string&)
{
    return {};
}

std::vector<std::string> folder_names(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "/*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (std::strcmp(found.cFileName, ".") != 0 && std::strcmp(found.cFileName, "..") != 0)
            names.emplace_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

std::string temp_folder()
{
    char buffer[MAX_PATH + 1];
    const DWORD n = GetTempPathA(sizeof buffer, buffer);
    std::string folder = forward_slashes(n > 0 && n < sizeof buffer ? std::string(buffer, n) : "C:/Windows/Temp/");
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

bool may_write(const std::string& name)
{
    return _access(name.c_str(), 2) == 0;
}

Kind kind_of(const std::string& name)
{
    struct _stat64 st{};
    if (_stat64(name.c_str(), &st) != 0)
        return Kind::none;
    return (st.st_mode & _S_IFMT) == _S_IFREG ? Kind::regular
           : (st.st_mode & _S_IFMT) == _S_IFDIR ? Kind::folder
                                                 : Kind::other;
}

bool may_replace(const std::string&)
{
    return true;
}

void take_mode_and_owner(std::FILE*, const std::string&) noexcept {}

// An open file is its own mark: another process cannot open it without sharing.
void mark_in_use(std::FILE*) noexcept {}

bool in_use(const std::string& name)
{
    const HANDLE h = CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return GetLastError() != ERROR_FILE_NOT_FOUND;
    CloseHandle(h);
    return false;
}

std::string name_problem(const std::string&, const std::string& base)
{
    if (base.size() > 255)
        return "File name too long";
    // CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 are devices in every
    // folder, whatever follows the first dot.
    std::string stem = base.substr(0, base.find('.'));
    for (char& c : stem)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (!stem.empty() && (stem.back() == ' '))
        stem.pop_back();
    const bool numbered = stem.size() == 4 && (stem.rfind("com", 0) == 0 || stem.rfind("lpt", 0) == 0) &&
                          stem[3] >= '1' && stem[3] <= '9';
    if (stem == "con" || stem == "prn" || stem == "aux" || stem == "nul" || numbered)
        return "it is the name of a device on Windows";
    return {};
}

bool process_alive(int pid)
{
    const HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (!h)
        return GetLastError() == ERROR_ACCESS_DENIED;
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

void wait_on_address(const volatile void* address, const void* old, std::size_t size) noexcept
{
    WaitOnAddress(const_cast<volatile void*>(address), const_cast<void*>(old), size, INFINITE);
}

void wake_address(const volatile void* address, bool all) noexcept
{
    void* a = const_cast<void*>(address);
    if (all)
        WakeByAddressAll(a);
    else
        WakeByAddressSingle(a);
}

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
