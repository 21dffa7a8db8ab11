// The BGI calls that open and close the window, report errors, and serve
// pages, keys, the mouse and time. Drawing is in draw_calls.cpp and text
// in text_calls.cpp; the session they share in session_state.h.
#include <graphics.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>

#include "draw/palette.h"
#include "platform/platform.h"
#include "api/session.h"
#include "api/calls.h"
#include "platform/signals.h"
#include "record/recorder.h"
#include "window/window.h"
#include "window/presentation.h"
#include "api/switch_word.h"

namespace bgi {

namespace {

constexpr int max_side = 16384;

// A zoom from the environment, 1 to 8; 0 when unset or unusable (with a
// warning then). BGI_ZOOM may also be "fit".
int zoom_in(const char* variable)
{
    const char* z = std::getenv(variable);
    if (!z || !*z)
        return 0;
    const bool fit_allowed = std::string_view(variable) == "BGI_ZOOM";
    if (fit_allowed && std::string_view(z) == "fit")
        return zoom_fit;
    char* end = nullptr;
    const long n = std::strtol(z, &end, 10);
    if (*end || n < 1 || n > max_zoom) {
        std::fprintf(stderr, "Warning: %s=%s is not a whole number from 1 to %d%s; ignored\n", variable, z, max_zoom,
                     fit_allowed ? " nor fit" : "");
        return 0;
    }
    return static_cast<int>(n);
}

// BGI_STEP: off when unset or empty; a word that is neither on nor off is
// warned about and ignored.
bool step_asked()
{
    const char* v = std::getenv("BGI_STEP");
    if (!v || !*v)
        return false;
    if (const std::optional<bool> on = switch_word(v))
        return *on;
    std::fprintf(stderr, "Warning: BGI_STEP=%s is not 1, yes, true, on, 0, no, false or off; ignored\n", v);
    return false;
}

// What a window that failed, or a display lost, would have needed of memory
// at the least: a few megabytes.
bool memory_is_short()
{
    return platform::memory_is_short(4 << 20);
}

// Opens the session; on failure prints why, leaves code for graphresult
// and returns it.
int open_session(const char* call, int width, int height, const char* title, int left, int top, int pages,
                 bool closeflag)
{
    const std::string prefix = std::string(call) + ": ";
    platform::open_standard_streams();
    if (current()) {
        report(prefix + "a window is already open; this kit serves one window at a time");
        return grError;
    }
    if (width <= 0 || height <= 0 || width > max_side || height > max_side) {
        report(prefix + "the size " + std::to_string(width) + " x " + std::to_string(height) +
               " is not between 1 and " + std::to_string(max_side) + " on each side");
        return grError;
    }
    // A child of fork owns none of this: no window, no thread, no recording.
    // It ends as a plain process would, leaving them all to its parent.
    [[maybe_unused]] static const bool forgets_in_a_child = [] {
        platform::on_fork_child([] {
            if (Session* left = current().release(); left && left->recorder)
                left->recorder->forget_in_child();
        });
        return true;
    }();
    // Every thread started from here on leaves the program's signals to
    // the program's thread.
    const SignalsHeldBack held_back;
    std::unique_ptr<Session> s;
    try {
        s = std::make_unique<Session>(width, height, pages, step_asked());
    } catch (const std::bad_alloc&) {
        fail(prefix + "not enough memory for a " + std::to_string(width) + " x " + std::to_string(height) +
             " picture");
    }
    Session* session = s.get();
    // A resource the kit could not get: nothing of the run is left.
    const auto cannot_start = [&s, &prefix](const std::string& why) {
        if (s->recorder)
            s->recorder->discard();
        s.reset();
        fail(prefix + why);
    };
    const int zoom = zoom_in("BGI_ZOOM");
    const int record_zoom = zoom_in("BGI_RECORD_ZOOM");
    // In UTF-8 on Windows too, so that the file gets the very name asked for.
    const std::string record = platform::environment("BGI_RECORD");
    if (!record.empty()) {
        try {
            s->signals = std::make_unique<SignalWatcher>();
            // Recordings at BGI_RECORD_ZOOM, or at the window's zoom as asked.
            s->recorder = std::make_unique<Recorder>(s->canvas, record, std::max(record_zoom ? record_zoom : zoom, 1));
            if (s->recorder->per_pause())
                s->gate.watch_pauses();
        } catch (const std::system_error& e) { // its thread or pipe, not its name
            cannot_start(std::string("cannot start the recording: ") + e.what());
        } catch (const std::bad_alloc&) {
            cannot_start("cannot start the recording: not enough memory");
        } catch (const std::exception& e) {
            cannot_start(e.what());
        }
    }
    const WindowOptions options{title ? title : "", left, top, closeflag, zoom, record_zoom, kit().program_icon};
    try {
        s->window = Window::open(
            s->canvas, s->keys, s->mouse, s->gate, options, [session] { session->end(0); },
            [session](const std::string& why) {
                report((memory_is_short() ? "not enough memory (" + why + ")" : why) + "; the program ends");
                session->end(1);
            });
    } catch (const std::system_error& e) {
        cannot_start(std::string("cannot start the window: ") + e.what());
    } catch (const std::bad_alloc&) {
        cannot_start("cannot open a window: not enough memory");
    } catch (const std::exception& e) {
        const auto named = [](const char* v) { return v && *v; };
        const bool display_named = named(std::getenv("DISPLAY")) || named(std::getenv("WAYLAND_DISPLAY"));
        // The display's libraries report a shortage of memory as trouble
        // with the display; it is no missing display.
        if (display_named && memory_is_short())
            cannot_start(std::string("cannot open a window: not enough memory (") + e.what() + ")");
        if (!s->recorder) {
            report(prefix + "cannot open a window: " + e.what());
            kit().start_reported = true;
            return grNotDetected;
        }
        // Recording without a display is the headless mode; say so only
        // when a display was named and failed.
        if (display_named)
            std::fprintf(stderr, "%sno window (%s); recording to %s only\n", prefix.c_str(), e.what(),
                         s->recorder->path().c_str());
    }
    if (!s->window)
        s->gate.no_teacher();
    s->gate.on_pause([session](int pause) {
        if (session->window)
            session->window->paused(pause);
        if (session->recorder)
            session->recorder->paused(pause);
    });
    if (s->signals) {
        try {
            s->signals->start([session] {
                session->recorder->finish();
                platform::flush_without_waiting(stdout);
                session->console.restore();
            });
        } catch (const std::exception& e) {
            cannot_start(std::string("cannot start the signal watcher: ") + e.what());
        }
    }
    current() = std::move(s);
    kit().start_reported = false;
    drawing_session = session;
    // The program's time between calls starts here: opening the window,
    // which a loaded machine or a busy display can stretch past a sleep's
    // length, is the kit's time and no pause of the program's.
    session->gate.after_drawing();
    return grOk;
}

struct ErrorText {
    int code;
    const char* text;
};

constexpr ErrorText error_texts[] = {
    {grOk, "No error"},
    {grNoInitGraph, "(BGI) graphics not installed"},
    {grNotDetected, "Graphics hardware not detected"},
    {grFileNotFound, "Device driver file not found"},
    {grInvalidDriver, "Invalid device driver file"},
    {grNoLoadMem, "Not enough memory to load driver"},
    {grNoScanMem, "Out of memory in scan fill"},
    {grNoFloodMem, "Out of memory in flood fill"},
    {grFontNotFound, "Font file not found"},
    {grNoFontMem, "Not enough memory to load font"},
    {grInvalidMode, "Invalid graphics mode for selected driver"},
    {grError, "Graphics error"},
    {grIOerror, "Graphics I/O error"},
    {grInvalidFont, "Invalid font file"},
    {grInvalidFontNum, "Invalid font number"},
    {grInvalidVersion, "Invalid File Version Number"},
};

} // namespace

constinit thread_local const Session* drawing_session = nullptr;

void not_the_drawing_thread()
{
    fail("a graphics call came from a thread that did not open the window; "
         "a program draws from the one thread that called initwindow");
}

} // namespace bgi

using bgi::current;
using bgi::need_window;

int initwindow(int width, int height, const char* title, int left, int top, bool dbflag,
               bool closeflag)
{
    const int code = bgi::open_session("initwindow", width, height, title, left, top, dbflag ? 2 : 1, closeflag);
    bgi::set_result(code);
    if (code == grOk && width == 640) // a VGA mode's size is that mode
        current()->graph_mode = height == 350 ? VGAMED : height == 200 ? VGALO : VGAHI;
    return code == grOk ? 0 : -1;
}

// A program's own window icon, width x height pixels of 0xAARRGGBB, for
// the windows it opens from then on; the build of a program with an icon
// of its own links a call of it that runs before main.
extern "C" void bgi_program_icon(int width, int height, const unsigned* argb)
{
    if (width <= 0 || height <= 0 || width > 1024 || height > 1024 || !argb)
        return;
    bgi::Icon& icon = bgi::kit().program_icon;
    icon.width = width;
    icon.height = height;
    icon.argb.assign(argb, argb + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

void initgraph(int* graphdriver, int* graphmode, const char* /*pathtodriver*/)
{
    int driver = graphdriver ? *graphdriver : DETECT;
    int mode = graphmode ? *graphmode : VGAHI;
    int code = grOk;
    int height = 480;
    if (driver == DETECT) {
        driver = VGA, mode = VGAHI;
    } else if (driver != VGA) {
        bgi::report("initgraph: only DETECT and VGA are offered, not driver " + std::to_string(driver));
        code = grInvalidDriver;
    } else if (mode < VGALO || mode > VGAHI) {
        bgi::report("initgraph: VGA has the modes VGALO, VGAMED and VGAHI, not " + std::to_string(mode));
        code = grInvalidMode;
    } else {
        height = mode == VGAHI ? 480 : mode == VGAMED ? 350 : 200;
    }
    if (code == grOk)
        code = bgi::open_session("initgraph", 640, height, "Windows BGI", 0, 0, 2, true);
    bgi::set_result(code);
    if (code != grOk) {
        if (graphdriver)
            *graphdriver = code;
        return;
    }
    current()->graph_mode = mode;
    if (graphdriver)
        *graphdriver = driver;
    if (graphmode)
        *graphmode = mode;
}

void closegraph(void)
{
    if (current())
        need_window(); // closed where it is drawn, never under a drawing call
    bgi::kit().close();
}

int graphresult(void)
{
    const int code = bgi::kit().result;
    bgi::kit().result = grOk;
    return code;
}

const char* grapherrormsg(int errorcode)
{
    for (const bgi::ErrorText& e : bgi::error_texts)
        if (e.code == errorcode)
            return e.text;
    return "Unknown graphics error";
}

void graphdefaults(void)
{
    bgi::Session& s = need_window();
    s.state = bgi::DrawState(s.canvas_bounds());
}

int getmaxx(void)
{
    return need_window().canvas.width() - 1;
}

int getmaxy(void)
{
    return need_window().canvas.height() - 1;
}

int getmaxcolor(void)
{
    need_window();
    return WHITE;
}

void setcolor(int color)
{
    bgi::Session& s = need_window();
    s.state.colour = bgi::colour_of(s, color);
}

int getcolor(void)
{
    const bgi::Session& s = need_window();
    return bgi::colour_value(s, s.state.colour);
}

void setbkcolor(int color)
{
    bgi::Session& s = need_window();
    s.state.background = bgi::colour_of(s, color);
}

int getbkcolor(void)
{
    const bgi::Session& s = need_window();
    return bgi::colour_value(s, s.state.background);
}

void setactivepage(int page)
{
    bgi::Session& s = need_window();
    if (page < 0 || page >= s.canvas.pages())
        return bgi::set_result(grError);
    s.canvas.set_active(page);
}

void setvisualpage(int page)
{
    bgi::Session& s = need_window();
    if (page < 0 || page >= s.canvas.pages())
        return bgi::set_result(grError);
    const bgi::DrawingCall call(s);
    bgi::wake(s, s.canvas.set_visual(page));
}

int getactivepage(void)
{
    return need_window().canvas.active();
}

int getvisualpage(void)
{
    return need_window().canvas.visual();
}

void swapbuffers(void)
{
    bgi::Session& s = need_window();
    if (s.canvas.pages() < 2)
        return;
    const int drawn = s.canvas.active();
    const bgi::DrawingCall call(s);
    bgi::wake(s, s.canvas.set_visual(drawn));
    s.canvas.set_active(1 - drawn);
}

// With no window open (none yet, a failed start, after closegraph) the keys
// are the console's, as the classic console calls read them, so that a
// program's own error path after a failed start works as written.
int kbhit(void)
{
    const auto& s = bgi::current();
    if (!s)
        return bgi::InputKeys{}.waiting() ? 1 : 0;
    if (!s->window)
        return s->input.waiting() ? 1 : 0;
    return s->keys.empty() ? 0 : 1;
}

int getch(void)
{
    const auto& s = bgi::current();
    if (!s) {
        std::fflush(stdout); // a prompt the program printed shows before the wait
        return bgi::InputKeys{}.take();
    }
    if (!s->window)
        return s->input.take();
    return s->keys.pop();
}

int getche(void)
{
    const int key = getch();
    if (key >= ' ' && key < 127) {
        std::putchar(key);
        std::fflush(stdout);
    }
    return key;
}

void delay(int milliseconds)
{
    if (auto& s = current())
        s->gate.before_delay();
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int mousex(void)
{
    return need_window().mouse.position().x;
}

int mousey(void)
{
    return need_window().mouse.position().y;
}

int ismouseclick(int kind)
{
    return need_window().mouse.waiting(kind) ? 1 : 0;
}

void getmouseclick(int kind, int* x, int* y)
{
    const bgi::Mouse::Position p = need_window().mouse.take(kind);
    if (x)
        *x = p.x;
    if (y)
        *y = p.y;
}

void clearmouseclick(int kind)
{
    need_window().mouse.clear(kind);
}
