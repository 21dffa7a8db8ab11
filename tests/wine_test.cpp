// The Windows build of the demonstration, run under Wine on an X server of
// the test's own: its window, its picture in the palette's colours, its
// trace with Windows line ends, cmd's pause, and its close box.
#include <graphics.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <map>
#include <regex>

#include "child.h"
#include "decode.h"
#include "pixels.h"
#include "private_x.h"
#include "scene_support.h"
#include "temp_dir.h"
#include "xwin.h"
#include "wine_fixture.h"


namespace {

using namespace wine;

TEST_F(WineInClass, ClicksStepThroughTwelvePausesAtZoomTwoToTheEnlargedFinalPicture)
{
    const bgi::Image want = final_picture();
    child::Process demo = start({{"BGI_ZOOM", "2"}, {"BGI_STEP", "1"}});
    // Wine names its window after mapping it, so the root hears nothing
    // of the title: look until it is there, as window() does.
    const ::Window w = window({"Windows BGI", "Step 1: Space goes on - Windows BGI"});
    ASSERT_NE(w, 0u) << demo.err();
    // A click sent again may still be taken twice, the second for the next
    // pause: the walk goes on from whichever pause is waiting.
    const auto waiting_at = [&] {
        const std::string t = xwin::title(display_.get(), w), head = "Step ";
        return t.rfind(head, 0) == 0 ? std::atoi(t.c_str() + head.size()) : 0;
    };
    const auto at_the_prompt = [&] { return demo.read_until(prompt, 1ms).find(prompt) != std::string::npos; };
    for (int step = 1; step <= 12; ++step) {
        ASSERT_TRUE(xwin::wait_until(display_.get(), w, [&] { return waiting_at() >= step || at_the_prompt(); }, 60s))
            << xwin::title(display_.get(), w);
        if (at_the_prompt())
            break; // the last pause taken by a click sent twice
        step = waiting_at();
        const std::string waiting = "Step " + std::to_string(step) + ": Space goes on - Windows BGI";
        // A click steps too, and needs no keyboard focus, which Wine moves
        // about on its own. Wine may drop a click while it is busy starting:
        // one the title does not answer within seconds is sent again.
        for (int tries = 0; tries < 3; ++tries) {
            xwin::move_pointer(display_.get(), w, 600, 700);
            xwin::click(display_.get(), 1);
            if (xwin::wait_until(display_.get(), w, [&] { return xwin::title(display_.get(), w) != waiting; }, 5s))
                break;
        }
    }
    ASSERT_THAT(demo.read_until(prompt, 30s), ::testing::HasSubstr(prompt)) << xwin::title(display_.get(), w);
    const xwin::Geometry g = xwin::geometry(display_.get(), w);
    ASSERT_EQ(std::make_pair(g.width, g.height), std::make_pair(1200, 800));
    // Each pixel a 2 x 2 block, outside the closing caption's GDI glyphs.
    const std::vector<int> shot = xwin::screenshot_colours(display_.get(), w);
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 1200; ++x)
            if (!(x >= 40 && y >= 40 && y < 160)) {
                ASSERT_EQ(shot[static_cast<std::size_t>(y * 1200 + x)], want.at(x / 2, y / 2))
                    << "first difference at (" << x << ", " << y << ")";
            }
    demo.close_stdin();
    const auto status = demo.wait(20s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(before_prompt(demo.read_all()), crlf(expected::trace()));
}

TEST_F(Wine, ShowsTheWindowThePictureAndTheTraceThenWaitsInCmdsPause)
{
    const bgi::Image want = final_picture();
    child::Process demo = start();
    ASSERT_THAT(demo.read_until(prompt, 120s), ::testing::HasSubstr(prompt)) << demo.err();

    const ::Window w = xwin::find(display_.get(), "Windows BGI");
    ASSERT_NE(w, 0u) << "no window titled \"Windows BGI\"";
    const xwin::Geometry g = xwin::geometry(display_.get(), w);
    EXPECT_EQ(g.width, 600);
    EXPECT_EQ(g.height, 400);
    const xwin::SizeHints h = xwin::size_hints(display_.get(), w);
    EXPECT_TRUE(h.min_set && h.max_set) << "the window can be resized";
    // Its own icon, which Wine hands on as _NET_WM_ICON: blue where the
    // demonstration's icon is.
    const xwin::WmIcon icon = xwin::wm_icon(display_.get(), w);
    ASSERT_GT(icon.width, 0) << "no _NET_WM_ICON";
    const bgi::Rgb blue = bgi::Colours::classic().rgb[BLUE];
    EXPECT_EQ(icon.argb[0] & 0xFFFFFF, std::uint32_t{blue.r} << 16 | std::uint32_t{blue.g} << 8 | blue.b)
        << icon.width << " x " << icon.height;
    EXPECT_EQ(std::tie(h.min_width, h.min_height), std::tie(h.max_width, h.max_height));

    // Pixel for pixel outside the closing caption, whose glyphs are GDI's;
    // inside it, only the caption's white on black.
    const std::vector<int> shot = xwin::screenshot_colours(display_.get(), w);
    ASSERT_EQ(shot.size(), want.pixels().size());
    int caption_white = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x) {
            const int got = shot[static_cast<std::size_t>(y * 600 + x)];
            if (x >= 20 && y >= 20 && y < 80) {
                ASSERT_TRUE(got == BLACK || got == WHITE) << "caption pixel (" << x << ", " << y << ")";
                caption_white += got == WHITE;
            } else {
                ASSERT_EQ(got, want.at(x, y)) << "first difference at (" << x << ", " << y << ")";
            }
        }
    EXPECT_GT(caption_white, 500) << "the closing caption is missing";

    demo.close_stdin();
    const auto status = demo.wait(20s);
    ASSERT_TRUE(status.has_value()) << "the end of input did not end the pause";
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(before_prompt(demo.read_all()), crlf(expected::trace()));
}

TEST_F(Wine, TheCloseBoxEndsItAtOnceWithStatus0InTheSearchAndInThePause)
{
    for (const bool in_pause : {false, true}) {
        SCOPED_TRACE(in_pause ? "in the pause" : "in the search");
        child::Process demo = start();
        const ::Window w = window();
        ASSERT_NE(w, 0u) << demo.err();
        if (in_pause) {
            ASSERT_THAT(demo.read_until(prompt, 120s), ::testing::HasSubstr(prompt));
        }
        xwin::request_close(display_.get(), w);
        const auto status = demo.wait(1s);
        ASSERT_TRUE(status.has_value()) << "still running a second after the close request";
        EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << "\n" << demo.err();
        EXPECT_EQ(WEXITSTATUS(*status), 0);
        // Whatever of the trace came out came whole: all of it in the pause.
        // cmd's pause, left behind, holds the output open until its input ends.
        demo.close_stdin();
        const std::string trace = crlf(expected::trace());
        if (in_pause) {
            EXPECT_EQ(before_prompt(demo.read_all(20s)), trace);
        } else {
            const std::string out = demo.read_all(20s);
            EXPECT_EQ(out, trace.substr(0, out.size()));
            if (!out.empty()) {
                EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
            }
        }
    }
}

// The picture with the captions' rows blanked: there the glyphs are GDI's.
bgi::Image without_captions(bgi::Image im)
{
    im.fill({.left = 0, .top = 20, .right = im.width(), .bottom = 80}, BLACK);
    return im;
}

// The Windows build records with the same GIF encoder as Linux: each pause
// of the run is a frame that stands, and shows the Linux build's picture of
// that pause.
TEST_F(Wine, RecordsTheRunToAGifWhosePausesAreTheLinuxPicturesOutsideTheCaptions)
{
    const bgi::Image last = final_picture();
    const std::vector<Pause> want = pauses();
    TempDir dir;
    child::Process demo = start({{"BGI_RECORD", "run.gif"}}, dir.path().string());
    ASSERT_THAT(demo.read_until(prompt, 120s), ::testing::HasSubstr(prompt)) << demo.err();
    demo.close_stdin();
    const auto status = demo.wait(20s);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status << "\n" << demo.err();

    const decode::Gif gif = decode::read_gif(dir / "run.gif");
    ASSERT_EQ(std::make_pair(gif.width, gif.height), std::make_pair(600, 400));
    // Each pause's picture stands, in order; a loaded machine, whose wall
    // clock the recording keeps, may hold other frames between them.
    const std::size_t found = decode::pauses_in_order(gif, want.size(), [&](const bgi::Image& im, std::size_t k) {
        return static_cast<bool>(
            testing_pixels::same_picture(without_captions(im), without_captions(want[k].picture)));
    });
    EXPECT_EQ(found, want.size()) << "the picture of pause " << found + 1 << " never stood in the recording";
    EXPECT_TRUE(testing_pixels::same_picture(without_captions(gif.composed(gif.frames.size())),
                                             without_captions(last)));
}

// Under Wine with no display named, the Windows build says so as the Linux
// one does, not by a window error's number.
TEST_F(Wine, WithoutADisplayTheRunSaysThereIsNone)
{
    child::Process demo({"/usr/bin/wine", WINDOWS_DEMO}, {.set_env = {{"WINEPREFIX", WINE_PREFIX},
                                                                      {"WINEDEBUG", "-all"},
                                                                      {"WINEDLLOVERRIDES", "winedbg.exe=d"}},
                                                          .unset_env = {"DISPLAY", "WAYLAND_DISPLAY"}});
    const auto status = demo.wait(120s);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
    EXPECT_THAT(demo.err(), ::testing::HasSubstr("Error: initwindow: cannot open a window: there is no display "
                                                 "(DISPLAY is not set)"));
}

} // namespace
