// The web page's backend: the window is the page's canvas (id "bgi").
//
// The browser's own thread owns the page and may never wait; the program
// runs in a worker. This backend's loop runs on the window's thread, a
// worker too: the page's events reach it through a queue that the
// browser's thread fills, and it hands each finished frame to the
// browser's thread, which copies it onto the canvas in one go (a canvas
// takes no view of shared memory). Nothing polls. When the window closes,
// and before an abort, what the program drew is put on the canvas first.
#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "window/backend.h"
#include "window/web/web_window.h"
#include "window/window_core.h"

namespace bgi {

namespace {

// What the page sends: its events, as numbers.
struct PageEvent {
    enum Kind { key, text, move, button, focus, blur } kind;
    int a = 0, b = 0, c = 0, d = 0;
    std::string utf8; // text's
    int e = 0;        // a key's Shift
};

class WebBackend;
std::atomic<WebBackend*> live_backend{nullptr};

std::uint64_t now_ms()
{
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

class WebBackend final : public WindowBackend {
public:
    ~WebBackend() override
    {
        WebBackend* self = this;
        live_backend.compare_exchange_strong(self, nullptr);
        // The program's end on the browser's thread (the runtime's exit
        // runs the program's atexit there): the last picture, at once.
        if (stopped_by_page_thread_)
            paint();
    }

    bool make_window(WindowCore& core, const std::string& title, int, int, ClientSize size, std::string&) override
    {
        core_ = &core;
        live_backend.store(this);
        // The page's events go to the queue (web_window.js).
        MAIN_THREAD_EM_ASM({ Module.bgiListen(); });
        set_title(title);
        set_client_size(size);
        return true;
    }

    void show_window() override {}
    void destroy_window() override {}

    void run() override
    {
        for (;;) {
            std::deque<PageEvent> events;
            bool stopping, last_asked;
            {
                std::unique_lock g(lock_);
                events.swap(events_);
                stopping = stop_;
                last_asked = last_asked_;
            }
            if (stopping) {
                show_last();
                return;
            }
            for (const PageEvent& e : events)
                dispatch(e);
            if (last_asked) {
                show_last();
                {
                    std::lock_guard g(lock_);
                    last_asked_ = false;
                    last_shown_ = true;
                }
                ready_.notify_all();
            }
            const int wait = core_->tick(now_ms());
            std::unique_lock g(lock_);
            const auto due = [&] { return stop_ || woken_ || !events_.empty(); };
            if (wait < 0)
                ready_.wait(g, due);
            else
                ready_.wait_for(g, std::chrono::milliseconds(wait), due);
            woken_ = false;
        }
    }

    void set_client_size(ClientSize size) override
    {
        MAIN_THREAD_EM_ASM({ Module.bgiSize($0, $1); }, size.width, size.height);
        core_->resized(size);
    }

    void set_title(const std::string& utf8) override
    {
        MAIN_THREAD_EM_ASM({ Module.bgiTitle(UTF8ToString($0)); }, utf8.c_str());
    }

    void set_icon(const Icon&) override {} // the page's own icon stands

    void set_full_screen(bool, ClientSize windowed) override
    {
        // A page may cover the screen only from the user's key itself, which
        // this thread comes too late for: F11 is the page's own
        // (web_window.js), and here the canvas stays as it is.
        core_->resized(windowed);
    }

    void show(const WindowPixels& pixels, const Rect& r) override
    {
        if (r.empty())
            return;
        {
            std::lock_guard g(frame_lock_);
            frame_width_ = pixels.width;
            frame_height_ = pixels.height;
            frame_.resize(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
            // The canvas's byte order: red, green, blue, opaque.
            for (std::size_t i = 0; i < frame_.size(); ++i) {
                const std::uint32_t p = pixels.pixels[i];
                frame_[i] = 0xFF000000u | (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
            }
        }
        // The first frame is on the page before the window counts as open.
        if (!shown_once_) {
            shown_once_ = true;
            MAIN_THREAD_EM_ASM({ Module._bgi_web_paint(); });
        } else if (!paint_due_.exchange(true)) {
            MAIN_THREAD_ASYNC_EM_ASM({ requestAnimationFrame(function() { Module._bgi_web_paint(); }); });
        }
    }

    float dpi() override
    {
        return static_cast<float>(MAIN_THREAD_EM_ASM_DOUBLE({ return (window.devicePixelRatio || 1) * 96; }));
    }

    ClientSize screen() override
    {
        return {MAIN_THREAD_EM_ASM_INT({ return window.innerWidth; }),
                MAIN_THREAD_EM_ASM_INT({ return window.innerHeight; })};
    }

    void save(const Image& picture, const Colours& colours) override
    {
        std::vector<std::uint32_t> rgba(picture.pixels().size());
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            const Rgb c = colours.rgb[picture.pixels()[i]];
            rgba[i] = 0xFF000000u | std::uint32_t{c.b} << 16 | std::uint32_t{c.g} << 8 | c.r;
        }
        // The browser encodes the PNG and offers it as a download.
        MAIN_THREAD_EM_ASM({ Module.bgiDownload($0, $1, $2); }, rgba.data(), picture.width(), picture.height());
    }

    void wake() override
    {
        {
            std::lock_guard g(lock_);
            woken_ = true;
        }
        ready_.notify_all();
    }

    void stop() override
    {
        {
            std::lock_guard g(lock_);
            stop_ = true;
            stopped_by_page_thread_ = emscripten_is_main_browser_thread();
        }
        ready_.notify_all();
    }

    // Any thread but the window's: blocks until what was drawn is on the
    // canvas, or a second has passed (a window's thread that is stuck).
    void show_last_and_wait()
    {
        std::unique_lock g(lock_);
        last_asked_ = true;
        ready_.notify_all();
        ready_.wait_for(g, std::chrono::seconds(1), [&] { return last_shown_ || stop_; });
    }

    // The browser's thread.
    void queue(PageEvent e)
    {
        {
            std::lock_guard g(lock_);
            events_.push_back(std::move(e));
        }
        ready_.notify_all();
    }

    void paint()
    {
        paint_due_.store(false);
        std::lock_guard g(frame_lock_);
        EM_ASM({ Module.bgiPaint($0, $1, $2); }, frame_.data(), frame_width_, frame_height_);
    }

private:
    // The presents still due, each at the frame's pace, then the page's
    // copy at once, before the program goes on to its end: the browser's
    // own frame would come after the runtime has gone.
    void show_last()
    {
        const std::uint64_t give_up = now_ms() + 1000;
        for (int wait; (wait = core_->tick(now_ms())) >= 0 && now_ms() < give_up;) {
            std::unique_lock g(lock_);
            ready_.wait_for(g, std::chrono::milliseconds(wait)); // the frame's pace, not an event
        }
        // A browser's thread that waits for this one to end paints it
        // itself, afterwards (~WebBackend).
        std::unique_lock g(lock_);
        if (shown_once_ && !stopped_by_page_thread_) {
            g.unlock();
            MAIN_THREAD_EM_ASM({ Module._bgi_web_paint(); });
        }
    }

    void dispatch(const PageEvent& e)
    {
        switch (e.kind) {
        case PageEvent::key: {
            KeyStroke k;
            if (e.a >= 0)
                k.key = static_cast<Key>(e.a);
            k.letter = static_cast<char>(e.b);
            k.ctrl = e.c;
            k.alt = e.d;
            k.shift = e.e;
            core_->key_down(k);
            break;
        }
        case PageEvent::text: core_->text(e.utf8); break;
        case PageEvent::move: core_->mouse_moved(e.a, e.b); break;
        case PageEvent::button:
            core_->button(static_cast<MouseButton>(e.a), static_cast<Press>(e.b), e.c, e.d, now_ms());
            break;
        case PageEvent::focus: core_->focus_gained(now_ms()); break;
        case PageEvent::blur: core_->focus_lost(); break;
        }
    }

    WindowCore* core_ = nullptr;
    bool shown_once_ = false;
    std::atomic<bool> paint_due_{false};

    std::mutex lock_;
    std::condition_variable ready_;
    std::deque<PageEvent> events_; // guarded by lock_
    bool woken_ = false;           // guarded by lock_
    bool stop_ = false;            // guarded by lock_
    bool last_asked_ = false;      // guarded by lock_
    bool last_shown_ = false;      // guarded by lock_
    bool stopped_by_page_thread_ = false; // guarded by lock_ until the window's thread has ended

    std::mutex frame_lock_;
    std::vector<std::uint32_t> frame_; // guarded by frame_lock_
    int frame_width_ = 0, frame_height_ = 0;
};

void queue(PageEvent e)
{
    if (WebBackend* b = live_backend.load())
        b->queue(std::move(e));
}

} // namespace

void show_last_picture()
{
    if (WebBackend* b = live_backend.load())
        b->show_last_and_wait();
}

std::unique_ptr<WindowBackend> make_backend()
{
    return std::make_unique<WebBackend>();
}

} // namespace bgi

extern "C" {

EMSCRIPTEN_KEEPALIVE void bgi_web_key(int key, int letter, int ctrl, int alt, int shift)
{
    bgi::queue({bgi::PageEvent::key, key, letter, ctrl, alt, {}, shift});
}

EMSCRIPTEN_KEEPALIVE void bgi_web_text(const char* utf8)
{
    bgi::queue({bgi::PageEvent::text, 0, 0, 0, 0, utf8});
}

EMSCRIPTEN_KEEPALIVE void bgi_web_move(int x, int y)
{
    bgi::queue({bgi::PageEvent::move, x, y, 0, 0, {}});
}

EMSCRIPTEN_KEEPALIVE void bgi_web_button(int button, int press, int x, int y)
{
    bgi::queue({bgi::PageEvent::button, button, press, x, y, {}});
}

EMSCRIPTEN_KEEPALIVE void bgi_web_focus()
{
    bgi::queue({bgi::PageEvent::focus, 0, 0, 0, 0, {}});
}

EMSCRIPTEN_KEEPALIVE void bgi_web_blur()
{
    bgi::queue({bgi::PageEvent::blur, 0, 0, 0, 0, {}});
}

EMSCRIPTEN_KEEPALIVE void bgi_web_paint()
{
    if (bgi::WebBackend* b = bgi::live_backend.load())
        b->paint();
}

} // extern "C"
