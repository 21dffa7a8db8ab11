// The window on a real X server (the test command starts a virtual one):
// its title, size, place and size hints, its pixels against the picture,
// keys typed into it, and what its close box does to the process.
#include <graphics.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <filesystem>

#include "child.h"
#include "decode.h"
#include "pixels.h"
#include "temp_dir.h"
#include "draw/palette.h"
#include "api/session.h"
#include "xwin.h"

namespace {

using namespace std::chrono_literals;

class Window : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display: run scripts/test.sh";
    }
    void TearDown() override { closegraph(); }
    xwin::Connection x_;
};

TEST_F(Window, IsTitledSizedPlacedAtTheCornerAndNotResizable)
{
    ASSERT_EQ(initwindow(600, 400, "Windows BGI", 0, 0, false, true), 0);
    const ::Window w = xwin::find(x_.get(), "Windows BGI");
    ASSERT_NE(w, 0u) << "no mapped window titled \"Windows BGI\" once initwindow returned";
    const xwin::Geometry g = xwin::geometry(x_.get(), w);
    EXPECT_TRUE(g.viewable);
    EXPECT_EQ(g.width, 600);
    EXPECT_EQ(g.height, 400);
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    // The program's name, which the demonstration's desktop entry gives as
    // its StartupWMClass.
    EXPECT_EQ(xwin::wm_class(x_.get(), w), "window_test");
    // A program with no icon of its own shows the kit's: its colours four
    // by four, blue the second.
    const xwin::WmIcon icon = xwin::wm_icon(x_.get(), w);
    ASSERT_EQ(std::make_pair(icon.width, icon.height), std::make_pair(32, 32));
    const bgi::Rgb blue = bgi::Colours::classic().rgb[BLUE];
    EXPECT_EQ(icon.argb[4 * 32 + 12], 0xFF000000u | std::uint32_t{blue.r} << 16 | std::uint32_t{blue.g} << 8 | blue.b);
    const xwin::SizeHints h = xwin::size_hints(x_.get(), w);
    EXPECT_TRUE(h.min_set && h.max_set);
    EXPECT_EQ(std::tie(h.min_width, h.min_height), std::tie(h.max_width, h.max_height));
    EXPECT_EQ(h.max_width, 600);
    EXPECT_EQ(h.max_height, 400);

    closegraph();
    EXPECT_EQ(xwin::find(x_.get(), "Windows BGI"), 0u) << "closegraph left the window up";
}

// The window's pixels in RGB against the picture's colour numbers.
::testing::AssertionResult shows_picture(Display* d, ::Window w)
{
    bgi::detail::wait_shown();
    return testing_pixels::same_on_screen(xwin::screenshot(d, w), bgi::detail::snapshot());
}

TEST_F(Window, ShowsThePicturePixelForPixelInThePaletteColours)
{
    ASSERT_EQ(initwindow(600, 400, "pixels"), 0);
    const ::Window w = xwin::find(x_.get(), "pixels");
    ASSERT_NE(w, 0u);
    EXPECT_TRUE(shows_picture(x_.get(), w)) << "the new window";

    for (int c = 0; c < 16; ++c) {
        setfillstyle(SOLID_FILL, c);
        bar(c * 37, 0, c * 37 + 37, 400 - c * 11);
    }
    setcolor(YELLOW);
    line(0, 399, 599, 0);
    outtextxy(20, 20, "Program przedstawia metode");
    EXPECT_TRUE(shows_picture(x_.get(), w)) << "all sixteen colours";

    // A small change after the window went clean again reaches the screen too.
    putpixel(598, 398, LIGHTMAGENTA);
    setcolor(RED);
    line(300, 180, 300, 199);
    EXPECT_TRUE(shows_picture(x_.get(), w)) << "a marker-sized change";
}

// A palette change shows at once on what is drawn, and COLOR's colours
// show as themselves.
TEST_F(Window, ShowsPaletteChangesOnWhatIsDrawnAndTheColoursOfCOLOR)
{
    ASSERT_EQ(initwindow(200, 100, "palette"), 0);
    const ::Window w = xwin::find(x_.get(), "palette");
    ASSERT_NE(w, 0u);
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, 100, 100);
    setfillstyle(SOLID_FILL, COLOR(1, 2, 3));
    bar(100, 0, 200, 100);
    bgi::detail::wait_shown();
    setrgbpalette(BLUE, 10, 20, 30);
    bgi::detail::wait_shown();
    const std::vector<bgi::Rgb> shot = xwin::screenshot(x_.get(), w);
    ASSERT_EQ(shot.size(), 200u * 100u);
    EXPECT_EQ(shot[50 * 200 + 50], (bgi::Rgb{10, 20, 30}));
    EXPECT_EQ(shot[50 * 200 + 150], (bgi::Rgb{1, 2, 3}));
}

// A display refuses a connection now and then just after one closed; a
// program that opens its window again and again still gets it each time.
TEST_F(Window, OpensAgainAfterClosegraphEveryTime)
{
    for (int cycle = 0; cycle < 50; ++cycle) {
        ASSERT_EQ(initwindow(100, 80, "again"), 0) << "cycle " << cycle;
        putpixel(1, 1, GREEN);
        closegraph();
    }
}

TEST_F(Window, KeysTypedIntoItWaitInTheKitsQueue)
{
    ASSERT_EQ(initwindow(200, 100, "keys"), 0);
    const ::Window w = xwin::find(x_.get(), "keys");
    ASSERT_NE(w, 0u);
    EXPECT_EQ(kbhit(), 0);
    // Each with its classic bytes; Esc too, in a window not in full screen.
    // (F11 is the kit's, for full screen.)
    const std::pair<const char*, std::vector<int>> keys[] = {
        {"a", {'a'}},        {"Return", {13}},     {"Up", {0, 72}},     {"Escape", {27}},
        {"F1", {0, 59}},     {"F2", {0, 60}},      {"F3", {0, 61}},     {"F4", {0, 62}},
        {"F5", {0, 63}},     {"F6", {0, 64}},      {"F7", {0, 65}},     {"F8", {0, 66}},
        {"F9", {0, 67}},     {"F10", {0, 68}},     {"F12", {0, 134}},   {"Delete", {0, 83}},
        // Ctrl and Alt with a letter, each followed by a plain letter that
        // must still come (no text of the combination's is left to eat it).
        {"Control_L+a", {1}}, {"b", {'b'}},        {"Control_L+z", {26}}, {"c", {'c'}},
        {"Alt_L+x", {0, 45}}, {"d", {'d'}},        {"Alt_L+q", {0, 16}},  {"e", {'e'}}};
    for (const auto& [name, bytes] : keys) {
        xwin::type_key(x_.get(), w, name);
        std::vector<int> got;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            got.push_back(getch());
        EXPECT_EQ(got, bytes) << name;
    }
    EXPECT_EQ(kbhit(), 0);
}

TEST_F(Window, MouseMovesAndClicksArriveWithTheirKindsAndPlaces)
{
    ASSERT_EQ(initwindow(300, 200, "mouse"), 0);
    const ::Window w = xwin::find(x_.get(), "mouse");
    ASSERT_NE(w, 0u);
    EXPECT_EQ(ismouseclick(WM_LBUTTONDOWN), 0);
    xwin::move_pointer(x_.get(), w, 120, 45);
    xwin::click(x_.get(), 1);
    xwin::move_pointer(x_.get(), w, 30, 150);
    xwin::click(x_.get(), 3);
    xwin::click(x_.get(), 2);
    // Events are handled in order: once this key is read, the mouse's have been.
    xwin::type_key(x_.get(), w, "z");
    ASSERT_EQ(getch(), 'z');

    struct Case {
        int kind, x, y;
    };
    for (const Case& c : {Case{WM_LBUTTONDOWN, 120, 45}, Case{WM_LBUTTONUP, 120, 45},
                          Case{WM_RBUTTONDOWN, 30, 150}, Case{WM_RBUTTONUP, 30, 150},
                          Case{WM_MBUTTONDOWN, 30, 150}, Case{WM_MBUTTONUP, 30, 150},
                          Case{WM_MOUSEMOVE, 30, 150}, Case{WM_LBUTTONDBLCLK, -1, -1}}) {
        EXPECT_EQ(ismouseclick(c.kind), c.x >= 0) << "kind " << c.kind;
        int mx = 0, my = 0;
        getmouseclick(c.kind, &mx, &my);
        EXPECT_EQ(mx, c.x) << "kind " << c.kind;
        EXPECT_EQ(my, c.y) << "kind " << c.kind;
        EXPECT_EQ(ismouseclick(c.kind), 0) << "taken, kind " << c.kind;
    }
    EXPECT_EQ(mousex(), 30);
    EXPECT_EQ(mousey(), 150);

    // A second press straight after the first is a double click.
    xwin::click(x_.get(), 1);
    xwin::click(x_.get(), 1);
    xwin::type_key(x_.get(), w, "z");
    ASSERT_EQ(getch(), 'z');
    EXPECT_EQ(ismouseclick(WM_LBUTTONDBLCLK), 1);
    clearmouseclick(WM_LBUTTONDBLCLK);
    EXPECT_EQ(ismouseclick(WM_LBUTTONDBLCLK), 0);
}

TEST_F(Window, AFrameDrawnOnTheHiddenPageReachesTheScreenWholeWhenShown)
{
    ASSERT_EQ(initwindow(300, 200, "pages", 0, 0, true), 0);
    const ::Window w = xwin::find(x_.get(), "pages");
    ASSERT_NE(w, 0u);
    setactivepage(1);
    for (int i = 0; i < 20; ++i) {
        setfillstyle(i % 12, i % 15 + 1);
        fillellipse(15 * i, 100, 30, 80);
    }
    outtextxy(10, 10, "hidden");
    bgi::detail::wait_shown();
    const std::vector<int> before = xwin::screenshot_colours(x_.get(), w);
    EXPECT_EQ(std::count(before.begin(), before.end(), BLACK), 300 * 200) << "drawn on the hidden page";

    swapbuffers();
    EXPECT_EQ(getvisualpage(), 1);
    EXPECT_EQ(getactivepage(), 0);
    EXPECT_TRUE(shows_picture(x_.get(), w)) << "the flipped page";
    const bgi::Image shown = bgi::detail::snapshot();
    EXPECT_LT(std::count(shown.pixels().begin(), shown.pixels().end(), BLACK), 300 * 200) << "not blank";
    setvisualpage(0);
    EXPECT_TRUE(shows_picture(x_.get(), w)) << "page 0 again";
    EXPECT_EQ(bgi::detail::snapshot().pixels(), std::vector<std::uint8_t>(300 * 200, BLACK));
}

TEST_F(Window, ClosingItEndsTheBusyProcessAtOnceWithStatus0AndFlushedOutput)
{
    child::Process p({WINDOW_TARGET, "close-me"});
    ASSERT_THAT(p.read_until("ready\n"), ::testing::HasSubstr("ready\n")) << p.err();
    const ::Window w = xwin::find(x_.get(), "close-me");
    ASSERT_NE(w, 0u);
    xwin::request_close(x_.get(), w);
    const auto status = p.wait(1s);
    ASSERT_TRUE(status.has_value()) << "still running a second after the close request" << p.err();
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(p.read_all(), "ready\na line still in the buffer\n");
}

TEST_F(Window, AClosedStandardStreamIsNeverTakenByTheKitsOwnConnections)
{
    // Otherwise the trace, the saved picture's message or the final wait
    // would go to the display's socket or the window's wake-up.
    struct Case {
        const char* redirect;
        int fd;
    };
    for (const Case c : {Case{"<&-", 0}, Case{">&-", 1}, Case{"2>&-", 2}}) {
        SCOPED_TRACE(c.redirect);
        TempDir dir;
        child::Process p({"/bin/sh", "-c", std::string("exec \"$0\" closed-stream ") + c.redirect, WINDOW_TARGET},
                         {.cwd = dir.path().string()});
        ::Window w = 0;
        ASSERT_TRUE(xwin::wait_until(x_.get(), DefaultRootWindow(x_.get()), [&] {
            w = xwin::find(x_.get(), "closed-stream");
            return w != 0;
        })) << p.err();
        const std::string fd = "/proc/" + std::to_string(p.pid()) + "/fd/" + std::to_string(c.fd);
        EXPECT_EQ(std::filesystem::read_symlink(fd).string(), "/dev/null");
        xwin::type_key(x_.get(), w, "Control_L+s");
        xwin::request_close(x_.get(), w); // handled after the key: in order
        const auto status = p.wait(2s);
        ASSERT_TRUE(status.has_value()) << "still running after the close request";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << p.err();
        EXPECT_EQ(dir.names().size(), 1u) << "the picture Ctrl+S saved";
    }
}

TEST_F(Window, WithoutTheCloseFlagTheCloseBoxIsIgnored)
{
    child::Process p({WINDOW_TARGET, "keep-me", "keep-open"});
    ASSERT_THAT(p.read_until("ready\n"), ::testing::HasSubstr("ready\n")) << p.err();
    const ::Window w = xwin::find(x_.get(), "keep-me");
    ASSERT_NE(w, 0u);
    xwin::request_close(x_.get(), w);
    // Events are handled in order: the key arrives after the close request.
    xwin::type_key(x_.get(), w, "q");
    const auto status = p.wait(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0) << p.err();
    EXPECT_EQ(p.read_all(), "ready\na line still in the buffer\nkey 113\n");
}

// Drawing call after call never keeps the window or the recording from
// the picture for longer than one call: the close box, and a signal on a
// recording run, still end the program within a second.
TEST_F(Window, TheCloseBoxAndSignalsEndAProgramThatDrawsCallAfterCall)
{
    for (const char* drawing : {"pies", "polygons", "flat"}) {
        {
            child::Process p({WINDOW_TARGET, "busy", drawing});
            ASSERT_THAT(p.read_until("ready\n"), ::testing::HasSubstr("ready\n")) << p.err();
            const ::Window w = xwin::find(x_.get(), "busy");
            ASSERT_NE(w, 0u);
            xwin::request_close(x_.get(), w);
            const auto status = p.wait(1s);
            ASSERT_TRUE(status.has_value()) << drawing << ": still drawing a second after the close request";
            EXPECT_EQ(WEXITSTATUS(*status), 0) << drawing;
        }
        TempDir dir;
        child::Process p({WINDOW_TARGET, "busy", drawing}, {.set_env = {{"BGI_RECORD", dir / "run.gif"}}});
        ASSERT_THAT(p.read_until("ready\n"), ::testing::HasSubstr("ready\n")) << p.err();
        p.signal(SIGTERM);
        const auto status = p.wait(1s);
        ASSERT_TRUE(status.has_value()) << drawing << ": still drawing a second after SIGTERM";
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << drawing << ": " << *status;
        EXPECT_NO_THROW(decode::read_gif(dir / "run.gif")) << drawing << ": the recording is not finished";
    }
}

TEST_F(Window, ClosingItWhileRecordingLeavesTheRecordingComplete)
{
    TempDir dir;
    child::Process p({WINDOW_TARGET, "close-recorded"}, {.set_env = {{"BGI_RECORD", dir / "run.gif"}}});
    ASSERT_THAT(p.read_until("ready\n"), ::testing::HasSubstr("ready\n")) << p.err();
    const ::Window w = xwin::find(x_.get(), "close-recorded");
    ASSERT_NE(w, 0u);
    xwin::request_close(x_.get(), w);
    const auto status = p.wait(1s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    const decode::Gif gif = decode::read_gif(dir / "run.gif");
    bgi::Image want(200, 100);
    want.draw_line(0, 0, 199, 99, WHITE);
    EXPECT_TRUE(testing_pixels::same_picture(gif.composed(gif.frames.size()), want));
    EXPECT_EQ(dir.names(), std::set<std::string>{"run.gif"});
}

TEST_F(Window, CtrlSSavesThePictureAsANewPngEachTime)
{
    TempDir dir;
    child::Process p({WINDOW_TARGET, "save-me"}, {.cwd = dir.path().string()});
    ASSERT_THAT(p.read_until("ready\n"), ::testing::HasSubstr("ready\n")) << p.err();
    const ::Window w = xwin::find(x_.get(), "save-me");
    ASSERT_NE(w, 0u);
    xwin::type_key(x_.get(), w, "Control_L+s");
    xwin::type_key(x_.get(), w, "Control_L+s");
    p.read_err_until(".png\n", 5s, 2);
    const std::set<std::string> names = dir.names();
    ASSERT_EQ(names.size(), 2u) << p.err();
    bgi::Image want(200, 100);
    want.draw_line(0, 0, 199, 99, WHITE);
    for (const std::string& name : names) {
        EXPECT_THAT(name, ::testing::MatchesRegex("bgi-[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}(-2)?\\.png"));
        EXPECT_THAT(p.err(), ::testing::HasSubstr("Saved the picture as " + (dir / name) + "\n"));
        EXPECT_TRUE(testing_pixels::same_picture(decode::read_png(dir / name).image, want)) << name;
    }
}

} // namespace
