// The recording of a run: its name read, its GIF thread, and its files.
#include "record/recorder.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cctype>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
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

// A name with one %d (or %02d and the like) in it, for a picture per
// pause: the parts around the number and its width.
struct Numbered {
    std::string before, after;
    int width = 0;

    std::string name(int n) const
    {
        std::string digits = std::to_string(n);
        if (static_cast<int>(digits.size()) < width)
            digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
        return before + digits + after;
    }
};

// The name as asked for: %% a percent sign, and one %d or %0Nd (N from 1
// to 9) the number of a picture per pause. Any other % is refused, rather
// than taken as part of a plain name that was meant to be numbered.
struct Name {
    std::string plain; // without a number
    std::optional<Numbered> steps;
};

Name parse_name(const std::string& path)
{
    const auto refuse = [&] {
        throw std::runtime_error("cannot record to " + path +
                                 ": a numbered name takes one %d (or %0Nd, N from 1 to 9, for N digits), "
                                 "and %% for a percent sign");
    };
    Name out;
    std::string text;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '%') {
            text += path[i];
            continue;
        }
        const std::string_view form = std::string_view(path).substr(i + 1, 3);
        if (form.starts_with('%')) {
            text += '%';
            ++i;
        } else if (form.starts_with('d') && !out.steps) {
            out.steps = Numbered{text, "", 0};
            text.clear();
            ++i;
        } else if (form.size() == 3 && form[0] == '0' && form[1] >= '1' && form[1] <= '9' && form[2] == 'd' &&
                   !out.steps) {
            out.steps = Numbered{text, "", form[1] - '0'};
            text.clear();
            i += 3;
        } else {
            refuse();
        }
    }
    if (out.steps)
        out.steps->after = text;
    else
        out.plain = text;
    return out;
}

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

// The zoom, 1 to 8, at which a picture of that size fits the format: a GIF
// gives each side 16 bits.
int fitting_zoom(const std::string& name, Format format, int width, int height, int zoom)
{
    zoom = std::clamp(zoom, 1, 8);
    if (format == Format::gif && (width > gif_max_side / zoom || height > gif_max_side / zoom))
        throw std::runtime_error("cannot record to " + name + ": a GIF is at most " + std::to_string(gif_max_side) +
                                 " pixels on a side, and " + std::to_string(width) + " x " + std::to_string(height) +
                                 " at zoom " + std::to_string(zoom) + " is " + std::to_string(width * zoom) + " x " +
                                 std::to_string(height * zoom) + "; record a .png or .bmp, or at a smaller zoom");
    return zoom;
}

} // namespace

struct Recorder::Impl {
    Impl(Canvas& c, const std::string& name, int zoom_)
        : canvas(c), path(name), given(parse_name(name)), steps(given.steps),
          format(format_of(steps ? steps->name(1) : given.plain)),
          zoom(fitting_zoom(name, format, c.width(), c.height(), zoom_)),
          file(std::make_unique<OutputFile>(first_name(name), &swept)), mirror(c.width(), c.height()),
          scratch(mirror), pending_image(mirror)
    {
        if (format != Format::gif)
            return;
        colours = pending_colours = canvas.take_copy(View::recording, mirror, true).colours;
        if (zoom > 1)
            enlarged_pending = Image(mirror.width() * zoom, mirror.height() * zoom);
        gif = std::make_unique<GifWriter>(mirror.width() * zoom, mirror.height() * zoom, colours, file->sink());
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

    // The first file's name; a picture per pause is refused for a GIF
    // before any file is made.
    std::string first_name(const std::string& name) const
    {
        if (steps && format == Format::gif)
            throw std::runtime_error("cannot record to " + name + ": a picture per pause is a .png or .bmp");
        return steps ? steps->name(1) : given.plain;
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
            if (zoom > 1) {
                enlarged_pending.enlarge_from(pending_image, pending, zoom);
                gif->frame(enlarged_pending,
                           {pending.left * zoom, pending.top * zoom, pending.right * zoom, pending.bottom * zoom},
                           delay, pending_colours);
            } else {
                gif->frame(pending_image, pending, delay, pending_colours);
            }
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

    // The picture as it is now, into the file made ready for it; the next
    // number's made ready after it.
    void write_still(int next)
    {
        canvas.copy_out(mirror, mirror.bounds());
        (format == Format::png ? write_png : write_bmp)(enlarged(mirror, zoom), canvas.colours(), file->sink());
        file->commit();
        file.reset();
        if (next > 0)
            file = std::make_unique<OutputFile>(steps->name(next), &swept);
    }

    void abandon() noexcept
    {
        stop_thread();
        if (file)
            file->discard();
        taken.shown(~std::uint64_t{0});
    }

    bool finish()
    {
        stop_thread();
        if (!file) // a picture per pause failed: said then
            return false;
        try {
            if (format == Format::gif) {
                take(Clock::now());
                write_pending(Clock::now());
                if (failed)
                    throw std::runtime_error(error);
                gif->close();
                file->commit();
            } else {
                write_still(0);
            }
            taken.shown(~std::uint64_t{0});
            return true;
        } catch (const std::exception& e) {
            file->discard();
            platform::flush_without_waiting(stdout);
            std::fprintf(stderr, "Error: recording to %s failed: %s\n", file->path().c_str(), e.what());
        }
        taken.shown(~std::uint64_t{0});
        return false;
    }

    Canvas& canvas;
    const std::string path;
    const Name given;
    const std::optional<Numbered> steps;
    const Format format;
    const int zoom;
    SweptFolders swept; // guarded by finishing, as file is
    std::unique_ptr<OutputFile> file; // with steps: the next number's
    int pauses_written = 0;           // with steps, guarded by finishing
    bool pause_failed = false;        // guarded by finishing
    std::unique_ptr<GifWriter> gif;
    Colours colours, pending_colours; // the mirror's, and the pending frame's

    // The recording thread's, and finish()'s once that thread has stopped.
    Image mirror;        // the picture as recorded so far
    Image scratch;       // the taken rectangle, before comparing
    Image pending_image; // the frame waiting for its delay
    Image enlarged_pending{1, 1}; // the same at the zoom, above 1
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

Recorder::Recorder(Canvas& canvas, const std::string& path, int zoom)
    : impl_(std::make_unique<Impl>(canvas, path, zoom))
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
        impl_->complete = impl_->finish() && !impl_->pause_failed;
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
    if (impl_->file)
        impl_->file->forget();
}

const std::string& Recorder::path() const
{
    return impl_->path;
}

bool Recorder::per_pause() const
{
    return impl_->steps.has_value();
}

void Recorder::paused(int)
{
    std::lock_guard g(impl_->finishing);
    if (!impl_->steps || impl_->finished || impl_->pause_failed)
        return;
    try {
        ++impl_->pauses_written;
        impl_->write_still(impl_->pauses_written + 1);
    } catch (const std::exception& e) {
        // The pictures so far stay; the run's recording is incomplete.
        impl_->pause_failed = true;
        if (impl_->file)
            impl_->file->discard();
        impl_->file.reset();
        platform::flush_without_waiting(stdout);
        std::fprintf(stderr, "Error: recording to %s failed: %s\n", impl_->steps->name(impl_->pauses_written).c_str(),
                     e.what());
    }
}

} // namespace bgi
