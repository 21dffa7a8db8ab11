// The window core driven through a fake platform: every duty a backend
// leaves to the core (the kit's and the gate's keys, the translation of
// keys, text and clicks for the program, zoom, full screen and the way back
// to picture coordinates, the close and lost paths, the title's note, frame
// pacing and the shown handshake, the default zoom). Pure code: it runs
// under Wine too.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "window/window_core.h"

namespace {

using bgi::ClientSize;
using bgi::Key;
using bgi::KeyStroke;
using bgi::MouseButton;
using bgi::Press;
using bgi::WindowCore;

// A platform that does at once what it is asked, as Win32 does, and keeps
// what it was asked.
struct Display {
    // At 96 dpi a window that asks for zoom 0 opens at zoom 1; at 192 it opens at 2 if the screen
    // has room.
    float dpi = 96;
    // Takes the 600 x 400 picture at zoom 2 (1200 x 800) but not at 3 (1800 wide), which is what
    // stops Ctrl+plus in the rows below.
    ClientSize screen{1280, 1024};
    int widest = 1 << 30; // wider windows are refused
};

// Sizes are reported back to the core from inside the very call that sets them, so a test can
// check the result as soon as an event returns, with no event loop running.
class FakeBackend final : public bgi::WindowBackend {
public:
    explicit FakeBackend(const Display& d) : density(d.dpi), screen_size(d.screen), widest(d.widest) {}
    const float density;
    const ClientSize screen_size;
    const int widest;

    // Null until make_window succeeds; set_client_size, and set_full_screen through it, may be
    // called only after that.
    WindowCore* core = nullptr;
    ClientSize client;
    // One rectangle for each show call, in window pixels. The pixels themselves are not kept:
    // tests read them from the core.
    std::vector<bgi::Rect> shown;
    std::string title;
    bgi::Icon icon;
    int saves = 0;
    // Atomic because the program's thread in the stepping test can wake the backend while the
    // test's thread runs.
    std::atomic<int> wakes = 0;
    // Must be set before a second thread starts, since the function object itself has no lock.
    std::function<void()> on_wake; // any thread

    bool make_window(WindowCore& c, const std::string&, int, int, ClientSize size, std::string& why) override
    {
        // Only the width is checked. With widest 2000, a 600-wide picture asked for at zoom 4
        // (2400) is refused, and the core ends up with zoom 3 (1800).
        if (size.width > widest) {
            why = "too large";
            return false;
        }
        core = &c;
        client = size;
        // The core learns its first size here, while its open() is still running.
        core->resized(size);
        return true;
    }
    void show_window() override {}
    void destroy_window() override {}
    void run() override {}
    void set_client_size(ClientSize size) override
    {
        client = size;
        core->resized(size);
    }
    void set_title(const std::string& utf8) override { title = utf8; }
    void set_icon(const bgi::Icon& i) override { icon = i; }
    // Full screen is modelled as a plain resize: to the whole screen, or back to the windowed size
    // that the core passes in.
    void set_full_screen(bool on, ClientSize windowed) override { set_client_size(on ? screen_size : windowed); }
    void show(const bgi::WindowPixels&, const bgi::Rect& r) override { shown.push_back(r); }
    float dpi() override { return density; }
    ClientSize screen() override { return screen_size; }
    void save(const bgi::Image&, const bgi::Colours&) override { ++saves; }
    void wake() override
    {
        ++wakes;
        if (on_wake)
            on_wake();
    }
    void stop() override {}
};

struct Setup {
    bool step_mode = false;
    bool close_flag = true;
    int zoom = 1;
};

// One window, opened over a 600 x 400 picture.
struct Fixture {
    // Members are built in the order they are declared, not in the order of this list, so the
    // canvas, keys, mouse and gate exist before the core that is handed them. The last callback
    // turns a lost display into a thrown string, which a test can catch.
    explicit Fixture(const Setup& s = {}, const Display& d = {})
        : backend(d), gate(s.step_mode),
          core(backend, canvas, keys, mouse, gate, {"T", 0, 0, s.close_flag, s.zoom, 0, {}}, [this] { ++closes; },
               [](const std::string& why) { throw why; })
    {
        // Connected before open(), so that no change of the gate goes past the core.
        gate.on_change([this] { core.gate_changed(); });
        core.open();
    }
    // The body runs before any member is destroyed, so the gate drops its callback while the core
    // it refers to is still alive.
    ~Fixture() { gate.on_change(nullptr); }

    FakeBackend backend;
    bgi::Canvas canvas{600, 400};
    bgi::KeyQueue keys;
    bgi::Mouse mouse;
    bgi::Gate gate;
    int closes = 0;
    // Declared last, so it is destroyed first, before the objects it works on.
    WindowCore core;
};

struct MouseEvent {
    int kind, x, y;
    bool operator==(const MouseEvent&) const = default;
};

// What the events left behind, wherever it shows.
struct Effects {
    // The defaults of this struct describe a window on which nothing happened, so a row names only
    // what its events change.
    std::vector<int> keys{};
    std::vector<MouseEvent> mouse{}; // the kinds that wait, in their order
    int saves = 0;
    // The picture's own size, that is, the window at zoom 1.
    ClientSize client{600, 400};
    bool full_screen = false;
    int steps_ahead = 0;
    std::string title{}; // the last one set; none at first
    int closes = 0;
    std::string lost{};
    bool operator==(const Effects&) const = default;
};

// Lets a failed comparison print both sides in readable form instead of as raw bytes.
std::ostream& operator<<(std::ostream& o, const Effects& e)
{
    o << "keys {";
    for (const int k : e.keys)
        o << ' ' << k;
    o << " } mouse {";
    for (const MouseEvent& m : e.mouse)
        o << " 0x" << std::hex << m.kind << std::dec << " at " << m.x << ',' << m.y;
    return o << " } saves " << e.saves << ", client " << e.client.width << 'x' << e.client.height
             << (e.full_screen ? ", full screen" : "") << ", steps ahead " << e.steps_ahead << ", title '" << e.title
             << "', closes " << e.closes << ", lost '" << e.lost << "'";
}

// Empties the key queue and takes the waiting mouse events, so a second call on the same fixture
// would find them gone.
Effects effects_of(Fixture& f, const std::string& lost)
{
    Effects e;
    while (!f.keys.empty())
        e.keys.push_back(f.keys.pop());
    // Goes by kind number, not by arrival, so the expected lists must be sorted by kind. At most
    // one event is taken for each kind.
    for (int kind = bgi::Mouse::first_kind; kind < bgi::Mouse::first_kind + bgi::Mouse::kinds; ++kind)
        if (f.mouse.waiting(kind)) {
            const auto at = f.mouse.take(kind);
            e.mouse.push_back({kind, at.x, at.y});
        }
    e.saves = f.backend.saves;
    e.client = f.backend.client;
    e.full_screen = f.core.view().full_screen;
    e.steps_ahead = f.gate.steps_ahead();
    e.title = f.backend.title;
    e.closes = f.closes;
    // The reason comes from the caller because the fixture throws it and keeps no copy.
    e.lost = lost;
    return e;
}

// A stroke of a named key: the character is 0 and Alt is up.
KeyStroke key(Key k, bool ctrl = false)
{
    return {k, 0, ctrl, false};
}

// A stroke of a character key, with no named key; the text it types has to be sent separately with
// text().
KeyStroke letter(char c, bool ctrl, bool alt)
{
    return {std::nullopt, c, ctrl, alt};
}

// The events are a plain function pointer, so a row's lambda can capture nothing and acts only
// through the core it is given.
struct Row {
    const char* what;
    Setup setup;
    void (*events)(WindowCore&);
    Effects expected;
};

const Row rows[] = {
    {"typed characters are queued as UTF-8; control characters come only from keys",
     {},
     [](WindowCore& c) {
         // U+00E9 becomes C3 A9 and U+1F600 becomes F0 9F 98 80, each byte queued as a value from
         // 0 to 255, not as a negative char. The carriage return and DEL leave nothing.
         c.text("a");
         c.character(U'\u00e9');
         c.character(U'\U0001F600');
         c.character(U'\r');
         c.text("\x7f");
     },
     {.keys = {'a', 0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80}}},
    {"named keys are queued with their classic codes",
     {},
     [](WindowCore& c) {
         // Enter is the single code 13; the others are a 0 followed by a second code, such as 0,
         // 75 for Left.
         c.key_down(key(Key::enter));
         c.key_down(key(Key::left));
         c.key_down(key(Key::f10));
         c.key_down(key(Key::del));
     },
     {.keys = {13, 0, 75, 0, 68, 0, 83}}},
    {"Ctrl and Alt with a letter give classic codes, and their text is dropped",
     {},
     [](WindowCore& c) {
         // A stroke and its text arrive as two events. Ctrl+A queues 1 and its "a" is swallowed,
         // while a plain b queues nothing on the stroke and 'b' on the text, which also shows that
         // the swallowing does not reach the next key.
         c.key_down(letter('a', true, false));
         c.text("a");
         c.key_down(letter('x', false, true));
         c.text("x");
         c.key_down(letter('b', false, false));
         c.text("b");
     },
     {.keys = {1, 0, 45, 'b'}}},
    {"Ctrl+S saves the picture and reaches nobody",
     {},
     [](WindowCore& c) {
         c.key_down(letter('s', true, false));
         c.text("s");
     },
     {.saves = 1}},
    {"Pause holds, and the title says how to go on",
     {},
     [](WindowCore& c) {
         // The title is only brought up to date by a tick, which is why rows without one expect an
         // empty title.
         c.key_down(key(Key::pause));
         c.tick(0);
     },
     {.title = "Held: Pause goes on - T"}},
    {"Ctrl+P releases the hold, and the title goes back",
     {},
     [](WindowCore& c) {
         c.key_down(key(Key::pause));
         c.key_down(letter('p', true, false));
         c.text("p");
         c.tick(0);
     },
     {.title = "T"}},
    {"F11 covers the screen and Esc leaves it; Esc is the program's otherwise",
     {},
     [](WindowCore& c) {
         // The first Esc is used up by leaving full screen, so just one 27 is queued, and the
         // client is back at 600 x 400.
         c.key_down(key(Key::f11));
         c.key_down(key(Key::escape));
         c.key_down(key(Key::escape));
     },
     {.keys = {27}}},
    {"at fit, full screen goes back to the window at fit",
     {.zoom = bgi::zoom_fit},
     [](WindowCore& c) {
         // The width is the limit: 1280 / 600 = 2.13, and 400 times that is 853. Returning to the
         // windowed size gives this, not the full 1280 x 1024.
         c.key_down(key(Key::f11));
         c.key_down(key(Key::f11));
     },
     {.client = {1280, 853}}},
    {"F11 toggles: three times is full screen",
     {},
     [](WindowCore& c) {
         c.key_down(key(Key::f11));
         c.key_down(key(Key::f11));
         c.key_down(key(Key::f11));
     },
     {.client = {1280, 1024}, .full_screen = true}},
    {"Ctrl+plus zooms up to the largest window the screen takes",
     {},
     [](WindowCore& c) {
         // The first press gives 1200 x 800; zoom 3 would need 1800 x 1200, more than the screen
         // has, so the other two change nothing.
         for (int i = 0; i < 3; ++i)
             c.key_down(key(Key::plus, true));
         c.key_down(key(Key::plus)); // without Ctrl: the program's "+" comes as text
     },
     {.client = {1200, 800}}},
    {"Ctrl+minus zooms down, and Ctrl+0 back to 1",
     {.zoom = 2},
     [](WindowCore& c) {
         // Ctrl+0 comes last and decides the result whatever zoom the other presses left, hence
         // the default 600 x 400.
         c.key_down(key(Key::minus, true));
         c.key_down(key(Key::minus, true));
         c.key_down(key(Key::plus, true));
         c.key_down(key(Key::zero, true));
     },
     {}},
    {"in step mode Space, Enter, Right and the left button step, and none reaches the program",
     {.step_mode = true},
     [](WindowCore& c) {
         // Space, Enter and the press of the button make three steps; the text of Space and the
         // release of the button add none.
         c.key_down(key(Key::space));
         c.text(" ");
         c.key_down(key(Key::enter));
         c.button(MouseButton::left, Press::down, 10, 10, 5000);
         c.button(MouseButton::left, Press::up, 10, 10, 5000);
     },
     {.steps_ahead = 3}},
    {"the click that gives the window the focus does not step; the next one does, and so does a later one",
     {.step_mode = true},
     [](WindowCore& c) {
         // The press at 1100 comes 100 ms after the focus and is ignored. The one at 1200 counts
         // although it is also soon after, because one focus uses up only one click. After the
         // second focus at 2000, the press at 2400 is late enough to count.
         c.focus_gained(1000);
         c.button(MouseButton::left, Press::down, 10, 10, 1100);
         c.button(MouseButton::left, Press::up, 10, 10, 1150);
         c.button(MouseButton::left, Press::down, 10, 10, 1200);
         c.focus_gained(2000);
         c.button(MouseButton::left, Press::down, 10, 10, 2400);
     },
     {.steps_ahead = 2}},
    {"a press before the focus is the click that gave it, whether the focus comes before its release or after",
     {.step_mode = true},
     [](WindowCore& c) {
         c.focus_lost();
         c.button(MouseButton::left, Press::down, 10, 10, 1000);
         c.focus_gained(1040);
         c.button(MouseButton::left, Press::up, 10, 10, 1100);
         c.focus_lost();
         c.button(MouseButton::left, Press::down, 10, 10, 2000);
         c.button(MouseButton::left, Press::up, 10, 10, 2050);
         c.tick(2100);
         c.focus_gained(2290);
         c.tick(2400);
         c.button(MouseButton::left, Press::down, 10, 10, 3000); // focused for long: steps
     },
     {.steps_ahead = 1}},
    {"a press in a window without the focus steps once the focus has not come by its release and 300 ms",
     {.step_mode = true},
     [](WindowCore& c) {
         c.focus_lost();
         c.button(MouseButton::left, Press::down, 10, 10, 1000);
         c.button(MouseButton::left, Press::up, 10, 10, 1050);
         c.tick(1299);
         c.tick(1300);
         c.button(MouseButton::left, Press::down, 10, 10, 2000); // a second such click
         c.button(MouseButton::left, Press::up, 10, 10, 2020);
         c.focus_gained(2500); // too late to be its click
     },
     {.steps_ahead = 2}},
    {"two Spaces in a row step twice, however fast",
     {.step_mode = true},
     [](WindowCore& c) {
         c.key_down(key(Key::space));
         c.key_down(key(Key::space));
     },
     {.steps_ahead = 2}},
    {"outside step mode the same keys and the click are the program's",
     {},
     [](WindowCore& c) {
         // Space reaches the queue through its text alone, so ' ' appears once although both
         // events were sent.
         c.key_down(key(Key::space));
         c.text(" ");
         c.key_down(key(Key::enter));
         c.key_down(key(Key::right));
         c.button(MouseButton::left, Press::down, 10, 20, 0);
     },
     {.keys = {' ', 13, 0, 77}, .mouse = {{0x0201, 10, 20}}}},
    {"the mouse lands in the picture's pixels at the window's zoom, with its WM_ kinds",
     {.step_mode = true, .zoom = 2},
     [](WindowCore& c) {
         // Window coordinates are halved and rounded down: (21, 41) gives (10, 20) and (1199, 799)
         // gives (599, 399). Step mode is on to show that moves and the other buttons do not step.
         c.mouse_moved(21, 41);
         c.button(MouseButton::right, Press::double_click, 3, 3, 0);
         c.button(MouseButton::middle, Press::up, 1199, 799, 0);
     },
     {.mouse = {{0x0200, 10, 20}, {0x0206, 1, 1}, {0x0208, 599, 399}}, .client = {1200, 800}}},
    {"in full screen the picture is centred, and its black margins lie outside it",
     {},
     [](WindowCore& c) {
         c.key_down(key(Key::f11)); // 1280 x 1024: 1280 x 853 from (0, 85)
         // The top margin is (1024 - 853) / 2 = 85, so y = 85 is picture row 0, and y = 84 must
         // give -1 rather than round to 0. At the far corner, 937 - 85 = 852 scales to row 399.
         c.button(MouseButton::left, Press::down, 0, 85, 0);
         c.button(MouseButton::left, Press::up, 0, 84, 0);
         c.button(MouseButton::right, Press::down, 1279, 937, 0);
     },
     {.mouse = {{0x0201, 0, 0}, {0x0202, 0, -1}, {0x0204, 599, 399}}, .client = {1280, 1024}, .full_screen = true}},
    {"the close box ends the program",
     {},
     [](WindowCore& c) { c.close_asked(); },
     {.closes = 1}},
    {"without the close flag the close box does nothing",
     {.close_flag = false},
     [](WindowCore& c) { c.close_asked(); },
     {}},
};

TEST(WindowCore, DoesEveryDutyABackendLeavesToIt)
{
    for (const Row& row : rows) {
        // A new fixture for each row, so no held key, zoom or title carries over to the next.
        Fixture f(row.setup);
        row.events(f.core);
        EXPECT_EQ(effects_of(f, ""), row.expected) << row.what;
    }
}

TEST(WindowCore, ALostDisplayIsReportedWithItsReason)
{
    Fixture f;
    std::string lost{};
    try {
        // The fixture's callback throws, so the reason comes out of this call as an exception.
        f.core.lost("the connection to the display :9 was lost");
    } catch (const std::string& why) {
        lost = why;
    }
    EXPECT_EQ(effects_of(f, lost), (Effects{.lost = "the connection to the display :9 was lost"}));
}

// A program in step mode that draws its pause number at (0, 0) before each
// pause, waiting now at its fourth: the keys of step back and forward from
// there, each row from the live picture. The picture on view is that pause's,
// the status says which, and the program neither moves nor gets a key.
TEST(WindowCore, StepsBackAndForwardThroughThePicturesOfThePausesPassed)
{
    struct Case {
        std::vector<Key> keys;
        int shown; // the pause whose picture is on view
        std::string title;
    };
    const std::string live = "Step 4: Space goes on - T";
    const Case cases[] = {
        {{Key::left}, 3, "Step 3 of 4 seen: End goes back - T"},
        {{Key::backspace, Key::page_up}, 2, "Step 2 of 4 seen: End goes back - T"},
        {{Key::left, Key::left, Key::left, Key::left, Key::left}, 1, "Step 1 of 4 seen: End goes back - T"},
        {{Key::home}, 1, "Step 1 of 4 seen: End goes back - T"},
        {{Key::home, Key::right}, 2, "Step 2 of 4 seen: End goes back - T"},
        {{Key::left, Key::left, Key::page_down}, 3, "Step 3 of 4 seen: End goes back - T"},
        {{Key::left, Key::space}, 4, live},
        {{Key::left, Key::enter}, 4, live},
        {{Key::home, Key::end}, 4, live},
    };
    for (const Case& c : cases) {
        Fixture f({.step_mode = true});
        // Lets the core know of each pause as it is reached; set before the program's thread
        // starts, so the first is not missed.
        f.gate.on_pause([&f](int pause) { f.core.paused(pause); });
        std::mutex lock;
        std::condition_variable woken;
        // Taking and releasing the lock before notifying closes the gap between the waiter's test
        // of its condition and its going to sleep; without it a wake in that gap would be lost and
        // the test could hang.
        f.backend.on_wake = [&] {
            { std::lock_guard g(lock); }
            woken.notify_all();
        };
        // A pause counts as reached only when the gate has both counted it and set a note, which
        // means the program is held there. The tick then lets the core catch up on the test's
        // thread.
        const auto waiting_at = [&](int pause) {
            std::unique_lock g(lock);
            woken.wait(g, [&] { return f.gate.pauses() == pause && !f.gate.note().empty(); });
            f.core.tick(0);
        };
        // Nothing is drawn yet at the first before_drawing, so it does not pause. Pause n comes at
        // the start of turn n + 1, while pixel (0, 0) still has colour n, and the call after the
        // loop gives the fifth.
        std::thread program([&f] {
            for (int pause = 1; pause <= 5; ++pause) {
                f.gate.before_drawing();
                f.canvas.draw([&](bgi::Image& im) { return im.put_pixel(0, 0, static_cast<std::uint8_t>(pause)); });
                f.core.changed();
                f.gate.after_drawing();
                f.gate.before_delay();
            }
            f.gate.before_drawing(); // the fifth pause
        });
        // Each step waits until the program is really held, so steps are given one at a time and
        // none is stored ahead.
        for (int pause = 1; pause < 4; ++pause) {
            waiting_at(pause);
            f.gate.step();
        }
        waiting_at(4);
        // The earlier ticks were all at time 0; jumping a second on each time keeps frame pacing
        // from holding back the picture under test.
        f.core.tick(1000);
        for (const Key k : c.keys)
            f.core.key_down(key(k));
        f.core.tick(2000);
        // The colour number is the pause number, so this one pixel tells which pause's picture is
        // on view.
        const bgi::Rgb rgb = bgi::Colours::classic().rgb[static_cast<std::size_t>(c.shown)];
        EXPECT_EQ(f.core.pixels().row(0)[0], std::uint32_t{rgb.r} << 16 | std::uint32_t{rgb.g} << 8 | rgb.b)
            << "pause " << c.shown;
        EXPECT_EQ(f.backend.title, c.title);
        EXPECT_EQ(f.gate.pauses(), 4) << "the program stays held";
        EXPECT_FALSE(f.gate.note().empty()) << "the program stays held";
        EXPECT_TRUE(f.keys.empty());
        // From the live picture Space steps on.
        f.core.key_down(key(Key::end));
        // End comes first because Space while looking back only returns to the live picture, as
        // the cases above expect; from there it releases the fourth pause.
        f.core.key_down(key(Key::space));
        // The program must be let out of its fifth pause too, or join() would wait for ever.
        waiting_at(5);
        f.gate.step();
        program.join();
    }
}

// More pauses than the kept pictures' bound holds: the newest kept, the
// oldest dropped first, the total within 32 MB (2^20 bytes each, a byte a
// pixel), except that the last two are kept whatever their size.
TEST(WindowCore, KeepsThePicturesOfAsManyPausesAsFitIn32MbAndAlwaysTheLastTwo)
{
    constexpr long long bound = 32LL << 20;
    struct Case {
        int width, height, pauses;
        int kept; // floor(bound / (width * height)), at least 2, at most pauses
    };
    const Case cases[] = {
        {600, 400, 200, 139},  // 33554432 / 240000 = 139.8
        {600, 400, 3, 3},      // fewer than fit
        {2048, 2048, 12, 8},   // 4 MB each: eight fill the bound exactly
        {4096, 4096, 5, 2},    // 16 MB each: two fill it exactly
        {4200, 4000, 5, 2},    // 16.02 MB each: two, past the bound
    };
    for (const Case& c : cases) {
        bgi::KeptPictures kept;
        for (int pause = 1; pause <= c.pauses; ++pause) {
            bgi::Image im(c.width, c.height);
            im.put_pixel(c.width - 1, c.height - 1, static_cast<std::uint8_t>(pause));
            kept.keep(pause, std::move(im));
        }
        const std::string what = std::to_string(c.pauses) + " pauses of " + std::to_string(c.width) + " x " +
                                 std::to_string(c.height);
        const int first = c.pauses - c.kept + 1;
        EXPECT_EQ(kept.newest(), c.pauses) << what;
        EXPECT_EQ(kept.oldest(), first) << what;
        EXPECT_FALSE(kept.picture(first - 1)) << what << ": the one before the oldest was dropped";
        // Back from the newest, every pause kept is there with its own picture.
        int count = 0;
        for (int pause = kept.newest(); pause != 0; pause = kept.before(pause)) {
            const std::optional<bgi::Image> im = kept.picture(pause);
            ASSERT_TRUE(im) << what << ", pause " << pause;
            EXPECT_EQ(im->at(c.width - 1, c.height - 1), pause) << what;
            ++count;
        }
        EXPECT_EQ(count, c.kept) << what;
        const long long bytes = static_cast<long long>(count) * c.width * c.height;
        EXPECT_TRUE(bytes <= bound || count == 2) << what << ": " << bytes << " bytes kept";
    }
}

// In step mode full screen on a wide screen keeps a band under the picture,
// where the status shows; the picture itself is untouched by it.
TEST(WindowCore, InStepModeFullScreenShowsTheStatusUnderThePictureEvenOnAWideScreen)
{
    // Without a band the picture would fill the height at 1620 x 1080, with room only at its
    // sides.
    Fixture f({.step_mode = true}, {.screen = {1920, 1080}});
    f.core.key_down(key(Key::f11));
    f.core.key_down(key(Key::pause));
    f.core.tick(0);
    const bgi::Presentation& v = f.core.view();
    const int band_top = v.offset_y + v.shown_h;
    EXPECT_GE(1080 - band_top, 36) << "no room under the picture";
    // At 1566 wide the picture is 1044 high, which leaves exactly the 36 rows asked for above.
    EXPECT_EQ(v.shown_w, 1566) << "the picture no larger than the band leaves room for";
    const bgi::WindowPixels& p = f.core.pixels();
    // Nothing was drawn, so every pixel that is not black belongs to the status. Those above the
    // band, side margins included, are counted apart and must be none.
    int ink = 0, in_picture = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            (y >= band_top ? ink : in_picture) += p.row(y)[x] != 0;
    EXPECT_GT(ink, 100) << "the status \"" << f.core.status() << "\" is not in the band";
    EXPECT_EQ(in_picture, 0) << "the black picture shows something else";
}

// A change is shown at once after a quiet frame, a second within the same
// frame waits for the frame's end, and what is shown is the picture, each
// pixel a block at the zoom in its colour.
TEST(WindowCore, PresentsAtMostOnceAFrameAndReportsWhatItShowed)
{
    Fixture f({.zoom = 2});
    // Does what a drawing call does: changes the canvas, then tells the core.
    const auto draw = [&f](int x, int y, std::uint8_t colour) {
        f.canvas.draw([&](bgi::Image& im) { return im.put_pixel(x, y, colour); });
        f.core.changed();
    };
    // Opening may already have shown something, so later counts are taken from here.
    const std::size_t opened = f.backend.shown.size();
    draw(3, 2, 4);
    EXPECT_EQ(f.backend.wakes, 1);
    // -1 means that nothing is left waiting to be shown; a positive result is the number of
    // milliseconds until the next tick is due.
    EXPECT_EQ(f.core.tick(1000), -1);
    ASSERT_EQ(f.backend.shown.size(), opened + 1);
    // Picture pixel (3, 2) at zoom 2 covers columns 6 and 7 and rows 4 and 5; the right and bottom
    // edges lie just outside.
    EXPECT_EQ(f.backend.shown.back(), (bgi::Rect{6, 4, 8, 6}));
    f.core.wait_shown(); // the version drawn is shown: returns at once

    const bgi::Rgb c = bgi::Colours::classic().rgb[4];
    const std::uint32_t red = std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b, black = 0;
    // If the two were equal, the pixel checks below would prove nothing.
    ASSERT_NE(red, black);
    const bgi::WindowPixels& p = f.core.pixels();
    EXPECT_EQ(p.row(4)[6], red);
    EXPECT_EQ(p.row(5)[7], red);
    EXPECT_EQ(p.row(5)[8], black);

    draw(4, 2, 4);
    // The last picture was shown at 1000 and a frame lasts 16 ms, so at 1005 there are 11 left.
    EXPECT_EQ(f.core.tick(1005), 11); // within the frame: held back
    EXPECT_EQ(f.backend.shown.size(), opened + 1);
    EXPECT_EQ(f.core.tick(1016), -1);
    ASSERT_EQ(f.backend.shown.size(), opened + 2);
    // Only the newly changed pixel is shown again, not its neighbour from the frame before.
    EXPECT_EQ(f.backend.shown.back(), (bgi::Rect{8, 4, 10, 6}));
    EXPECT_EQ(f.core.tick(2000), -1); // nothing changed: nothing shown
    EXPECT_EQ(f.backend.shown.size(), opened + 2);
}

// The zoom a window opens at: 2 where the display is dense and the window
// fits, the largest the system takes when one is asked for, and a clear
// error when the system takes none.
TEST(WindowCore, OpensAtTheDensitysZoomOrTheLargestTheSystemTakes)
{
    // Zoom 0 leaves the choice to the density: 192 dpi gives 2, but 1 on a 1024-wide screen that
    // cannot hold 1200, and an unknown density of 0 gives 1. A zoom asked for by number may exceed
    // the screen, as 1800 x 1200 does on 1920 x 1080. Fit takes the tighter side: 2160 / 400 =
    // 5.4, so the width is 3240.
    struct Case {
        float dpi;
        ClientSize screen;
        int zoom, widest;
        ClientSize client;
    };
    const Case cases[] = {
        {96, {1920, 1080}, 0, 1 << 30, {600, 400}},    {192, {1920, 1080}, 0, 1 << 30, {1200, 800}},
        {192, {1024, 768}, 0, 1 << 30, {600, 400}},    {0, {1920, 1080}, 0, 1 << 30, {600, 400}},
        {96, {1920, 1080}, 4, 2000, {1800, 1200}},     {96, {1920, 1080}, 3, 1 << 30, {1800, 1200}},
        {96, {1024, 768}, bgi::zoom_fit, 1 << 30, {1024, 683}}, {96, {3840, 2160}, bgi::zoom_fit, 1 << 30, {3240, 2160}},
    };
    for (const Case& c : cases) {
        Fixture f({.zoom = c.zoom}, {c.dpi, c.screen, c.widest});
        EXPECT_EQ(f.backend.client, c.client) << c.dpi << " dpi, zoom " << c.zoom;
    }
    try {
        // Even zoom 1 needs 600, so every size is refused. The error leaves through open() in the
        // fixture's constructor, and is a runtime_error, unlike the string thrown for a lost
        // display.
        Fixture f({}, {.widest = 100});
        ADD_FAILURE() << "a window was made";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cannot create the window: too large");
    }
}

} // namespace
