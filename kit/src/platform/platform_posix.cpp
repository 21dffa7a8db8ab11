#include "platform/platform.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <signal.h>
#include <unistd.h>
#if defined(__linux__)
#include <linux/membarrier.h>
#include <sys/syscall.h>
#endif

#include <cstdlib>
#include <stdio_ext.h>

namespace bgi::platform {

std::FILE* create_new_file(const std::string& name)
{
    // Created like any new file, so the umask gives its mode.
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    std::FILE* f = fdopen(fd, "wb");
    if (!f) {
        close(fd);
        unlink(name.c_str());
    }
    return f;
}

std::FILE* open_to_read(const std::string& name)
{
    return std::fopen(name.c_str(), "rb");
}

void drop_buffer(std::FILE* file) noexcept
{
    __fpurge(file);
}

std::FILE* open_to_overwrite(const std::string& name, unsigned long long size)
{
    // Read access too where it is given: glibc's stand-in for a file system
    // without fallocate reads each block before it writes one.
    int fd = open(name.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        fd = open(name.c_str(), O_WRONLY | O_CLOEXEC);
    struct stat before{};
    if (fd < 0 || fstat(fd, &before) != 0) {
        const int e = errno;
        if (fd >= 0)
            close(fd);
        errno = e;
        return nullptr;
    }
    int e = size > 0 ? posix_fallocate(fd, 0, static_cast<off_t>(size)) : 0;
    if (e == EOPNOTSUPP || e == ENOSYS || e == EBADF)
        e = 0; // no reservation to be had here: written as > writes
    std::FILE* f = e == 0 ? fdopen(fd, "wb") : nullptr; // "w" cuts nothing here
    if (!f) {
        e = e ? e : errno;
        // A reservation that failed part way may have lengthened the file.
        struct stat now{};
        if (fstat(fd, &now) == 0 && now.st_size != before.st_size && ftruncate(fd, before.st_size) != 0)
            errno = 0;
        close(fd);
        errno = e;
    }
    return f;
}

bool sync_file(std::FILE* file)
{
    return fsync(fileno(file)) == 0;
}

bool file_length(std::FILE* file, unsigned long long& length)
{
    struct stat st{};
    if (fstat(fileno(file), &st) != 0)
        return false;
    length = static_cast<unsigned long long>(st.st_size);
    return true;
}

bool cut_file(std::FILE* file, unsigned long long length)
{
    return ftruncate(fileno(file), static_cast<off_t>(length)) == 0;
}

bool replace_file(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void remove_file(const std::string& name) noexcept
{
    unlink(name.c_str());
}

bool may_write(const std::string& name)
{
    return faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) == 0;
}

Kind kind_of(const std::string& name)
{
    struct stat st{};
    if (stat(name.c_str(), &st) != 0)
        return Kind::none;
    return S_ISREG(st.st_mode) ? Kind::regular : S_ISDIR(st.st_mode) ? Kind::folder : Kind::other;
}

bool may_replace(const std::string& name)
{
    const auto slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    struct stat dir{}, file{};
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0 || stat(folder.c_str(), &dir) != 0 ||
        stat(name.c_str(), &file) != 0)
        return false;
    const uid_t me = geteuid();
    if ((dir.st_mode & S_ISVTX) && me != 0 && me != file.st_uid && me != dir.st_uid) {
        errno = EPERM;
        return false;
    }
    return true;
}

void take_mode_and_owner(std::FILE* file, const std::string& like) noexcept
{
    struct stat st{};
    if (stat(like.c_str(), &st) != 0)
        return;
    const int fd = fileno(file);
    // The owner first, since a change of owner clears the set-id bits; a
    // process that may not give the file away still keeps its group if it can.
    if (fchown(fd, st.st_uid, st.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0)
        errno = 0;
    if (fchmod(fd, st.st_mode & 07777) != 0)
        errno = 0;
}

void mark_in_use(std::FILE* file) noexcept
{
    flock(fileno(file), LOCK_EX | LOCK_NB);
}

bool in_use(const std::string& name)
{
    const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno != ENOENT; // what cannot be looked at is left alone
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd); // the lock, if taken, goes with it
    return held;
}

std::string name_problem(const std::string& folder, const std::string& base)
{
    const long longest = pathconf(folder.c_str(), _PC_NAME_MAX);
    if (longest > 0 && base.size() > static_cast<std::size_t>(longest))
        return std::strerror(ENAMETOOLONG);
    return {};
}

bool process_alive(int pid)
{
    return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

void flush_without_waiting(std::FILE* stream) noexcept
{
    // A thread blocked writing to a stopped terminal (Ctrl+S) holds the
    // stream's lock for as long as it stays stopped.
    const timespec a_moment{0, 1'000'000};
    for (int tries = 0; ftrylockfile(stream) != 0; ++tries) {
        if (tries == 20)
            return;
        nanosleep(&a_moment, nullptr);
    }
    // Nor may the flush itself wait on a stopped terminal or a full pipe;
    // an error or a hang-up is found at once.
    pollfd out{fileno(stream), POLLOUT, 0};
    if (out.fd < 0 || poll(&out, 1, 0) == 1)
        fflush_unlocked(stream);
    funlockfile(stream);
}

void open_standard_streams() noexcept
{
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            // The lowest free number is fd itself: the ones below are open.
            const int got = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
            if (got != fd && got >= 0)
                ::close(got);
        }
}

// Where the system keeps no clock of a thread's own (a web page's worker,
// which runs the program alone), the wall clock stands in for it.
std::chrono::nanoseconds thread_cpu_time() noexcept
{
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0)
        clock_gettime(CLOCK_MONOTONIC, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

std::chrono::nanoseconds coarse_time() noexcept
{
    timespec t{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &t) != 0)
        clock_gettime(CLOCK_MONOTONIC, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

bool enable_process_barrier() noexcept
{
#if defined(__linux__)
    const long supported = syscall(SYS_membarrier, MEMBARRIER_CMD_QUERY, 0, 0);
    return supported >= 0 && (supported & MEMBARRIER_CMD_PRIVATE_EXPEDITED) &&
           syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
#else
    return false;
#endif
}

void process_barrier() noexcept
{
#if defined(__linux__)
    syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0);
#endif
}

void on_fork_child(void (*handler)()) noexcept
{
    pthread_atfork(nullptr, nullptr, handler);
}

std::string current_folder()
{
    char* cwd = getcwd(nullptr, 0);
    std::string out = cwd ? cwd : ".";
    std::free(cwd);
    return out;
}

int process_id()
{
    return static_cast<int>(getpid());
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string absolute_path(const std::string& name)
{
    return !name.empty() && name[0] == '/' ? name : current_folder() + "/" + name;
}

std::string link_target(const std::string& name)
{
    struct stat st{};
    if (lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return {};
    std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    for (;;) {
        const ssize_t n = readlink(name.c_str(), to.data(), to.size());
        if (n < 0)
            return {};
        if (static_cast<std::size_t>(n) < to.size()) {
            to.resize(static_cast<std::size_t>(n));
            return to;
        }
        to.resize(to.size() * 2); // grown since lstat
    }
}

std::vector<std::string> folder_names(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent* e = readdir(dir))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names.emplace_back(e->d_name);
    closedir(dir);
    return names;
}

std::string temp_folder()
{
    const char* t = std::getenv("TMPDIR");
    std::string folder = t && *t ? t : "/tmp";
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

std::tm local_time(std::time_t t)
{
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

} // namespace bgi::platform
