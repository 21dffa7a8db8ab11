// The BGI calls: the one window state, its drawing state, and the lock
// around every touch of the picture. The window itself is a Backend.
#include <graphics.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "backend.h"
#include "canvas.h"
#include "console.h"
#include "font.h"
#include "key_queue.h"
#include "palette.h"
#include "recorder.h"
#include "signals.h"
#include "session.h"
#include "text.h"

namespace bgi {

namespace {

constexpr int max_side = 16384;
constexpr int base_cell_height = 19;

struct DrawState {
    std::uint8_t colour = WHITE;
    std::uint8_t background = BLACK;
    int fill_pattern = SOLID_FILL;
    std::uint8_t fill_colour = WHITE;
    int text_size = 1;
};

// Members are declared in the order they are made and destroyed in reverse:
// the signal watcher goes first, then the window, and the recording last of
// the threads, so that it takes the final picture.
struct Session {
    Session(int width, int height) : canvas(width, height) {}

    // Ends the process from any kit thread, the recording complete.
    [[noreturn]] void end(int status)
    {
        if (recorder)
            recorder->finish();
        end_process(console, status);
    }

    Console console; // taken before the window exists, as the console was
    Canvas canvas;
    KeyQueue keys;
    DrawState state;            // the drawing thread only
    std::unique_ptr<Font> font; // the drawing thread only; opened on first use
    std::unique_ptr<Recorder> recorder;
    std::unique_ptr<Backend> window; // nullptr when nothing is shown
    std::unique_ptr<SignalWatcher> signals;
};

std::unique_ptr<Session>& current()
{
    static std::unique_ptr<Session> session;
    return session;
}

void report(const std::string& message)
{
    std::fflush(stdout);
    std::fprintf(stderr, "Error: %s\n", message.c_str());
}

// Every failure that ends the program: the message, then status 1, with the
// recording finished if there is one.
[[noreturn]] void fail(const std::string& message)
{
    report(message);
    if (auto& s = current())
        s->end(1);
    std::exit(1);
}

Session& need_window()
{
    auto& s = current();
    if (!s)
        fail("Drawing operation was attempted when there was no current window.");
    return *s;
}

// Runs d on the picture under the lock and wakes the views' threads when
// the picture turns from clean to changed.
template <class Draw>
void draw(Session& s, Draw&& d)
{
    const unsigned woken = s.canvas.draw(std::forward<Draw>(d));
    if ((woken & bit(View::screen)) && s.window)
        s.window->changed();
    if ((woken & bit(View::recording)) && s.recorder)
        s.recorder->changed();
}

Font& font_for(Session& s)
{
    const int cell = base_cell_height * s.state.text_size;
    if (!s.font || s.font->cell_height() != cell) {
        try {
            s.font = Font::open_sans(cell);
        } catch (const FontError& e) {
            fail(e.what());
        }
    }
    return *s.font;
}

} // namespace

Image detail::snapshot()
{
    return need_window().canvas.snapshot();
}

void detail::wait_shown()
{
    Session& s = need_window();
    if (s.window)
        s.window->wait_shown();
    if (s.recorder)
        s.recorder->wait_shown();
}

bool detail::has_window()
{
    return need_window().window != nullptr;
}

} // namespace bgi

using bgi::current;
using bgi::need_window;

int initwindow(int width, int height, const char* title, int left, int top, bool dbflag,
               bool closeflag)
{
    if (current()) {
        bgi::report("initwindow: a window is already open; this kit serves one window at a time");
        return -1;
    }
    if (width <= 0 || height <= 0 || width > bgi::max_side || height > bgi::max_side) {
        bgi::report("initwindow: the size " + std::to_string(width) + " x " +
                    std::to_string(height) + " is not between 1 and " +
                    std::to_string(bgi::max_side) + " on each side");
        return -1;
    }
    if (dbflag) {
        bgi::report("initwindow: double buffering is not supported; pass false for dbflag");
        return -1;
    }
    auto s = std::make_unique<bgi::Session>(width, height);
    bgi::Session* session = s.get();
    const char* record = std::getenv("BGI_RECORD");
    if (record && *record) {
        s->signals = std::make_unique<bgi::SignalWatcher>();
        try {
            s->recorder = std::make_unique<bgi::Recorder>(s->canvas, record);
        } catch (const std::exception& e) {
            s.reset();
            bgi::fail(std::string("initwindow: ") + e.what());
        }
    }
    const bgi::WindowOptions options{title ? title : "", left, top, closeflag};
    try {
        s->window = bgi::open_window(
            s->canvas, s->keys, options, [session] { session->end(0); },
            [session](const std::string& why) {
                bgi::report(why + "; the program ends");
                session->end(1);
            });
    } catch (const std::exception& e) {
        const bool display_named = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
        if (!s->recorder) {
            bgi::report(std::string("initwindow: cannot open a window: ") + e.what());
            return -1;
        }
        // Recording without a display is the headless mode; say so only
        // when a display was named and failed.
        if (display_named)
            std::fprintf(stderr, "initwindow: no window (%s); recording to %s only\n", e.what(),
                         s->recorder->path().c_str());
    }
    if (s->signals)
        s->signals->start([session] {
            session->recorder->finish();
            std::fflush(stdout);
            session->console.restore();
        });
    current() = std::move(s);
    return 0;
}

void closegraph()
{
    current().reset();
}

void settextstyle(int /*font*/, int direction, int charsize)
{
    bgi::Session& s = need_window();
    if (direction != HORIZ_DIR)
        std::fprintf(stderr, "Warning: settextstyle: only HORIZ_DIR is supported; text stays horizontal\n");
    s.state.text_size = std::clamp(charsize, 1, 10);
    bgi::font_for(s);
}

void setfillstyle(int pattern, int color)
{
    bgi::Session& s = need_window();
    s.state.fill_pattern = pattern;
    s.state.fill_colour = bgi::colour_index(color);
}

void setcolor(int color)
{
    need_window().state.colour = bgi::colour_index(color);
}

int getcolor()
{
    return need_window().state.colour;
}

void outtextxy(int x, int y, const char* text)
{
    bgi::Session& s = need_window();
    bgi::Font& font = bgi::font_for(s);
    const std::string_view t = text ? text : "";
    bgi::draw(s, [&](bgi::Image& im) {
        return bgi::draw_text(im, font, x, y, t, s.state.colour, s.state.background);
    });
}

void bar(int left, int top, int right, int bottom)
{
    bgi::Session& s = need_window();
    const std::uint8_t c =
        s.state.fill_pattern == EMPTY_FILL ? s.state.background : s.state.fill_colour;
    const bgi::Rect r{std::min(left, right), std::min(top, bottom), std::max(left, right),
                      std::max(top, bottom)};
    bgi::draw(s, [&](bgi::Image& im) { return im.fill(r, c); });
}

void line(int x1, int y1, int x2, int y2)
{
    bgi::Session& s = need_window();
    bgi::draw(s, [&](bgi::Image& im) { return im.draw_line(x1, y1, x2, y2, s.state.colour); });
}

void putpixel(int x, int y, int color)
{
    bgi::Session& s = need_window();
    bgi::draw(s, [&](bgi::Image& im) { return im.put_pixel(x, y, bgi::colour_index(color)); });
}

int getpixel(int x, int y)
{
    return need_window().canvas.pixel_or(x, y, BLACK);
}

int getmaxx()
{
    return need_window().canvas.width() - 1;
}

int getmaxy()
{
    return need_window().canvas.height() - 1;
}

int kbhit()
{
    return need_window().keys.empty() ? 0 : 1;
}

int getch()
{
    return need_window().keys.pop();
}
