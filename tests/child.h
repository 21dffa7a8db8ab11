// A program run by a test: its standard streams on pipes, read with
// deadlines, and its end awaited through a pidfd, never by sleeping.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace child {

using namespace std::chrono_literals;

struct Options {
    std::map<std::string, std::string> set_env{};
    std::vector<std::string> unset_env{};
    bool stdin_pipe = true; // otherwise /dev/null
    bool stdin_closed = false; // no standard input at all
    // All three streams on a new pseudo-terminal, the child's controlling one.
    bool terminal = false;
    // With a terminal: the child runs as a background job of it (another
    // process group is in the foreground), as after `program &`.
    bool background = false;
    // With a terminal: standard output is a pipe nobody reads, as in
    // `program | true`; what the test reads is standard error.
    bool stdout_unread = false;
    std::string cwd{}; // empty: the test's own
};

// A run that records to path and has no display to show a window on.
inline Options recording_only(const std::string& path)
{
    return {.set_env = {{"BGI_RECORD", path}}, .unset_env = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}};
}

class Process {
public:
    Process(const std::vector<std::string>& argv, const Options& options = {});
    ~Process(); // kills it if still running
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }

    // Reads standard output until it holds `text`, or the deadline passes
    // or the output ends; returns everything read so far either way.
    const std::string& read_until(const std::string& text,
                                  std::chrono::milliseconds deadline = 10s);
    // Reads standard output to its end.
    const std::string& read_all(std::chrono::milliseconds deadline = 60s);
    const std::string& out() const { return out_; }
    // The same for standard error, until text has come `times` times.
    const std::string& read_err_until(const std::string& text,
                                      std::chrono::milliseconds deadline = 10s, int times = 1);
    std::string err(); // standard error read so far (after the end: all of it)

    void write_stdin(const std::string& bytes);
    void close_stdin();
    void signal(int sig);
    // With a terminal: its mode as the child's side sees it.
    struct termios terminal_mode() const;
    // With a terminal: puts a mode on it, as a shell does when it takes the
    // terminal back from a stopped job.
    void set_terminal_mode(const struct termios& mode);

    // The wait status, or nothing if it is still running after the deadline.
    std::optional<int> wait(std::chrono::milliseconds deadline = 10s);

private:
    bool read_some(int fd, std::string& into, std::chrono::milliseconds deadline);
    const std::string& read_until(int fd, std::string& into, const std::string& text,
                                  std::chrono::milliseconds deadline, int times);

    pid_t pid_ = -1;
    int pidfd_ = -1;
    int in_ = -1, out_fd_ = -1, err_fd_ = -1;
    int terminal_ = -1; // the terminal's child side, kept to read its mode
    std::string out_, err_;
    std::optional<int> status_;
};

// A terminal mode with line editing, echo and Ctrl+C on, as a shell leaves it.
inline bool cooked(const termios& t)
{
    return (t.c_lflag & ICANON) && (t.c_lflag & ECHO) && (t.c_lflag & ISIG);
}

} // namespace child
