// The few file and process services the kit needs, in one portable form;
// platform_posix.cpp and platform_win32.cpp provide them.
#pragma once

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace bgi::platform {

// Opens a new file for writing in binary, failing with errno EEXIST when the
// name is taken: never overwrites. nullptr (errno set) on failure.
std::FILE* create_new_file(const std::string& name);

// Opens an existing file for reading in binary; nullptr (errno set) on failure.
std::FILE* open_to_read(const std::string& name);

// Drops what the stream holds unwritten, without writing it.
void drop_buffer(std::FILE* file) noexcept;

// Opens the existing file name to be written over from its start, as the
// shell's > would write it but not cut first: room for size bytes is
// reserved on its disk before (where the file system keeps reservations),
// so that a full disk leaves it as it was. nullptr, errno set, on failure,
// the file then as it was.
std::FILE* open_to_overwrite(const std::string& name, unsigned long long size);

// Pushes the file's written bytes to the disk. False, errno set, on failure.
bool sync_file(std::FILE* file);

// The open file's length in bytes, and the file cut (or lengthened) to a
// length; false, errno set, on failure. (Not std::filesystem's: on Windows
// its paths bring in the whole of the locale's machinery, which would more
// than double the size of every program.)
bool file_length(std::FILE* file, unsigned long long& length);
bool cut_file(std::FILE* file, unsigned long long length);

// Renames from over to, replacing a file already there, atomically where the
// system can. False, errno set, on failure.
bool replace_file(const std::string& from, const std::string& to);

void remove_file(const std::string& name) noexcept;

// Whether this process may write to the existing file name, as opening it
// for writing would find. False, errno set, if not.
bool may_write(const std::string& name);

// What a name stands for now (a symbolic link followed): nothing, a plain
// file, a folder, or something else (a pipe, a device, a socket).
enum class Kind { none, regular, folder, other };
Kind kind_of(const std::string& name);

// Whether the folder of the existing file name lets this process rename
// another file over it: the folder writable and, where its sticky bit is
// set, the file or the folder this process's own. False, errno set, if not.
bool may_replace(const std::string& name);

// Gives file the mode and, where this process may set it, the owner of
// the existing file like, before it is renamed over that one. Nothing on
// Windows, where a replaced file takes its folder's settings.
void take_mode_and_owner(std::FILE* file, const std::string& like) noexcept;

// Marks file as in use by this process for as long as it stays open (an
// advisory lock, which holds across process-number spaces and, on network
// folders that lock, machines); in_use finds that mark on another's file.
void mark_in_use(std::FILE* file) noexcept;
bool in_use(const std::string& name);

// Why a folder cannot take a file of that name (longer than its entries
// may be; on Windows a device's name), or empty if it can.
std::string name_problem(const std::string& folder, const std::string& base);

// Whether a process of that number is running.
bool process_alive(int pid);

// Whether the process is short of memory now: that much address space
// cannot be had (nothing of it is touched).
inline bool memory_is_short(std::size_t bytes)
{
    const std::unique_ptr<char[]> room(new (std::nothrow) char[bytes]);
    return !room;
}

// Flushes stream unless that would wait for more than a few milliseconds
// (on POSIX: its lock held by a thread blocked on a terminal stopped with
// Ctrl+S, or its file not taking output now); the unflushed text is
// dropped then.
void flush_without_waiting(std::FILE* stream) noexcept;

// Opens /dev/null on any of the standard streams 0, 1 and 2 that is
// closed, so that no connection or file the kit opens takes its number
// (the trace would go into the display's socket). Nothing on Windows.
void open_standard_streams() noexcept;

// The processor time the calling thread has used. A system call on some
// machines: for gaps, not for every call.
std::chrono::nanoseconds thread_cpu_time() noexcept;

// A monotonic clock that is cheap to read (no system call) and exact to a
// few milliseconds.
std::chrono::nanoseconds coarse_time() noexcept;

// Makes process_barrier() usable; false where the system has none.
bool enable_process_barrier() noexcept;
// A full memory barrier run on every thread of the process (Linux's
// membarrier), so that those threads need only order their own stores.
void process_barrier() noexcept;

// Has handler run in the child of every fork from now on (before the child
// returns from fork). Nothing on Windows, which has no fork.
void on_fork_child(void (*handler)()) noexcept;

std::string current_folder();
int process_id();

// An environment variable's value, empty when it is not set. UTF-8 on
// Windows too, where the C library's getenv gives the system code page's
// letters only.
std::string environment(const char* name);

// What separates a name's parts: '/' and, on Windows, '\\' too; absolute
// names are written with the first of them.
#if defined(_WIN32)
inline constexpr const char* separators = "\\/";
#else
inline constexpr const char* separators = "/";
#endif

// The name made absolute against the current folder, with the system's own
// separator between its parts, as a message shows it.
std::string absolute_path(const std::string& name);
// Where a symbolic link points, as the link has it; empty when the name is
// no link (on Windows, where links are left to the system, always).
std::string link_target(const std::string& name);
// The names in a folder, without "." and ".."; none when it cannot be read.
std::vector<std::string> folder_names(const std::string& folder);
// The system's folder for temporary files, with a separator at its end.
std::string temp_folder();
std::tm local_time(std::time_t t);

// One turn of a spin-wait: the processor's hint that the thread spins.
void spin_pause() noexcept;

} // namespace bgi::platform
