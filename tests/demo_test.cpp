// The real demonstration binary in a real window on the virtual X server:
// its console output, the final picture during the wait, keys typed into
// the window, and the one byte of input that ends it.
#include <graphics.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "child.h"
#include "decode.h"
#include "pixels.h"
#include "temp_dir.h"
#include "draw/palette.h"
#include "plot.h"
#include "scene_support.h"
#include "script.h"
#include "search.h"
#include "api/session.h"
#include "xwin.h"

namespace {

using namespace std::chrono_literals;

const std::string prompt = "Press any key to continue . . . ";

// Retakes the screenshot until it shows the picture or the deadline passes:
// the kit presents within a frame of the last drawing call.
::testing::AssertionResult window_shows(Display* d, ::Window w, const bgi::Image& im)
{
    const auto end = std::chrono::steady_clock::now() + 5s;
    for (;;) {
        auto result = testing_pixels::same_on_screen(xwin::screenshot(d, w), im);
        if (result || std::chrono::steady_clock::now() >= end)
            return result;
    }
}

TEST(Demo, ShowsTheFinalPictureWaitsForOneByteOfInputAndEndsWith0)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display: run scripts/test.sh";
    const bgi::Image want = final_picture();
    child::Process demo({DEMO_BINARY}, {.unset_env = {"SDL_VIDEODRIVER"}});
    ASSERT_THAT(demo.read_until(prompt, 300s), ::testing::EndsWith(prompt)) << demo.err();
    EXPECT_EQ(demo.out(), expected::trace() + prompt);

    xwin::Connection x;
    const ::Window w = xwin::find(x.get(), "Windows BGI");
    ASSERT_NE(w, 0u);
    EXPECT_TRUE(window_shows(x.get(), w, want));
    // Its own icon, as installed for the menu, in the window's _NET_WM_ICON.
    const xwin::WmIcon icon = xwin::wm_icon(x.get(), w);
    const decode::Still installed = decode::read_png(DEMO_ICON);
    ASSERT_EQ(std::make_pair(icon.width, icon.height), std::make_pair(64, 64));
    int differ = 0;
    for (int y = 0; y < 64; ++y)
        for (int x0 = 0; x0 < 64; ++x0) {
            const bgi::Rgb c = installed.palette[installed.image.at(x0, y)];
            differ += icon.argb[static_cast<std::size_t>(y * 64 + x0)] !=
                      (0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b);
        }
    EXPECT_EQ(differ, 0) << "pixels of the window's icon unlike the installed one";

    // A key in the window goes to the kit's queue, which nothing reads.
    xwin::type_key(x.get(), w, "space");
    xwin::type_key(x.get(), w, "Return");
    EXPECT_FALSE(demo.wait(300ms).has_value()) << "a key typed into the window ended the wait";

    demo.write_stdin("k");
    const auto status = demo.wait(10s);
    ASSERT_TRUE(status.has_value()) << "one byte on standard input did not end the wait";
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(demo.read_all(), expected::trace() + prompt);
    EXPECT_EQ(demo.err(), "");
}

TEST(Demo, EndOfInputEndsTheWaitAtOnce)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display: run scripts/test.sh";
    child::Process demo({DEMO_BINARY}, {.unset_env = {"SDL_VIDEODRIVER"}, .stdin_pipe = false});
    const auto status = demo.wait(300s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(demo.read_all(), expected::trace() + prompt);
}

// Standard input a parent left non-blocking, with no key in it yet, is
// not at its end: the final wait waits for the key.
TEST(Demo, TheFinalWaitWaitsForAKeyOnNonBlockingInput)
{
    TempDir dir;
    child::Process demo({NONBLOCKING_EXEC, DEMO_BINARY},
                        {.set_env = {{"BGI_RECORD", dir / "run.png"}}, .unset_env = {"DISPLAY", "WAYLAND_DISPLAY"}});
    ASSERT_THAT(demo.read_until(prompt, 300s), ::testing::EndsWith(prompt)) << demo.err();
    ASSERT_FALSE(demo.wait(300ms).has_value()) << "the wait ended with no key";
    demo.write_stdin("k");
    const auto status = demo.wait(10s);
    ASSERT_TRUE(status.has_value()) << "one byte on standard input did not end the wait";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

// Ctrl+Z at the final prompt, then fg: the shell has put its line mode on
// the terminal meanwhile; the wait puts its own back, so one key, with no
// Enter, still ends it.
TEST(Demo, AfterCtrlZAndFgTheFinalWaitStillTakesOneKey)
{
    TempDir dir;
    child::Process demo({DEMO_BINARY}, {.set_env = {{"BGI_RECORD", dir / "run.png"}},
                                        .unset_env = {"DISPLAY", "WAYLAND_DISPLAY"},
                                        .terminal = true});
    ASSERT_THAT(demo.read_until(prompt, 300s), ::testing::EndsWith(prompt)) << demo.err();
    struct termios line_mode = demo.terminal_mode();
    ASSERT_FALSE(line_mode.c_lflag & ICANON) << "the wait reads keys without Enter";
    line_mode.c_lflag |= ICANON | ECHO;
    demo.signal(SIGTSTP);
    demo.set_terminal_mode(line_mode);
    demo.signal(SIGCONT);
    demo.write_stdin("k");
    const auto status = demo.wait(10s);
    ASSERT_TRUE(status.has_value()) << "the key waits for Enter after fg";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    EXPECT_TRUE(child::cooked(demo.terminal_mode())) << "the terminal was left raw";
}

TEST(Demo, WithoutADisplayRecordsTheWholeRunToAGif)
{
    const bgi::Image want = final_picture();
    TempDir dir;
    child::Options options = child::recording_only(dir / "demo.gif");
    options.stdin_pipe = false;
    child::Process demo({DEMO_BINARY}, options);
    const auto status = demo.wait(300s);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0) << demo.err();
    EXPECT_EQ(demo.read_all(), expected::trace() + prompt);
    EXPECT_EQ(demo.err(), "");

    const decode::Gif gif = decode::read_gif(dir / "demo.gif");
    ASSERT_FALSE(gif.frames.empty());
    EXPECT_TRUE(testing_pixels::same_picture(gif.composed(gif.frames.size()), want));
    // The pauses' pictures stand for a while, in order: the drawing between
    // two pauses takes microseconds, the pauses a good part of a second. A
    // loaded machine, whose wall clock the recording keeps, may hold other
    // frames between them.
    const std::vector<Pause> paused = pauses();
    const std::size_t found = decode::pauses_in_order(gif, paused.size(), [&](const bgi::Image& im, std::size_t k) {
        return static_cast<bool>(testing_pixels::same_picture(im, paused[k].picture));
    });
    EXPECT_EQ(found, paused.size()) << "the picture of pause " << found + 1 << " never stood in the recording";
}

// Standard output on a full device: the trace cannot be written, which
// the run says on standard error, once, and it ends with status 1, as
// `echo > /dev/full` does; the recording is finished all the same.
TEST(Demo, ATraceThatCannotBeWrittenEndsTheRunWithAMessageAndStatus1)
{
    TempDir dir;
    child::Options options = child::recording_only(dir / "run.png");
    options.stdin_pipe = false;
    child::Process demo({"/bin/sh", "-c", "exec \"$0\" >/dev/full", DEMO_BINARY}, options);
    const auto status = demo.wait(300s);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
    EXPECT_EQ(demo.err(), "Error: cannot write to standard output: No space left on device\n");
    EXPECT_TRUE(testing_pixels::same_picture(decode::read_png(dir / "run.png").image, final_picture()));
}

// For slides: a numbered name gives the picture of every pause, numbered,
// and the final picture after them, each as the step mode shows it, at the
// zoom asked in exact blocks.
TEST(Demo, ANumberedRecordingGivesAPicturePerPauseAndTheFinalOne)
{
    const bgi::Image last = final_picture();
    std::vector<bgi::Image> want;
    for (const Pause& p : pauses())
        want.push_back(p.picture);
    want.push_back(last);
    for (const int zoom : {1, 3}) {
        SCOPED_TRACE(::testing::Message() << "zoom " << zoom);
        TempDir dir;
        child::Options options = child::recording_only(dir / "steps/%02d.png");
        options.set_env["BGI_RECORD_ZOOM"] = std::to_string(zoom);
        options.stdin_pipe = false;
        std::filesystem::create_directory(dir / "steps");
        child::Process demo({DEMO_BINARY}, options);
        const auto status = demo.wait(300s);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(WEXITSTATUS(*status), 0) << demo.err();
        EXPECT_EQ(demo.err(), "");
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir / "steps"))
            ++files;
        EXPECT_EQ(files, want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            const std::string name = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1) + ".png";
            const decode::Still still = decode::read_png(dir / ("steps/" + name));
            EXPECT_TRUE(testing_pixels::same_picture(still.image, bgi::enlarged(want[i], zoom))) << name;
        }
    }
}

} // namespace
