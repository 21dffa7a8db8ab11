#include "window/window_core.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "window/status_line.h"

namespace bgi {

namespace {

std::uint32_t pixel_of(Rgb c)
{
    return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}

// c's UTF-8 bytes, the way the program reads typed characters.
std::string utf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
        return out;
    }
    const int n = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    static constexpr unsigned char lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(lead[n] | (c >> (6 * (n - 1))));
    for (int i = n - 2; i >= 0; --i)
        out += static_cast<char>(0x80 | ((c >> (6 * i)) & 0x3F));
    return out;
}

} // namespace

WindowCore::WindowCore(WindowBackend& backend, Canvas& canvas, KeyQueue& keys, Mouse& mouse, Gate& gate,
                       WindowOptions options, CloseHandler on_close, LostHandler on_lost)
    : backend_(backend), canvas_(canvas), keys_(keys), mouse_(mouse), gate_(gate), options_(std::move(options)),
      on_close_(std::move(on_close)), on_lost_(std::move(on_lost)), staging_(canvas.width(), canvas.height())
{
    for (std::size_t i = 0; i < mapped_.size(); ++i)
        mapped_[i] = pixel_of(colours_.rgb[i]);
}

void WindowCore::open()
{
    // A zoom that makes the window larger than the system takes falls back
    // to the largest that works. Without one asked for, the window starts
    // at 1 and is enlarged, before it is shown, where the display's density
    // asks for 2: the density is read from the window's own connection.
    const int asked = std::max(options_.zoom, 1);
    std::string refused;
    for (view_.zoom = asked;; --view_.zoom) {
        std::string why;
        if (backend_.make_window(*this, options_.title, options_.left, options_.top, size_at(view_.zoom), why))
            break;
        if (refused.empty())
            refused = why;
        if (view_.zoom == 1)
            throw std::runtime_error("cannot create the window: " + why);
    }
    if (view_.zoom != asked)
        std::fprintf(stderr, "Warning: zoom %d makes a window too large for this system (%s); zoom %d instead\n",
                     asked, refused.c_str(), view_.zoom);
    ClientSize size = size_at(view_.zoom);
    if (options_.zoom == zoom_fit) {
        // The largest scale the screen takes, whole or not; the zoom keys
        // go on from the whole one below it.
        const ClientSize screen = backend_.screen();
        const double s = fitting_scale(screen.width, screen.height, canvas_.width(), canvas_.height());
        view_.fit = true;
        view_.zoom = std::clamp(static_cast<int>(s), 1, max_zoom);
        fit_size_ = {scaled(canvas_.width(), s), scaled(canvas_.height(), s)};
        if (screen.width > 0)
            backend_.set_client_size(size = fit_size_);
    } else if (options_.zoom <= 0) {
        const ClientSize screen = backend_.screen();
        if (default_zoom(backend_.dpi(), screen.width, screen.height, canvas_.width(), canvas_.height()) == 2) {
            view_.zoom = 2;
            backend_.set_client_size(size = size_at(2));
        }
    }
    if (pixels_.width == 0) // no size reported yet: the one asked for
        resized(size);
    backend_.set_icon(options_.icon.argb.empty() ? default_icon() : options_.icon);
    backend_.show_window();
    present(true);
}

void WindowCore::changed()
{
    picture_due_.store(true);
    backend_.wake();
}

void WindowCore::gate_changed()
{
    title_due_.store(true);
    backend_.wake();
}

void WindowCore::wait_shown()
{
    shown_.wait_for(canvas_.version());
}

void WindowCore::paused(int pause)
{
    if (!gate_.step_mode())
        return;
    kept_.keep(pause, canvas_.snapshot());
}

std::string WindowCore::status() const
{
    if (viewing_)
        return "Step " + std::to_string(viewing_) + " of " + std::to_string(kept_.newest()) + " seen: End goes back";
    return gate_.note();
}

// The status first, so that a title the window manager shortens keeps it.
std::string WindowCore::title() const
{
    const std::string s = status();
    return s.empty() ? options_.title : s + " - " + options_.title;
}

void WindowCore::status_changed()
{
    backend_.set_title(title());
    if (view_.full_screen) {
        draw_status();
        backend_.show(pixels_, pixels_.bounds());
    }
}

int WindowCore::tick(std::uint64_t now_ms)
{
    const int press_wait = settle_press(now_ms);
    if (title_due_.exchange(false))
        status_changed();
    const int present_wait = present_due(now_ms);
    if (press_wait < 0 || present_wait < 0)
        return std::max(press_wait, present_wait);
    return std::min(press_wait, present_wait);
}

int WindowCore::present_due(std::uint64_t now_ms)
{
    // While a kept picture is on view the live one waits.
    if (!picture_due_.load() || viewing_)
        return -1;
    if (now_ms < next_present_)
        return static_cast<int>(next_present_ - now_ms);
    // A frame counts from the start of one present to the next, so that a
    // change that comes as one ends is shown within the frame.
    next_present_ = now_ms + frame_ms;
    // Cleared before the copy: a change drawn during it comes again.
    picture_due_.store(false);
    present(false);
    return picture_due_.load() ? static_cast<int>(frame_ms) : -1;
}

// Takes what changed (or all of it) out of the canvas, then draws it into
// the window pixels outside the lock.
void WindowCore::present(bool all)
{
    const auto [r, version, colours] = canvas_.take_copy(View::screen, staging_, all);
    if (!(colours == colours_)) { // a new colour shows everywhere: the canvas marked all
        colours_ = colours;
        for (std::size_t i = 0; i < mapped_.size(); ++i)
            mapped_[i] = pixel_of(colours_.rgb[i]);
    }
    if (all) {
        redraw();
        backend_.show(pixels_, pixels_.bounds());
    } else if (!r.empty()) {
        backend_.show(pixels_, scaler_.draw(staging_, mapped_, r, pixels_));
    }
    shown_.shown(version);
}

void WindowCore::resized(ClientSize client, std::uint32_t* lent, std::ptrdiff_t pitch)
{
    pixels_.width = std::max(client.width, 0);
    pixels_.height = std::max(client.height, 0);
    pixels_.lent = lent;
    pixels_.pitch = pitch;
    if (lent)
        pixels_.pixels = {};
    else
        pixels_.pixels.assign(static_cast<std::size_t>(pixels_.width) * static_cast<std::size_t>(pixels_.height), 0);
    lay_out();
    redraw();
    backend_.show(pixels_, pixels_.bounds());
}

void WindowCore::exposed()
{
    backend_.show(pixels_, pixels_.bounds());
}

void WindowCore::lay_out()
{
    // In step mode full screen keeps a band for the status under the
    // picture, which a wide screen would otherwise fill to the bottom.
    view_.reserved_bottom = gate_.step_mode() ? std::max(16, pixels_.height / 30) : 0;
    view_.lay_out(pixels_.width, pixels_.height, canvas_.width(), canvas_.height());
    scaler_.lay_out(view_);
}

void WindowCore::redraw()
{
    // The margins, around where the picture goes.
    const Rect shown = Rect{view_.offset_x, view_.offset_y, view_.offset_x + view_.shown_w,
                            view_.offset_y + view_.shown_h}
                           .intersect(pixels_.bounds());
    for (int y = 0; y < pixels_.height; ++y) {
        std::uint32_t* row = pixels_.row(y);
        if (y < shown.top || y >= shown.bottom || shown.empty()) {
            std::fill_n(row, pixels_.width, mapped_[0]);
            continue;
        }
        std::fill(row, row + shown.left, mapped_[0]);
        std::fill(row + shown.right, row + pixels_.width, mapped_[0]);
    }
    scaler_.draw(staging_, mapped_, staging_.bounds(), pixels_);
    draw_status();
}

// In full screen the status goes in the black margin under the picture,
// never into the program's picture.
void WindowCore::draw_status()
{
    if (view_.full_screen)
        draw_status_line(pixels_, {0, view_.offset_y + view_.shown_h, pixels_.width, pixels_.height}, status(),
                         mapped_[0]);
}

bool WindowCore::key_down(const KeyStroke& key)
{
    // A key taken so leaves no text after it (Alt+1 types "1" too).
    swallow_text_ = kit_key(key) || push_stroke(keys_, key);
    return swallow_text_;
}

// Does what the key means to the kit: Ctrl+S saves, Pause and Ctrl+P hold,
// F11 alone toggles full screen and Esc leaves it, Ctrl+plus, Ctrl+minus and
// Ctrl+0 zoom, and in step mode Space, Enter and Right step. False: the key
// is the program's.
bool WindowCore::kit_key(const KeyStroke& key)
{
    if (key.ctrl && key.letter == 's') {
        backend_.save(picture_to_save(), canvas_.colours());
        return true;
    }
    if ((key.ctrl && key.letter == 'p') || key.key == Key::pause) {
        gate_.toggle_hold();
        return true;
    }
    if (!key.key)
        return false;
    if (gate_.step_mode() && step_key(*key.key))
        return true;
    switch (*key.key) {
    case Key::f11:
        if (key.shift || key.ctrl || key.alt)
            return false; // the program's, as its classic codes
        set_full_screen(!view_.full_screen);
        return true;
    case Key::escape:
        if (!view_.full_screen)
            return false;
        set_full_screen(false);
        return true;
    case Key::plus:
    case Key::minus:
    case Key::zero:
        if (!key.ctrl)
            return false;
        set_zoom(*key.key == Key::plus ? std::min(view_.zoom + 1, max_zoom)
                 : *key.key == Key::minus ? std::max(view_.zoom - 1, 1)
                                          : 1);
        return true;
    default: return false;
    }
}

// In step mode: back through the kept pictures (Left, BackSpace, PageUp),
// forward (Right, Space, Enter, PageDown; from the live picture a step),
// to the first (Home) and to the live one (End). The program stays held.
bool WindowCore::step_key(Key key)
{
    // The live picture is a kept one's when the program waits at that pause.
    const int live = gate_.waiting() ? gate_.pauses() : 0;
    switch (key) {
    case Key::left:
    case Key::backspace:
    case Key::page_up:
        if (const int to = kept_.before(viewing_ ? viewing_ : live ? live : kept_.newest() + 1))
            view_kept(to);
        return true;
    case Key::right:
    case Key::space:
    case Key::enter:
    case Key::page_down:
        if (viewing_)
            view_kept(kept_.after(viewing_, live));
        else
            gate_.step();
        return true;
    case Key::home:
        if (const int first = kept_.oldest(); first && first != live)
            view_kept(first);
        return true;
    case Key::end: view_kept(0); return true;
    default: return false;
    }
}

void WindowCore::view_kept(int pause)
{
    if (pause == viewing_)
        return;
    std::optional<Image> picture;
    if (pause && !(picture = kept_.picture(pause)))
        return; // dropped meanwhile
    viewing_ = pause;
    if (!picture) {
        present(true);
    } else {
        staging_ = std::move(*picture);
        redraw();
        backend_.show(pixels_, pixels_.bounds());
    }
    status_changed();
}

Image WindowCore::picture_to_save() const
{
    return enlarged(canvas_.snapshot(), options_.save_zoom ? options_.save_zoom : view_.zoom);
}

void WindowCore::set_zoom(int zoom)
{
    const ClientSize screen = backend_.screen();
    const ClientSize size = size_at(zoom);
    if (zoom > view_.zoom && screen.width > 0 && (size.width > screen.width || size.height > screen.height))
        return; // the screen takes no larger window
    view_.zoom = zoom;
    view_.fit = false;
    if (!view_.full_screen)
        backend_.set_client_size(size);
}

void WindowCore::set_full_screen(bool on)
{
    view_.full_screen = on;
    backend_.set_full_screen(on, view_.fit ? fit_size_ : size_at(view_.zoom));
}

void WindowCore::text(std::string_view utf8)
{
    if (std::exchange(swallow_text_, false))
        return;
    for (const char c : utf8) // control characters come from key_down
        if (const auto b = static_cast<unsigned char>(c); b >= 32 && b != 127)
            keys_.push(b);
}

void WindowCore::character(char32_t c)
{
    text(c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? std::string() : utf8(c));
}

void WindowCore::mouse_moved(int x, int y)
{
    mouse_.event(Mouse::move_kind, view_.picture_x(x), view_.picture_y(y));
}

void WindowCore::focus_gained(std::uint64_t at_ms)
{
    focused_ = true;
    focus_at_ = at_ms;
    if (const auto p = std::exchange(unfocused_press_, std::nullopt)) {
        if (!p->released || at_ms - p->at_ms <= focus_click_ms) {
            focus_at_.reset(); // that press was the click that gave it
            return;
        }
        gate_.step(); // a click long before the focus came another way
    }
}

void WindowCore::focus_lost()
{
    focused_ = false;
}

int WindowCore::settle_press(std::uint64_t now_ms)
{
    if (!unfocused_press_ || !unfocused_press_->released)
        return -1;
    const std::uint64_t due = unfocused_press_->at_ms + focus_click_ms;
    if (now_ms < due)
        return static_cast<int>(due - now_ms);
    unfocused_press_.reset();
    gate_.step();
    return -1;
}

void WindowCore::button(MouseButton button, Press press, int x, int y, std::uint64_t at_ms)
{
    // In step mode the left button steps, and is no click of the program's.
    if (gate_.step_mode() && button == MouseButton::left) {
        if (press == Press::up) {
            if (unfocused_press_) {
                unfocused_press_->released = true;
                settle_press(at_ms);
            }
            focus_at_.reset();
            return;
        }
        if (!focused_) {
            if (unfocused_press_) { // the focus did not come for the one before
                unfocused_press_.reset();
                gate_.step();
            }
            unfocused_press_ = UnfocusedPress{at_ms};
            return;
        }
        const bool gave_focus = focus_at_ && at_ms >= *focus_at_ && at_ms - *focus_at_ <= focus_click_ms;
        if (!gave_focus)
            gate_.step();
        focus_at_.reset();
        return;
    }
    mouse_.event(Mouse::kind(button, press), view_.picture_x(x), view_.picture_y(y));
}

void WindowCore::close_asked()
{
    if (options_.close_ends_process)
        on_close_();
}

void WindowCore::lost(const std::string& why)
{
    on_lost_(why);
    std::fprintf(stderr, "Error: %s\n", why.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace bgi
