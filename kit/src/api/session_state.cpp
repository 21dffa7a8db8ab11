#include "api/session_state.h"

#include <cstdio>
#include <cstdlib>

#include "api/session.h"
#include "platform/platform.h"
#include "platform/signals.h"
#include "platform/speaker.h"
#include "record/recorder.h"
#include "text/font.h"
#include "window/window.h"

namespace bgi {

Session::Session(int width, int height, int pages, bool step_mode)
    : canvas(width, height, pages), gate(step_mode), state(canvas_bounds())
{
}

Session::~Session() = default;

Kit::Kit() = default;

void Session::end(int status)
{
    if (recorder) {
        if (status != 0 && canvas.version() == 0)
            recorder->discard();
        else if (!recorder->finish() && status == 0)
            status = 1;
    }
    end_process(console, status);
}

void Kit::close()
{
    if (session && session->recorder && !session->recorder->finish())
        recording_lost = true;
    session.reset();
}

Kit::~Kit()
{
    close();
    if (recording_lost) {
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
