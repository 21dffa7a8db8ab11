#include "record/recorder.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "record/gif_writer.h"
#include "record/output_file.h"
#include "platform/platform.h"
#include "window/shown.h"
#include "record/still_image.h"

namespace bgi {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto min_frame = std::chrono::milliseconds(20);

enum class Format { gif, png, bmp };

Format format_of(const std::string& path)
{
    const auto dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (path.empty() || path.back() == '/' || path.rfind('/') + 1 == dot)
        ext.clear(); // a folder, or a bare ".gif" with no name
    if (ext == "gif")
        return Format::gif;
    if (ext == "png")
        return Format::png;
    if (ext == "bmp")
        return Format::bmp;
    throw std::runtime_error("cannot record to " + path +
                             ": the name must end in .gif (animation), .png or .bmp (final picture)");
}

// The bounding box of the pixels of r where a and b differ.
Rect differences(const Image& a, const Image& b, Rect r)
{
    Rect out;
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint8_t* pa = a.row(y);
        const std::uint8_t* pb = b.row(y);
        for (int x = r.left; x < r.right; ++x)
            if (pa[x] != pb[x]) {
                int last = r.right - 1;
                while (pa[last] == pb[last])
                    --last;
                out.unite({x, y, last + 1, y + 1});
                break;
            }
    }
    return out;
}

} // namespace

struct Recorder::Impl {
    Impl(Canvas& c, const std::string& path)
        : canvas(c), format(format_of(path)), file(path), mirror(c.width(), c.height()),
          scratch(mirror), pending_image(mirror)
    {
        if (format != Format::gif)
            return;
        colours = pending_colours = canvas.take_copy(View::recording, mirror, true).colours;
        gif = std::make_unique<GifWriter>(mirror.width(), mirror.height(), colours, file.sink());
        pending = mirror.bounds();
        pending_image = mirror;
        last_take = start = Clock::now();
        thread = std::thread([this] { run(); });
    }

    void run()
    {
        for (;;) {
            {
                std::unique_lock l(lock);
                wake.wait(l, [&] { return woken || stop; });
                wake.wait_until(l, last_take + min_frame, [&] { return stop; });
                if (stop)
                    return;
                woken = false;
            }
            take(Clock::now());
        }
    }

    // Brings the mirror up to date and starts a frame for what really changed.
    void take(Clock::time_point now)
    {
        const auto [r, version, now_colours] = canvas.take_copy(View::recording, scratch);
        last_take = now;
        // New colours for old numbers change the whole picture: its every
        // pixel, then, in a frame with those colours. Numbers added (by
        // COLOR) change only the pixels drawn in them.
        bool recoloured = false;
        for (int i = 0; i < colours.used; ++i)
            recoloured = recoloured || !(now_colours.rgb[std::size_t(i)] == colours.rgb[std::size_t(i)]);
        const Rect changed = recoloured ? mirror.bounds() : differences(scratch, mirror, r);
        colours = now_colours;
        if (!changed.empty()) {
            mirror.copy_from(scratch, r);
            write_pending(now);
            pending = changed;
            pending_image.copy_from(mirror, changed);
            pending_colours = colours;
        }
        taken.shown(version);
    }

    // The pending frame lasted until `until`; delays add up to the clock's
    // time in hundredths, so rounding never drifts.
    void write_pending(Clock::time_point until)
    {
        if (failed)
            return;
        const long long at_cs =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - start).count() / 10;
        const int delay = static_cast<int>(std::clamp(at_cs - written_cs, 2LL, 65535LL));
        written_cs += delay;
        try {
            gif->frame(pending_image, pending, delay, pending_colours);
        } catch (const std::exception& e) {
            failed = true;
            error = e.what();
        }
    }

    void stop_thread()
    {
        {
            std::lock_guard l(lock);
            stop = true;
        }
        wake.notify_all();
        if (thread.joinable())
            thread.join();
    }

    void abandon() noexcept
    {
        stop_thread();
        file.discard();
        taken.shown(~std::uint64_t{0});
    }

    bool finish()
    {
        stop_thread();
        try {
            if (format == Format::gif) {
                take(Clock::now());
                write_pending(Clock::now());
                if (failed)
                    throw std::runtime_error(error);
                gif->close();
            } else {
                canvas.copy_out(mirror, mirror.bounds());
                (format == Format::png ? write_png : write_bmp)(mirror, canvas.colours(), file.sink());
            }
            file.commit();
            taken.shown(~std::uint64_t{0});
            return true;
        } catch (const std::exception& e) {
            file.discard();
            platform::flush_without_waiting(stdout);
            std::fprintf(stderr, "Error: recording to %s failed: %s\n", file.path().c_str(), e.what());
        }
        taken.shown(~std::uint64_t{0});
        return false;
    }

    Canvas& canvas;
    const Format format;
    OutputFile file;
    std::unique_ptr<GifWriter> gif;
    Colours colours, pending_colours; // the mirror's, and the pending frame's

    // The recording thread's, and finish()'s once that thread has stopped.
    Image mirror;        // the picture as recorded so far
    Image scratch;       // the taken rectangle, before comparing
    Image pending_image; // the frame waiting for its delay
    Rect pending;
    Clock::time_point start, last_take;
    long long written_cs = 0;
    bool failed = false;
    std::string error;

    std::mutex lock;
    std::condition_variable wake;
    bool woken = false;      // guarded by lock
    bool stop = false;       // guarded by lock
    ShownVersion taken; // the canvas version recorded so far
    std::thread thread;

    std::mutex finishing;
    bool finished = false; // guarded by finishing
    bool complete = false; // guarded by finishing
};

Recorder::Recorder(Canvas& canvas, const std::string& path)
    : impl_(std::make_unique<Impl>(canvas, path))
{
}

Recorder::~Recorder()
{
    finish();
}

void Recorder::changed()
{
    {
        std::lock_guard l(impl_->lock);
        impl_->woken = true;
    }
    impl_->wake.notify_all();
}

void Recorder::wait_shown()
{
    if (impl_->format != Format::gif)
        return;
    impl_->taken.wait_for(impl_->canvas.version());
}

bool Recorder::finish() noexcept
{
    std::lock_guard g(impl_->finishing);
    if (!impl_->finished) {
        impl_->finished = true;
        impl_->complete = impl_->finish();
    }
    return impl_->complete;
}

void Recorder::discard() noexcept
{
    std::lock_guard g(impl_->finishing);
    if (impl_->finished)
        return;
    impl_->finished = true;
    impl_->abandon();
}

void Recorder::forget_in_child() noexcept
{
    impl_->file.forget();
}

const std::string& Recorder::path() const
{
    return impl_->file.path();
}

} // namespace bgi
