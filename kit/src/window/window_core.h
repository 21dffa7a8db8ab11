// What every window shares, whatever shows it: the picture laid out in the
// window (zoom, full screen, and the way back to picture coordinates), the
// window pixels it is drawn into, frame pacing and the shown handshake, the
// kit's and the gate's keys and the step-mode click, the translation of key,
// text and mouse events for the program, the title with the gate's note,
// and the close and lost paths. A backend (backend.h) makes the window and
// turns its platform's events into the calls below, on the window's thread
// unless said otherwise.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draw/canvas.h"
#include "window/backend.h"
#include "window/gate.h"
#include "window/key_queue.h"
#include "window/kept_pictures.h"
#include "window/keys.h"
#include "window/mouse.h"
#include "window/presentation.h"
#include "window/scaler.h"
#include "window/shown.h"
#include "window/window.h"
#include "window/window_pixels.h"

namespace bgi {

class WindowCore {
public:
    static constexpr std::uint64_t frame_ms = 16;

    WindowCore(WindowBackend& backend, Canvas& canvas, KeyQueue& keys, Mouse& mouse, Gate& gate,
               WindowOptions options, CloseHandler on_close, LostHandler on_lost);

    // Makes and shows the window with the canvas's picture in it. Throws
    // std::runtime_error when no window can be made.
    void open();

    // Any thread: the picture changed; the gate's note changed.
    void changed();
    void gate_changed();
    // Any thread: blocks until every change marked before is shown.
    void wait_shown();
    // The drawing thread, at each pause the gate finds: in step mode the
    // picture is kept, for stepping back to.
    void paused(int pause);

    // After the events: sets a title that is due, and presents a change
    // that is due, at most once a frame. Returns the milliseconds until it
    // wants calling again, or -1 when only a wake-up or an event needs it.
    int tick(std::uint64_t now_ms);

    // The backend's events.
    // The client area has this size now. A backend may lend the window's
    // own pixels (0x00RRGGBB, pitch pixels from row to row), valid until it
    // calls resized again: the picture is then drawn straight into them.
    void resized(ClientSize client, std::uint32_t* lent = nullptr, std::ptrdiff_t pitch = 0);
    void exposed();                  // the window's pixels must be shown again
    // True when the key was the kit's or the program's; the backend then
    // does nothing more with it. The text a kit key makes is dropped.
    bool key_down(const KeyStroke& key);
    void text(std::string_view utf8); // typed characters, as UTF-8
    void character(char32_t c);       // one typed character
    void mouse_moved(int x, int y);   // in client coordinates
    // at_ms: when it came, on the clock focus_gained's time is on.
    void button(MouseButton button, Press press, int x, int y, std::uint64_t at_ms);
    // The window got the keyboard focus: a left press that comes with it
    // (within focus_click_ms) is the click that gave it, and steps nothing.
    // So is a press in a window without the focus when the focus follows
    // before its release or within focus_click_ms of it, as under window
    // managers that give the focus only once the click has arrived.
    void focus_gained(std::uint64_t at_ms);
    void focus_lost();
    static constexpr std::uint64_t focus_click_ms = 300;
    void close_asked();
    // Any thread; does not return.
    [[noreturn]] void lost(const std::string& why);

    const WindowPixels& pixels() const { return pixels_; }
    const Presentation& view() const { return view_; }
    const Canvas& canvas() const { return canvas_; }
    // The picture as Ctrl+S saves it: each pixel a block at the save zoom.
    Image picture_to_save() const;
    std::string title() const;
    // The gate's note, or which kept picture is on view ("Step 3 of 7 seen").
    std::string status() const;

private:
    ClientSize size_at(int zoom) const { return {canvas_.width() * zoom, canvas_.height() * zoom}; }
    bool kit_key(const KeyStroke& key);
    bool step_key(Key key); // step mode's own keys
    void view_kept(int pause); // 0: the live picture
    void status_changed();
    void draw_status();
    void set_zoom(int zoom);
    void set_full_screen(bool on);
    void present(bool all);
    int present_due(std::uint64_t now_ms); // as tick, for the picture alone
    void redraw(); // every window pixel again, from the staging picture
    void lay_out();

    WindowBackend& backend_;
    Canvas& canvas_;
    KeyQueue& keys_;
    Mouse& mouse_;
    Gate& gate_;
    const WindowOptions options_;
    const CloseHandler on_close_;
    const LostHandler on_lost_;

    std::atomic<bool> picture_due_{false};
    std::atomic<bool> title_due_{false};
    ShownVersion shown_;

    // The window's thread only.
    Image staging_; // the picture as last taken from the canvas
    WindowPixels pixels_;
    Colours colours_ = Colours::classic();
    MappedColours mapped_{}; // colours_ as window pixels
    Presentation view_;
    Scaler scaler_;
    std::uint64_t next_present_ = 0;
    bool swallow_text_ = false; // the text of a key the kit took comes next
    int viewing_ = 0; // the kept pause on view, 0 for the live picture
    ClientSize fit_size_; // the window's at fit
    std::optional<std::uint64_t> focus_at_;
    bool focused_ = true; // until the backend says otherwise
    // A step-mode press that came while the window had no focus: it steps
    // only once it is known not to be the click that gives the focus.
    struct UnfocusedPress {
        std::uint64_t at_ms;
        bool released = false;
    };
    std::optional<UnfocusedPress> unfocused_press_;
    // Steps for the unfocused press once its time is up; the milliseconds
    // until it is, or -1 when none waits.
    int settle_press(std::uint64_t now_ms);
    KeptPictures kept_;
};

} // namespace bgi
