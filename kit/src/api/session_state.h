// The one window state behind the BGI calls: the session of the open window
// (its picture, inputs, drawing settings and threads) and what outlives it
// (the last error for graphresult, the speaker), with the ways every group
// of calls reaches them and ends the program on a failure.
// Not for: drawing itself (the rasterisers) or any window system.
#pragma once

#include <graphics.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "api/drawing_state.h"
#include "draw/canvas.h"
#include "platform/console.h"
#include "text/stroked_faces.h"
#include "window/gate.h"
#include "window/icon.h"
#include "window/key_queue.h"
#include "window/mouse.h"

namespace bgi {

class Font;
class Recorder;
class SignalWatcher;
class Speaker;
class Window;

// Members are declared in the order they are made and destroyed in reverse:
// the signal watcher goes first, then the window, and the recording last of
// the threads, so that it takes the final picture.
struct Session {
    Session(int width, int height, int pages, bool step_mode);

    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Ends the process from any kit thread, the recording complete; a run
    // that fails before it has drawn anything leaves no recording, so an
    // older file of that name stays as it was.
    // A recording that cannot be finished makes a successful run fail.
    [[noreturn]] void end(int status);

    Rect canvas_bounds() const { return {0, 0, canvas.width(), canvas.height()}; }

    Console console; // taken before the window exists, as the console was
    Canvas canvas;
    InputSignal input_signal; // keys and clicks, for waitforinput
    std::uint64_t input_seen = 0; // input_signal's count when waitforinput last returned
    KeyQueue keys{&input_signal};
    Mouse mouse{&input_signal};
    InputKeys input;            // the keyboard without a window
    Gate gate;                  // the teacher's hold; outlives the window
    DrawState state;            // the drawing thread only
    std::unique_ptr<Font> font; // the drawing thread only; opened on first use
    // The other sizes used so far, each with its glyphs, so that a program
    // that switches text sizes opens each once (the drawing thread only).
    std::map<int, std::unique_ptr<Font>> other_sizes;
    // The stroked fonts' glyphs drawn so far (the drawing thread only):
    // every text is drawn while the session lives, since it goes only in
    // closegraph on that thread or at exit, after whatever was made after
    // it (the kit is made before the first window) and draws at exit.
    stroked_font::Faces stroked_faces;
    int graph_mode = VGAHI;                  // getgraphmode's
    // getpalette's: the EGA colour each of the 16 numbers was last given.
    std::array<signed char, 16> ega_colours{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    int aspect_x = 10000, aspect_y = 10000; // setaspectratio's; pixels stay square
    std::unique_ptr<Recorder> recorder;
    std::unique_ptr<Window> window; // nullptr when nothing is shown
    std::unique_ptr<SignalWatcher> signals;
};

struct Kit {
    Kit();
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;
    // At the program's exit: closes a window still open, and makes the
    // exit status 1 if a recording could not be finished.
    ~Kit();

    // Closes the session; a recording that fails to finish is remembered.
    void close();

    std::unique_ptr<Session> session;
    int result = grOk; // for graphresult
    // The last initwindow said why it could open no window: a drawing call
    // after it ends the program without a second message.
    bool start_reported = false;
    bool recording_lost = false;
    int user_fonts = 0; // installed by installuserfont, for the process
    Icon program_icon;  // the program's own, given before main (none: the kit's)
    int text_colour = LIGHTGRAY, text_background = BLACK; // cprintf's, from textcolor
    std::unique_ptr<Speaker> speaker; // opened at the first sound()
};

// Made at its first use, so that it outlives whatever uses it at exit;
// inline, since every call asks for it.
inline Kit& kit()
{
    static Kit k;
    return k;
}

inline std::unique_ptr<Session>& current()
{
    return kit().session;
}

// The message on standard error, after what standard output holds.
void report(const std::string& message);

// Every failure that ends the program: the message, then status 1, with the
// recording finished if there is one.
[[noreturn]] void fail(const std::string& message);

[[noreturn]] void no_window();

// Every failure to get memory in a call ends the program, as every other
// failure to get what it needs does: the message, then status 1.
[[noreturn]] void out_of_memory(const std::string& what);

// The session that this thread opened, and so draws in. The kit draws
// from that one thread: a call from another would race with it over the
// picture, the fonts and the drawing state. Read at every call, so the
// cheapest kind of thread-local there is.
#if defined(__ELF__)
extern constinit thread_local const Session* drawing_session __attribute__((tls_model("initial-exec")));
#else
extern constinit thread_local const Session* drawing_session;
#endif

// A call from a thread that did not open the window: the message names the
// rule, and the program ends before the call touches anything.
[[noreturn]] void not_the_drawing_thread();

// The session for the ways in that any thread may use (tests, benchmarks);
// without one the process ends as a drawing call's would.
inline Session& any_thread_session()
{
    auto& s = current();
    if (!s)
        no_window();
    return *s;
}

inline Session& need_window()
{
    Session& s = any_thread_session();
    if (drawing_session != &s) [[unlikely]]
        not_the_drawing_thread();
    return s;
}

inline void set_result(int code)
{
    kit().result = code;
}

// Wakes the views' threads that views (bits of 1 << View) names: those
// whose picture turned from clean to changed.
void wake_views(Session& s, unsigned views);
inline void wake(Session& s, unsigned views)
{
    if (views)
        wake_views(s, views);
}

} // namespace bgi
