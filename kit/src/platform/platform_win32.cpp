// The platform's services on Windows; every name goes through the wide
// calls, UTF-8 to UTF-16 and back (utf16_win32.h).
#include "platform/platform.h"
#include "platform/address_wait.h"
#include "platform/utf16_win32.h"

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
#include <cwchar>

namespace bgi::platform {

std::FILE* create_new_file(const std::string& name)
{
    const std::wstring wide = utf16(name);
    const int fd = _wopen(wide.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return nullptr;
    std::FILE* f = _fdopen(fd, "wb");
    if (!f) {
        _close(fd);
        _wunlink(wide.c_str());
    }
    return f;
}

// The file made as long as size first, which takes the room; cut back if
// that fails.
std::FILE* open_to_overwrite(const std::string& name, unsigned long long size)
{
    const int fd = _wopen(utf16(name).c_str(), _O_WRONLY | _O_BINARY);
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

std::FILE* open_to_read(const std::string& name)
{
    return _wfopen(utf16(name).c_str(), L"rb");
}

// Nothing to drop: only a child of fork, which Windows has not, needs it.
void drop_buffer(std::FILE*) noexcept {}

bool sync_file(std::FILE* file)
{
    // _commit sees only what has reached the descriptor: text still in the stream's buffer needs
    // an fflush first.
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
    if (MoveFileExW(utf16(from).c_str(), utf16(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return false;
}

void remove_file(const std::string& name) noexcept
{
    _wunlink(utf16(name).c_str());
}

void flush_without_waiting(std::FILE* stream) noexcept
{
    std::fflush(stream);
}

void open_standard_streams() noexcept {}

void on_fork_child(void (*)()) noexcept {}

std::string current_folder()
{
    wchar_t* cwd = _wgetcwd(nullptr, 0);
    std::string out = cwd ? utf8(cwd, std::wcslen(cwd)) : ".";
    std::free(cwd);
    return out;
}

namespace {

std::string backslashes(std::string s)
{
    for (char& c : s)
        if (c == '/')
            c = '\\';
    return s;
}

} // namespace

// Any length: GetFullPathNameW says how much room it needs.
std::string absolute_path(const std::string& name)
{
    const std::wstring wide = utf16(name);
    std::wstring full(MAX_PATH, L'\0');
    for (int tries = 0; tries < 3; ++tries) {
        const DWORD n = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (n == 0)
            break;
        if (n < full.size())
            return utf8(full.data(), n);
        full.resize(n);
    }
    return backslashes(name);
}

std::string link_target(const std::string&)
{
    return {};
}

std::vector<std::string> folder_names(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(utf16(folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (std::wcscmp(found.cFileName, L".") != 0 && std::wcscmp(found.cFileName, L"..") != 0)
            names.push_back(utf8(found.cFileName, std::wcslen(found.cFileName)));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

std::string temp_folder()
{
    wchar_t buffer[MAX_PATH + 2];
    const DWORD n = GetTempPathW(MAX_PATH + 2, buffer);
    std::string folder = n > 0 && n < MAX_PATH + 2 ? utf8(buffer, n) : "C:\\Windows\\Temp\\";
    if (folder.back() != '\\')
        folder += '\\';
    return folder;
}

bool may_write(const std::string& name)
{
    return _waccess(utf16(name).c_str(), 2) == 0;
}

Kind kind_of(const std::string& name)
{
    struct _stat64 st{};
    if (_wstat64(utf16(name).c_str(), &st) != 0)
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
    const HANDLE h =
        CreateFileW(utf16(name).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return GetLastError() != ERROR_FILE_NOT_FOUND;
    CloseHandle(h);
    return false;
}

std::string name_problem(const std::string&, const std::string& base)
{
    if (utf16(base).size() > 255) // UTF-16 units, as the file system counts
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
    // A process object can outlive its process while handles to it remain, so opening it proves
    // nothing; it is signalled at exit, and a zero wait that times out means still running.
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
    // Kernel and user time add up: 20000 and 30000 ticks give 5,000,000 ns, or 5 ms.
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

// The system's own copy: the C library's wide one may have been made from
// its narrow one, the letters outside the code page lost.
std::string environment(const char* name)
{
    const std::wstring wide = utf16(name);
    std::wstring value(64, L'\0');
    for (int tries = 0; tries < 3; ++tries) {
        const DWORD n = GetEnvironmentVariableW(wide.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (n == 0)
            return {};
        if (n < value.size())
            return utf8(value.data(), n);
        value.resize(n);
    }
    return {};
}

std::tm local_time(std::time_t t)
{
    std::tm out{};
    // Microsoft's localtime_s takes the result first and the time second, the reverse of standard
    // C's.
    localtime_s(&out, &t);
    return out;
}

} // namespace bgi::platform
