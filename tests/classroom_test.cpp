// The teacher's controls on X servers of the tests' own: zoom, full screen,
// mouse coordinates when zoomed, hold and step mode, and the demonstration
// stepped through its twelve pauses.
#include <graphics.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>

#include "child.h"
#include "draw/palette.h"
#include "private_x.h"
#include "scene_support.h"
#include "api/session.h"
#include "xwin.h"

namespace {

using namespace std::chrono_literals;

// The picture as the window must show it: each pixel a zoom x zoom block at
// (left, top), black around it, in a client area of width x height.
std::vector<int> shown(const bgi::Image& im, int zoom, int left, int top, int width, int height)
{
    std::vector<int> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), BLACK);
    for (int y = 0; y < im.height() * zoom; ++y)
        for (int x = 0; x < im.width() * zoom; ++x)
            out[static_cast<std::size_t>((top + y) * width + left + x)] = im.at(x / zoom, y / zoom);
    return out;
}

::testing::AssertionResult same_colours(const std::vector<int>& got, const std::vector<int>& want, int width)
{
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " pixels, expected " << want.size();
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i] != want[i])
            return ::testing::AssertionFailure() << "first difference at (" << i % width << ", " << i / width
                                                 << "): " << got[i] << ", expected " << want[i];
    return ::testing::AssertionSuccess();
}

// The kit in this process, in a window on a server of the test's own.
class Zoomed : public ::testing::Test {
protected:
    explicit Zoomed(const std::string& screen = "2048x1536x24") : x_server_(screen), x_(x_server_.display())
    {
        setenv("DISPLAY", x_server_.display().c_str(), 1);
    }
    ~Zoomed() override
    {
        closegraph();
        unsetenv("BGI_ZOOM");
    }

    void draw_something()
    {
        setfillstyle(SOLID_FILL, BLUE);
        bar(10, 10, 200, 120);
        setcolor(YELLOW);
        circle(300, 200, 90);
        line(0, 399, 599, 0);
        putpixel(599, 399, LIGHTRED);
        bgi::detail::wait_shown();
    }

    bool sized(::Window w, int width, int height)
    {
        return xwin::wait_until(x_.get(), w, [&] {
            const xwin::Geometry g = xwin::geometry(x_.get(), w);
            return g.width == width && g.height == height;
        });
    }

    PrivateX x_server_;
    xwin::Connection x_;
};

// The default zoom follows the display's density, from the desktop's
// Xft.dpi setting where there is one, else from the screen's millimetres
// in the core protocol (Xvfb, like many projectors, tells RandR 0 x 0 mm).
TEST(DefaultZoom, FollowsXftDpiThenTheScreensMillimetres)
{
    struct Case {
        int server_dpi;
        const char* xft_dpi; // nullptr: no resource
        const char* screen;
        int zoom;
    };
    for (const Case& c : {Case{96, nullptr, "2048x1536x24", 1}, Case{192, nullptr, "2048x1536x24", 2},
                          Case{96, "192", "2048x1536x24", 2}, Case{192, "96", "2048x1536x24", 1},
                          Case{192, nullptr, "1024x768x24", 1}}) {
        SCOPED_TRACE(::testing::Message() << c.server_dpi << " dpi, Xft.dpi " << (c.xft_dpi ? c.xft_dpi : "unset")
                                          << ", " << c.screen);
        PrivateX server(c.screen, c.server_dpi);
        xwin::Connection x(server.display());
        if (c.xft_dpi) {
            const std::string resources = std::string("Xft.dpi:\t") + c.xft_dpi + "\n";
            XChangeProperty(x.get(), DefaultRootWindow(x.get()), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
            XSync(x.get(), False);
        }
        setenv("DISPLAY", server.display().c_str(), 1);
        unsetenv("BGI_ZOOM");
        ASSERT_EQ(initwindow(600, 400, "density"), 0);
        const ::Window w = xwin::find(x.get(), "density");
        ASSERT_NE(w, 0u);
        const xwin::Geometry g = xwin::geometry(x.get(), w);
        EXPECT_EQ(std::make_pair(g.width, g.height), std::make_pair(600 * c.zoom, 400 * c.zoom));
        closegraph();
    }
}

TEST_F(Zoomed, AtThreeEachPixelIsAThreeByThreeBlockAndTheProgramKeepsItsSize)
{
    setenv("BGI_ZOOM", "3", 1);
    ASSERT_EQ(initwindow(600, 400, "zoom"), 0);
    const ::Window w = xwin::find(x_.get(), "zoom");
    ASSERT_NE(w, 0u);
    draw_something();
    const xwin::Geometry g = xwin::geometry(x_.get(), w);
    EXPECT_EQ(g.width, 1800);
    EXPECT_EQ(g.height, 1200);
    EXPECT_EQ(getmaxx(), 599);
    EXPECT_EQ(bgi::detail::snapshot().width(), 600);
    EXPECT_TRUE(same_colours(xwin::screenshot_colours(x_.get(), w), shown(bgi::detail::snapshot(), 3, 0, 0, 1800, 1200),
                             1800));

    // Ctrl+minus and Ctrl+plus resize the window; the keys are the kit's own.
    // At 3 the window is as large as this 2048 x 1536 screen takes: Ctrl+plus
    // changes nothing, so Ctrl+minus then gives 2.
    xwin::type_key(x_.get(), w, "Control_L+plus");
    xwin::type_key(x_.get(), w, "Control_L+minus");
    EXPECT_TRUE(sized(w, 1200, 800)) << "Ctrl+plus went past the screen";
    xwin::type_key(x_.get(), w, "Control_L+plus");
    EXPECT_TRUE(sized(w, 1800, 1200));
    xwin::type_key(x_.get(), w, "Control_L+0");
    EXPECT_TRUE(sized(w, 600, 400));
    // 1 is the least: Ctrl+minus there changes nothing, so Ctrl+plus gives 2.
    xwin::type_key(x_.get(), w, "Control_L+minus");
    xwin::type_key(x_.get(), w, "Control_L+plus");
    EXPECT_TRUE(sized(w, 1200, 800)) << "Ctrl+minus went below zoom 1";
    xwin::type_key(x_.get(), w, "z");
    EXPECT_EQ(getch(), 'z') << "no key of the zoom's reached the queue before it";
    EXPECT_EQ(kbhit(), 0);
}

// A zoom that would make the window larger than the system takes (SDL's
// windows stop at 16384 pixels) falls back to the largest that works, with
// a warning, instead of failing initwindow.
TEST_F(Zoomed, AZoomTooLargeForTheSystemFallsBackToTheLargestThatWorks)
{
    setenv("BGI_ZOOM", "8", 1);
    testing::internal::CaptureStderr();
    const int opened = initwindow(4100, 10, "wide");
    const std::string warned = testing::internal::GetCapturedStderr();
    ASSERT_EQ(opened, 0) << warned;
    EXPECT_THAT(warned, ::testing::HasSubstr("Warning: zoom 8 makes a window too large for this system"));
    EXPECT_THAT(warned, ::testing::HasSubstr("zoom 3 instead"));
    const ::Window w = xwin::find(x_.get(), "wide");
    ASSERT_NE(w, 0u);
    EXPECT_TRUE(sized(w, 12300, 30));
}

TEST_F(Zoomed, MouseClicksAtZoomTwoArriveInTheProgramsCoordinates)
{
    setenv("BGI_ZOOM", "2", 1);
    ASSERT_EQ(initwindow(300, 200, "mouse zoom"), 0);
    const ::Window w = xwin::find(x_.get(), "mouse zoom");
    ASSERT_NE(w, 0u);
    xwin::move_pointer(x_.get(), w, 241, 101);
    xwin::click(x_.get(), 1);
    xwin::type_key(x_.get(), w, "z");
    ASSERT_EQ(getch(), 'z');
    int mx = 0, my = 0;
    getmouseclick(WM_LBUTTONDOWN, &mx, &my);
    EXPECT_EQ(std::make_pair(mx, my), std::make_pair(120, 50));
}

class FullScreen : public Zoomed {
protected:
    FullScreen() : Zoomed("1280x1024x24") {}
};

// The picture shown at shown_w x shown_h from (left, top) in a client area
// `width` wide, as the screenshot has it: crisp where each picture pixel's
// centre falls, and (unless margins is false) black above and below.
::testing::AssertionResult crisp(const std::vector<int>& shot, const bgi::Image& im, int left, int top, int shown_w,
                                 int shown_h, int width, bool margins = true)
{
    const int height = static_cast<int>(shot.size()) / width;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            const int wx = left + (2 * x + 1) * shown_w / (2 * im.width());
            const int wy = top + (2 * y + 1) * shown_h / (2 * im.height());
            if (const int c = shot[static_cast<std::size_t>(wy * width + wx)]; c != im.at(x, y))
                return ::testing::AssertionFailure() << "picture pixel (" << x << ", " << y << ") shows " << c
                                                     << " at (" << wx << ", " << wy << "), expected " << int(im.at(x, y));
        }
    for (int y = 0; margins && y < height; ++y)
        if (y < top || y >= top + shown_h)
            for (int x = 0; x < width; ++x)
                if (shot[static_cast<std::size_t>(y * width + x)] != BLACK)
                    return ::testing::AssertionFailure() << "the margin is not black at (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

TEST_F(FullScreen, F11FillsTheScreenWithThePictureAtTheLargestScaleThatFitsCrispAndCentredOnBlack)
{
    ASSERT_EQ(initwindow(600, 400, "full"), 0);
    const ::Window w = xwin::find(x_.get(), "full");
    ASSERT_NE(w, 0u);
    draw_something();
    xwin::type_key(x_.get(), w, "F11");
    ASSERT_TRUE(sized(w, 1280, 1024)) << "not full screen";
    // 2.13 times: 1280 x 853 from (0, 85).
    const bgi::Image im = bgi::detail::snapshot();
    EXPECT_TRUE(xwin::wait_until(x_.get(), w, [&] {
        return crisp(xwin::screenshot_colours(x_.get(), w), im, 0, 85, 1280, 853, 1280);
    }, 5s)) << crisp(xwin::screenshot_colours(x_.get(), w), im, 0, 85, 1280, 853, 1280).message();
    xwin::type_key(x_.get(), w, "Escape");
    EXPECT_TRUE(sized(w, 600, 400)) << "Esc leaves full screen";
    xwin::type_key(x_.get(), w, "z");
    EXPECT_EQ(getch(), 'z') << "F11 and Esc are the kit's in full screen";
}

class Projector : public Zoomed {
protected:
    Projector() : Zoomed("1024x768x24") {}
};

// On a 1024 x 768 projector "fit" shows a 600 x 400 picture at 1.7 times,
// not 1, crisp; the mouse lands in the picture's own pixels.
TEST_F(Projector, FitShowsThePictureAtTheLargestScaleTheScreenTakes)
{
    setenv("BGI_ZOOM", "fit", 1);
    ASSERT_EQ(initwindow(600, 400, "fit"), 0);
    const ::Window w = xwin::find(x_.get(), "fit");
    ASSERT_NE(w, 0u);
    draw_something();
    ASSERT_TRUE(sized(w, 1024, 683)) << xwin::geometry(x_.get(), w).width;
    const bgi::Image im = bgi::detail::snapshot();
    EXPECT_TRUE(xwin::wait_until(x_.get(), w, [&] {
        return crisp(xwin::screenshot_colours(x_.get(), w), im, 0, 0, 1024, 683, 1024);
    }, 5s)) << crisp(xwin::screenshot_colours(x_.get(), w), im, 0, 0, 1024, 683, 1024).message();
    xwin::move_pointer(x_.get(), w, 1023, 682);
    xwin::click(x_.get(), 1);
    xwin::type_key(x_.get(), w, "z");
    ASSERT_EQ(getch(), 'z');
    int mx = 0, my = 0;
    getmouseclick(WM_LBUTTONDOWN, &mx, &my);
    EXPECT_EQ(std::make_pair(mx, my), std::make_pair(599, 399));
}

// The classroom target on a server of the test's own.
class Teacher : public ::testing::Test {
protected:
    child::Process start(bool step_mode)
    {
        child::Options o{.set_env = {{"DISPLAY", x_server_.display()}}};
        if (step_mode)
            o.set_env["BGI_STEP"] = "1";
        return child::Process({CLASSROOM_TARGET}, o);
    }
    ::Window window()
    {
        ::Window w = 0;
        xwin::wait_until(x_.get(), DefaultRootWindow(x_.get()), [&] {
            w = xwin::find(x_.get(), "classroom");
            return w != 0;
        });
        return w;
    }
    bool titled(::Window w, const std::string& title)
    {
        return xwin::wait_until(x_.get(), w, [&] { return xwin::title(x_.get(), w) == title; });
    }

    PrivateX x_server_{"800x600x24"};
    xwin::Connection x_{x_server_.display()};
};

TEST_F(Teacher, InStepModeAPauseWaitsForSpaceWhichNeverReachesTheProgram)
{
    child::Process p = start(true);
    ASSERT_THAT(p.read_until("first\n"), ::testing::StartsWith("first\n")) << p.err();
    const ::Window w = window();
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(titled(w, "Step 1: Space goes on - classroom")) << xwin::title(x_.get(), w);
    const std::vector<int> before = xwin::screenshot_colours(x_.get(), w);
    EXPECT_EQ(before[150], BLACK) << "the second bar is drawn only after the step";
    EXPECT_EQ(before[50], RED);
    xwin::type_key(x_.get(), w, "space");
    EXPECT_EQ(p.read_until("kbhit 0\n"), "first\nsecond, kbhit 0\n");
    EXPECT_TRUE(titled(w, "classroom"));
    // The animation's delay is a pause too: the next drawing waits again.
    ASSERT_TRUE(titled(w, "Step 2: Space goes on - classroom"));
    xwin::type_key(x_.get(), w, "q");
    xwin::type_key(x_.get(), w, "Return");
    EXPECT_EQ(p.read_until("key 113\n"), "first\nsecond, kbhit 0\nkey 113\n");
    const auto status = p.wait(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

// A window that is slow to open, as on a loaded machine, is no pause of the
// program's: in step mode its first drawing runs at once, and the first
// pause is still its busy-wait.
TEST_F(Teacher, AWindowSlowToOpenIsNoPause)
{
    // The server serves nobody else while grabbed: the program's window
    // waits for it far longer than a sleep that counts as a pause. The
    // sleep is the slow server itself, not a wait for something.
    XGrabServer(x_.get());
    XSync(x_.get(), False);
    child::Process p = start(true);
    std::this_thread::sleep_for(1s);
    XUngrabServer(x_.get());
    XSync(x_.get(), False);
    ASSERT_THAT(p.read_until("first\n"), ::testing::StartsWith("first\n")) << "held at its first drawing";
    const ::Window w = window();
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(titled(w, "Step 1: Space goes on - classroom")) << xwin::title(x_.get(), w);
    EXPECT_EQ(p.out(), "first\n") << "the busy-wait is the first pause";
    xwin::request_close(x_.get(), w);
    const auto status = p.wait(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

TEST_F(Teacher, PauseHoldsTheProgramAtItsNextDrawingAndTheCloseBoxStillEndsIt)
{
    child::Process p = start(false);
    ASSERT_THAT(p.read_until("first\n"), ::testing::StartsWith("first\n")) << p.err();
    const ::Window w = window();
    ASSERT_NE(w, 0u);
    xwin::type_key(x_.get(), w, "Pause");
    ASSERT_TRUE(titled(w, "Held: Pause goes on - classroom")) << xwin::title(x_.get(), w);
    xwin::request_close(x_.get(), w);
    const auto status = p.wait(1s);
    ASSERT_TRUE(status.has_value()) << "a held program must still end at its close box";
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(p.read_all(), "first\n") << "held before its second drawing";
}

TEST_F(Teacher, CtrlPHoldsAndReleases)
{
    child::Process p = start(false);
    ASSERT_THAT(p.read_until("first\n"), ::testing::StartsWith("first\n")) << p.err();
    const ::Window w = window();
    ASSERT_NE(w, 0u);
    xwin::type_key(x_.get(), w, "Control_L+p");
    ASSERT_TRUE(titled(w, "Held: Pause goes on - classroom"));
    xwin::type_key(x_.get(), w, "Control_L+p");
    ASSERT_TRUE(titled(w, "classroom"));
    EXPECT_EQ(p.read_until("kbhit 0\n"), "first\nsecond, kbhit 0\n") << "Ctrl+P is not a key of the program's";
    xwin::type_key(x_.get(), w, "q");
    EXPECT_EQ(p.read_until("key 113\n"), "first\nsecond, kbhit 0\nkey 113\n");
}

// The demonstration's window in step mode, titled as before its first
// pause or at it (the root hears nothing of a title changing).
::Window demo_window(Display* x)
{
    ::Window w = 0;
    xwin::wait_until(x, DefaultRootWindow(x), [&] {
        w = xwin::find(x, "Windows BGI");
        if (!w)
            w = xwin::find(x, "Step 1: Space goes on - Windows BGI");
        return w != 0;
    }, 30s);
    return w;
}

bool titled(Display* x, ::Window w, const std::string& title)
{
    return xwin::wait_until(x, w, [&] { return xwin::title(x, w) == title; }, 30s);
}

TEST(StepMode, TwelveSpacesWalkTheDemonstrationToItsFinalPicture)
{
    PrivateX server("800x600x24");
    xwin::Connection x(server.display());
    child::Process demo({DEMO_BINARY}, {.set_env = {{"DISPLAY", server.display()}, {"BGI_STEP", "1"}}});
    const ::Window w = demo_window(x.get());
    ASSERT_NE(w, 0u) << demo.err();
    const auto title_is = [&](const std::string& t) { return titled(x.get(), w, t); };
    // At the first pause two Spaces back to back: the second is kept for
    // the next pause, which then never waits.
    for (int step = 1; step <= 12; ++step) {
        const std::string waiting = "Step " + std::to_string(step) + ": Space goes on - Windows BGI";
        ASSERT_TRUE(title_is(waiting)) << xwin::title(x.get(), w) << demo.err();
        xwin::type_key(x.get(), w, "space");
        if (step == 1) {
            xwin::type_key(x.get(), w, "space");
            ++step;
        }
    }
    demo.read_until("Press any key", 60s);
    const bgi::Image want = final_picture();
    EXPECT_TRUE(xwin::wait_until(x.get(), w, [&] {
        return same_colours(xwin::screenshot_colours(x.get(), w), shown(want, 1, 0, 0, 600, 400), 600);
    }, 5s)) << same_colours(xwin::screenshot_colours(x.get(), w), shown(want, 1, 0, 0, 600, 400), 600);
    EXPECT_TRUE(title_is("Windows BGI")) << "no thirteenth pause: " << xwin::title(x.get(), w);
    demo.close_stdin();
    const auto status = demo.wait(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

// A window manager of the test's own on a server of its own, running once
// it says so on the root window.
class WindowManager {
public:
    explicit WindowManager(const PrivateX& server)
        : x_(server.display()), wm_({"/usr/bin/openbox", "--sm-disable"}, {.set_env = {{"DISPLAY", server.display()}}})
    {
        const Atom check = XInternAtom(x_.get(), "_NET_SUPPORTING_WM_CHECK", False);
        const ::Window root = DefaultRootWindow(x_.get());
        const bool running = xwin::wait_until(x_.get(), root, [&] {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            XGetWindowProperty(x_.get(), root, check, 0, 1, False, AnyPropertyType, &type, &format, &count, &after,
                               &data);
            if (data)
                XFree(data);
            return count > 0;
        }, 20s);
        if (!running)
            throw std::runtime_error("openbox did not start: " + wm_.err());
        // Openbox names itself on the root before it manages windows, and a
        // window mapped in between stays unmapped for good (its request is
        // dropped). A window of the test's own, shown by openbox, says that
        // it manages them now; one that is not is made again.
        bool managing = false;
        for (const auto end = std::chrono::steady_clock::now() + 60s;
             !managing && std::chrono::steady_clock::now() < end;) {
            const ::Window probe = XCreateSimpleWindow(x_.get(), root, 0, 0, 10, 10, 0, 0, 0);
            XMapWindow(x_.get(), probe);
            managing = xwin::wait_until(x_.get(), probe, [&] {
                XWindowAttributes a{};
                return XGetWindowAttributes(x_.get(), probe, &a) && a.map_state == IsViewable;
            }, 2s);
            XDestroyWindow(x_.get(), probe);
            XSync(x_.get(), False);
        }
        if (!managing)
            throw std::runtime_error("openbox does not show windows: " + wm_.err());
    }

private:
    xwin::Connection x_;
    child::Process wm_;
};

// Stepped to its third pause under a window manager, the demonstration's
// window goes back through the pictures of the pauses passed and forward
// again; the program stays where it is until the live picture, and in full
// screen the status shows in the margin under the picture, never in it.
TEST(StepMode, StepsBackAndForwardThroughThePicturesOfThePausesPassed)
{
    final_picture();
    const std::vector<Pause> want = pauses();
    ASSERT_GE(want.size(), 3u);
    PrivateX server("1024x768x24");
    WindowManager openbox(server);
    xwin::Connection x(server.display());
    child::Process demo({DEMO_BINARY}, {.set_env = {{"DISPLAY", server.display()}, {"BGI_STEP", "1"}}});
    const ::Window w = demo_window(x.get());
    ASSERT_NE(w, 0u) << demo.err();
    const auto title_is = [&](const std::string& t) { return titled(x.get(), w, t); };
    ASSERT_TRUE(title_is("Step 1: Space goes on - Windows BGI")) << xwin::title(x.get(), w);
    const auto showing = [&](std::size_t pause) {
        const std::vector<int> picture = shown(want[pause - 1].picture, 1, 0, 0, 600, 400);
        return xwin::wait_until(x.get(), w, [&] {
            return same_colours(xwin::screenshot_colours(x.get(), w), picture, 600);
        }, 3s) ? ::testing::AssertionSuccess() : same_colours(xwin::screenshot_colours(x.get(), w), picture, 600);
    };
    xwin::type_key(x.get(), w, "space");
    ASSERT_TRUE(title_is("Step 2: Space goes on - Windows BGI")) << xwin::title(x.get(), w);
    xwin::type_key(x.get(), w, "space");
    ASSERT_TRUE(title_is("Step 3: Space goes on - Windows BGI")) << xwin::title(x.get(), w);
    EXPECT_TRUE(showing(3));

    struct Move {
        const char* key;
        std::size_t pause;
        std::string title;
    };
    for (const Move& m : {Move{"Left", 2, "Step 2 of 3 seen: End goes back - Windows BGI"},
                          Move{"BackSpace", 1, "Step 1 of 3 seen: End goes back - Windows BGI"},
                          Move{"Right", 2, "Step 2 of 3 seen: End goes back - Windows BGI"},
                          Move{"Next", 3, "Step 3: Space goes on - Windows BGI"}}) {
        SCOPED_TRACE(m.key);
        xwin::type_key(x.get(), w, m.key);
        ASSERT_TRUE(title_is(m.title)) << xwin::title(x.get(), w);
        EXPECT_TRUE(showing(m.pause));
    }

    // In full screen the status is in the margin under the picture.
    xwin::type_key(x.get(), w, "Left");
    ASSERT_TRUE(title_is("Step 2 of 3 seen: End goes back - Windows BGI"));
    xwin::type_key(x.get(), w, "F11");
    ASSERT_TRUE(xwin::wait_until(x.get(), w, [&] { return xwin::geometry(x.get(), w).width == 1024; }))
        << "not full screen";
    // 1024 x 768 shows it at 1024 x 683 from (0, 42).
    const auto margin_ink = [&] {
        const std::vector<int> shot = xwin::screenshot_colours(x.get(), w);
        return std::count_if(shot.begin() + 725 * 1024, shot.end(), [](int c) { return c != BLACK; });
    };
    EXPECT_TRUE(xwin::wait_until(x.get(), w, [&] {
        return margin_ink() > 0 &&
               crisp(xwin::screenshot_colours(x.get(), w), want[1].picture, 0, 42, 1024, 683, 1024, false);
    }, 3s)) << margin_ink() << " status pixels in the margin; "
            << crisp(xwin::screenshot_colours(x.get(), w), want[1].picture, 0, 42, 1024, 683, 1024, false).message();
    xwin::type_key(x.get(), w, "Escape");
    xwin::type_key(x.get(), w, "End");
    // Still at its third pause: the program did not go on meanwhile.
    ASSERT_TRUE(title_is("Step 3: Space goes on - Windows BGI"));
    xwin::request_close(x.get(), w);
    const auto status = demo.wait(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

} // namespace
