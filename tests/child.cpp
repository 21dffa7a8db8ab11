/*
 * Runs a program as a child process for a test, on three pipes or on a pseudo-terminal, and
 * collects what it prints against deadlines. The constructor forks and wires the descriptors,
 * exec_child replaces the child with the program, and the parent keeps the other ends and a pidfd.
 * Reads append to out_ or err_, so a search sees everything read so far. wait polls the pidfd and
 * stores the result in status_, which err uses to choose how patiently it reads and the destructor
 * to decide whether to kill.
 */
#include "child.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <linux/close_range.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace child {

namespace {

// Close-on-exec keeps the pipe's own descriptors out of the program; the copies dup2 makes on 0, 1
// and 2 lack the flag and survive.
void pipe_or_throw(int fds[2])
{
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
}

} // namespace

namespace {

// Runs in the forked child and does not return: 126 means the folder could not be entered, 127
// that the program could not be started. _exit skips the exit handlers and buffered output copied
// from the test.
void exec_child(const std::vector<std::string>& argv, const Options& options)
{
    if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0)
        _exit(126);
    // Unset before set, so a name in both lists ends up set.
    for (const auto& name : options.unset_env)
        unsetenv(name.c_str());
    for (const auto& [name, value] : options.set_env)
        setenv(name.c_str(), value.c_str(), 1);
    // Only the standard streams: what the test has open is not the program's.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // execvp finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    execvp(args[0], args.data()); // a bare name is looked up on PATH
    _exit(127);
}

// Makes the terminal's foreground another process group, as a shell does
// for its next job after `program &`: a helper's. A grandchild joins the
// child's group, so that the group has a parent outside it in the session
// as a shell's job has; the kernel stops only such a group with SIGTTOU
// (an orphaned one just gets EIO). Both end with the session: the helper on
// its SIGHUP when the child ends, the grandchild with the helper.
void put_in_background(int terminal)
{
    // The child has just called setsid, so its pid is also the number of its process group, which
    // the grandchild joins.
    const pid_t job = getpid();
    int done[2];
    if (pipe(done) != 0)
        _exit(126);
    const pid_t helper = fork();
    if (helper < 0)
        _exit(126);
    if (helper == 0) {
        setpgid(0, 0);
        signal(SIGTTOU, SIG_IGN); // so tcsetpgrp is allowed from the background
        tcsetpgrp(terminal, getpid());
        signal(SIGTTOU, SIG_DFL);
        if (fork() == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            setpgid(0, job);
            close(done[1]);
            for (;;)
                pause();
        }
        close(done[1]);
        for (;;)
            pause();
    }
    // The pipe is a handshake: read gives end of file only when helper and grandchild have closed
    // their copies too, which they do after changing groups. Keeping this copy open would block
    // the loop for good.
    close(done[1]);
    char c;
    while (read(done[0], &c, 1) > 0) {
    }
    close(done[0]);
}

} // namespace

Process::Process(const std::vector<std::string>& argv, const Options& options)
{
    if (options.terminal) {
        int master = -1;
        if (openpty(&master, &terminal_, nullptr, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        pid_ = fork();
        if (pid_ < 0)
            throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            // Only a session leader without a controlling terminal can take one, so this comes
            // before TIOCSCTTY.
            setsid();
            ioctl(terminal_, TIOCSCTTY, 0);
            if (options.background)
                put_in_background(terminal_);
            for (int fd : {0, 1, 2})
                dup2(terminal_, fd);
            if (options.stdout_unread) {
                int unread[2];
                if (pipe(unread) != 0)
                    _exit(126);
                dup2(unread[1], 1);
                // No read end stays open, so a write to standard output meets a broken pipe.
                close(unread[0]);
                close(unread[1]);
            }
            close(master);
            close(terminal_);
            exec_child(argv, options);
        }
        // openpty sets no close-on-exec flag, so it is set here, after the fork.
        fcntl(master, F_SETFD, FD_CLOEXEC);
        fcntl(terminal_, F_SETFD, FD_CLOEXEC);
        out_fd_ = master;
        // A descriptor of its own, so that close_stdin leaves out_fd_ open for reading.
        in_ = dup(master);
        pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
        return;
    }
    int in[2], out[2], err[2];
    pipe_or_throw(in);
    pipe_or_throw(out);
    pipe_or_throw(err);
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        if (options.stdin_closed) {
            close(0);
        } else if (options.stdin_pipe) {
            dup2(in[0], 0);
        } else {
            const int null = open("/dev/null", O_RDONLY);
            dup2(null, 0);
        }
        dup2(out[1], 1);
        dup2(err[1], 2);
        exec_child(argv, options);
    }
    // The child's ends must be closed here: while the parent held out[1], reading out[0] would not
    // come to an end.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    out_fd_ = out[0];
    err_fd_ = err[0];
    if (!options.stdin_pipe)
        close_stdin();
    pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
}

// Killing is followed by wait, which reaps the child, and this has to happen before pidfd_ is
// closed because wait polls it.
Process::~Process()
{
    if (!status_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        wait(10s);
    }
    for (int fd : {in_, out_fd_, err_fd_, pidfd_, terminal_})
        if (fd >= 0)
            close(fd);
}

// One read at most. False stands alike for no descriptor, a passed deadline, the end of output and
// an error, so callers just stop.
bool Process::read_some(int fd, std::string& into, std::chrono::milliseconds deadline)
{
    if (fd < 0)
        return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(deadline.count())) <= 0)
        return false;
    char buf[4096];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0)
        return false;
    into.append(buf, static_cast<std::size_t>(n));
    return true;
}

namespace {

// Counts without overlap: "aa" comes twice in "aaaa".
int occurrences(const std::string& in, const std::string& text)
{
    int n = 0;
    for (auto at = in.find(text); at != std::string::npos; at = in.find(text, at + text.size()))
        ++n;
    return n;
}

} // namespace

const std::string& Process::read_until(int fd, std::string& into, const std::string& text,
                                       std::chrono::milliseconds deadline, int times)
{
    // The end is fixed once, so output that trickles in cannot stretch the deadline. The whole of
    // into is searched each time, which finds a text split between two reads.
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (occurrences(into, text) < times) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !read_some(fd, into, left))
            break;
    }
    return into;
}

const std::string& Process::read_until(const std::string& text, std::chrono::milliseconds deadline)
{
    return read_until(out_fd_, out_, text, deadline, 1);
}

const std::string& Process::read_err_until(const std::string& text,
                                           std::chrono::milliseconds deadline, int times)
{
    return read_until(err_fd_, err_, text, deadline, times);
}

const std::string& Process::read_all(std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !read_some(out_fd_, out_, left))
            return out_;
    }
}

std::string Process::err()
{
    // While the child is not known to have ended, takes just what is waiting; once wait has stored
    // a status, allows a second for each read until the end.
    while (read_some(err_fd_, err_, status_ ? 1000ms : 0ms)) {
    }
    return err_;
}

void Process::write_stdin(const std::string& bytes)
{
    if (write(in_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("write to child failed");
}

void Process::close_stdin()
{
    if (in_ >= 0)
        close(in_);
    // Makes a second call harmless and keeps the destructor from closing the number again.
    in_ = -1;
}

struct termios Process::terminal_mode() const
{
    // Zeroed first, so a failed tcgetattr shows every flag off, which cooked does not accept.
    struct termios t{};
    tcgetattr(terminal_, &t);
    return t;
}

void Process::set_terminal_mode(const struct termios& mode)
{
    tcsetattr(terminal_, TCSANOW, &mode);
}

void Process::signal(int sig)
{
    kill(pid_, sig);
}

std::optional<int> Process::wait(std::chrono::milliseconds deadline)
{
    // A child can be reaped only once, so later calls answer from the stored status.
    if (status_)
        return status_;
    pollfd p{pidfd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(deadline.count())) <= 0)
        return std::nullopt;
    int status = 0;
    if (waitpid(pid_, &status, 0) == pid_)
        status_ = status;
    return status_;
}

} // namespace child
