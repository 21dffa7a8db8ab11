// The window state's life and the ways the program ends through it: a
// session's end from any kit thread, the kit's own at exit (a recording or
// standard output that could not be finished makes the status 1), and the
// messages of every failure.
#include "api/session_state.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#if !defined(_WIN32)
#include <poll.h>
#include <unistd.h>
#endif

#include "api/session.h"
#include "platform/platform.h"
#include "platform/signals.h"
#include "platform/speaker.h"
#include "record/recorder.h"
#include "text/font.h"
#include "window/window.h"

namespace bgi {

// canvas is declared before state, so canvas_bounds can already read its size here.
Session::Session(int width, int height, int pages, bool step_mode)
    : canvas(width, height, pages), gate(step_mode), state(canvas_bounds())
{
}

Session::~Session() = default;

Kit::Kit() = default;

namespace {

// Whether standard output has failed to take text, asked without waiting
// for its lock, which a thread blocked on a terminal stopped with Ctrl+S
// holds: unknown counts as not.
bool output_failed() noexcept
{
#if defined(_WIN32)
    return std::ferror(stdout) != 0;
#else
    if (ftrylockfile(stdout) != 0)
        return false;
    const bool failed = std::ferror(stdout) != 0;
    funlockfile(stdout);
    return failed;
#endif
}

// Why standard output failed, in the system's words: the error of the
// flush just made if it failed; else the one a write of nothing gets (a
// full device, a closed descriptor), or a pipe's lost reader.
std::string why_output_failed(int flush_error)
{
    int e = flush_error;
#if !defined(_WIN32)
    const int fd = fileno(stdout);
    if (e == 0 && fd >= 0 && ::write(fd, "", 0) < 0)
        e = errno;
    if (pollfd out{fd, POLLOUT, 0}; e == 0 && fd >= 0 && ::poll(&out, 1, 0) == 1 && (out.revents & POLLERR))
        e = EPIPE;
#endif
    return "cannot write to standard output: " + (e ? std::generic_category().message(e) : "a write failed");
}

} // namespace

void Session::end(int status)
{
    if (recorder) {
        if (status != 0 && canvas.version() == 0)
            recorder->discard();
        else if (!recorder->finish() && status == 0)
            status = 1;
    }
    // The close box's end is a success only if what the program printed
    // went out.
    platform::flush_without_waiting(stdout);
    if (status == 0 && output_failed()) {
        report(why_output_failed(0));
        status = 1;
    }
    end_process(console, status);
}

void Kit::close()
{
    // Finished while the session still stands; the failure is kept in Kit, as reset destroys the
    // recorder.
    if (session && session->recorder && !session->recorder->finish())
        recording_lost = true;
    session.reset();
}

Kit::~Kit()
{
    close();
    // What the program printed and could not be written fails the run, as
    // in any command whose output is lost.
    errno = 0;
    const int flush_error = std::fflush(stdout) == 0 ? 0 : errno;
    const bool output_lost = std::ferror(stdout) != 0;
    if (output_lost)
        report(why_output_failed(flush_error));
    if (recording_lost || output_lost) {
        // The status is exit()'s to give, and exit() is under way.
        std::fflush(nullptr);
        std::_Exit(1);
    }
}

void report(const std::string& message)
{
    platform::flush_without_waiting(stdout);
    std::fprintf(stderr, "Error: %s\n", message.c_str());
}

void fail(const std::string& message)
{
    report(message);
    if (auto& s = current())
        s->end(1);
    std::exit(1);
}

void out_of_memory(const std::string& what)
{
    fail(what + ": not enough memory");
}

void no_window()
{
    // initwindow or initgraph has said why no window could be opened: the
    // program ends as that message said it would, without a second one.
    if (kit().start_reported)
        std::exit(1);
    fail("Drawing operation was attempted when there was no current window.");
}

void wake_views(Session& s, unsigned views)
{
    if ((views & bit(View::screen)) && s.window)
        s.window->changed();
    if ((views & bit(View::recording)) && s.recorder)
        s.recorder->changed();
}

Image detail::snapshot()
{
    return any_thread_session().canvas.snapshot();
}

void detail::wait_shown()
{
    Session& s = any_thread_session();
    if (s.window)
        s.window->wait_shown();
    if (s.recorder)
        s.recorder->wait_shown();
}

bool detail::has_window()
{
    return any_thread_session().window != nullptr;
}

} // namespace bgi
