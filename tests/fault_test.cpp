// The real demonstration interrupted at every moment of its run, each on
// an X server of its own: the window closed in each scene (on pipes and on
// a terminal), Ctrl+C in the final wait, the X server killed during the
// search, and no standard input at all. The moments are found by watching
// the window's picture and the console, never by guessing times.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>

#include "child.h"
#include "decode.h"
#include "private_x.h"
#include "scene_support.h"
#include "temp_dir.h"
#include "xwin.h"

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

const std::string prompt = "Press any key to continue . . . ";
constexpr int W = 600;

using Colours = std::vector<int>;
int at(const Colours& c, int x, int y)
{
    return c[static_cast<std::size_t>(y * W + x)];
}
bool any_in(const Colours& c, int left, int top, int right, int bottom, int colour)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (at(c, x, y) == colour)
                return true;
    return false;
}

enum class Moment { introduction, plot, search, closing, waiting };

// What the window shows at each moment (colour numbers of the kit's
// palette), once the moment's drawing is complete: drawing continues in
// bursts, and a present may fall in the middle of one.
bool shows(Moment m, const Colours& c)
{
    const bool both_caption_lines = any_in(c, 20, 20, 500, 39, 15) && any_in(c, 20, 40, 500, 59, 15);
    const bool closing_caption = at(c, 278, 170) == 2 && at(c, 287, 170) == 2 &&
                                 any_in(c, 20, 60, 600, 79, 15) && !any_in(c, 420, 20, 600, 39, 15);
    switch (m) {
    case Moment::introduction: // both lines, no axis yet
        return both_caption_lines && at(c, 0, 200) != 15;
    case Moment::plot: // the graph under both lines of its caption, no marker yet
        return at(c, 0, 200) == 15 && at(c, 282, 329) == 15 && both_caption_lines &&
               !any_in(c, 228, 180, 503, 200, 15);
    case Moment::search: // the red markers of the first or the third iteration
        return at(c, 293, 185) == 4 && (at(c, 333, 185) == 4 || at(c, 308, 185) == 4);
    case Moment::closing: // the final interval and the closing caption
    case Moment::waiting:
        return closing_caption;
    }
    return false;
}

struct DemoRun {
    PrivateX x;
    TempDir dir;
    std::unique_ptr<child::Process> demo;
    std::unique_ptr<xwin::Connection> connection;
    ::Window window = 0;

    // stdout_full: standard output on /dev/full, which takes no text.
    DemoRun(bool terminal, bool record = true, bool stdout_full = false)
    {
        child::Options o{.set_env = {{"DISPLAY", x.display()}},
                         .unset_env = {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"},
                         .terminal = terminal};
        if (record)
            o.set_env["BGI_RECORD"] = dir / "run.gif";
        std::vector<std::string> argv{DEMO_BINARY};
        if (stdout_full)
            argv.insert(argv.begin(), {"/bin/sh", "-c", "exec \"$0\" >/dev/full"});
        demo = std::make_unique<child::Process>(argv, o);
        connection = std::make_unique<xwin::Connection>(x.display());
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (!window && std::chrono::steady_clock::now() < end)
            window = xwin::find(connection->get(), "Windows BGI");
    }

    // Watches the window until it shows the moment; its picture then.
    std::optional<Colours> reach(Moment m)
    {
        if (m == Moment::waiting && demo->read_until(prompt, 300s).find(prompt) == std::string::npos)
            return std::nullopt;
        const auto end = std::chrono::steady_clock::now() + 300s;
        // A present copies the picture a band of rows at a time, so a
        // screenshot may hold calls that came in between in its lower bands
        // only; the next present, a frame later at most, mends it. Only a
        // picture that stands for several frames is the moment's.
        // It fails as soon as the moment cannot come any more: the demo
        // ended, the picture stood still for long, or it is past the moment.
        Colours before;
        auto since = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() < end) {
            Colours c = xwin::screenshot_colours(connection->get(), window);
            const auto now = std::chrono::steady_clock::now();
            if (c != before) {
                before = std::move(c);
                since = now;
            } else if (shows(m, c) && now - since >= 100ms) {
                return c;
            } else if (now - since >= 20s || (m < Moment::closing && shows(Moment::closing, c)) ||
                       demo->wait(0ms).has_value()) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }
};

// Output without the terminal's carriage returns.
std::string lines(std::string s)
{
    std::erase(s, '\r');
    return s;
}

using child::cooked;

struct CloseCase {
    const char* name;
    Moment moment;
    bool terminal;
    std::size_t least_lines; // of the trace, printed by then
};

void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.name;
}

class Closed : public ::testing::TestWithParam<CloseCase> {};

TEST_P(Closed, EndsWithin1sWithStatus0CompleteLinesAndAFinishedRecording)
{
    const CloseCase& c = GetParam();
    DemoRun run(c.terminal);
    ASSERT_NE(run.window, 0u) << run.demo->err();
    const std::optional<Colours> picture = run.reach(c.moment);
    ASSERT_TRUE(picture.has_value()) << "the window never showed the moment";
    xwin::request_close(run.connection->get(), run.window);
    const auto status = run.demo->wait(1s);
    ASSERT_TRUE(status.has_value()) << "still running a second after the close request";
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);

    // Whatever was printed came whole: a prefix of the trace, ending at a
    // line's end (or with the prompt, in the wait).
    const std::string out = lines(run.demo->read_until("\x01", c.terminal ? 1s : 10s));
    const std::string all = expected::trace() + prompt;
    EXPECT_EQ(all.substr(0, out.size()), out);
    EXPECT_TRUE(out.empty() || out.back() == '\n' || out == all) << out;
    EXPECT_GE(std::count(out.begin(), out.end(), '\n'), static_cast<long>(c.least_lines));

    const decode::Gif gif = decode::read_gif(run.dir / "run.gif");
    const bgi::Image last = gif.composed(gif.frames.size());
    EXPECT_EQ(Colours(last.pixels().begin(), last.pixels().end()), *picture)
        << "the recording's last frame is not the picture on screen when the window closed";
    EXPECT_EQ(run.dir.names(), std::set<std::string>{"run.gif"});
    if (c.terminal) {
        EXPECT_TRUE(cooked(run.demo->terminal_mode())) << "the terminal was left raw";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryScene, Closed,
    ::testing::Values(CloseCase{"introduction", Moment::introduction, false, 0},
                      CloseCase{"plot", Moment::plot, false, 0},
                      CloseCase{"search", Moment::search, false, 5},
                      CloseCase{"closing", Moment::closing, false, 35},
                      CloseCase{"waiting", Moment::waiting, false, 35},
                      CloseCase{"introduction_on_a_terminal", Moment::introduction, true, 0},
                      CloseCase{"plot_on_a_terminal", Moment::plot, true, 0},
                      CloseCase{"search_on_a_terminal", Moment::search, true, 5},
                      CloseCase{"closing_on_a_terminal", Moment::closing, true, 35},
                      CloseCase{"waiting_on_a_terminal", Moment::waiting, true, 35}),
    [](const auto& info) { return std::string(info.param.name); });

// The close box's end is a success only if the trace went out: with
// standard output on a full device, one message and status 1, the
// recording finished.
TEST(Closed, WithATraceThatCannotBeWrittenEndsWithAMessageAndStatus1)
{
    DemoRun run(false, true, true);
    ASSERT_NE(run.window, 0u) << run.demo->err();
    ASSERT_TRUE(run.reach(Moment::search).has_value()) << "the window never showed the search";
    xwin::request_close(run.connection->get(), run.window);
    const auto status = run.demo->wait(1s);
    ASSERT_TRUE(status.has_value()) << "still running a second after the close request";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
    EXPECT_EQ(run.demo->err(), "Error: cannot write to standard output: No space left on device\n");
    EXPECT_NO_THROW(decode::read_gif(run.dir / "run.gif")) << "the recording was not finished";
}

TEST(Interrupted, CtrlCInTheFinalWaitEndsTheProgramAndPutsTheTerminalBack)
{
    DemoRun run(true, false);
    ASSERT_NE(run.window, 0u);
    ASSERT_TRUE(run.reach(Moment::waiting).has_value());
    run.demo->write_stdin("\x03");
    const auto status = run.demo->wait(5s);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGINT) << *status;
    EXPECT_TRUE(cooked(run.demo->terminal_mode()));
}

TEST(Interrupted, AKilledXServerEndsTheProgramWithAMessageAndStatus1)
{
    DemoRun run(false);
    ASSERT_NE(run.window, 0u);
    ASSERT_TRUE(run.reach(Moment::search).has_value());
    run.connection.reset(); // the test's own connection would go down with the server
    run.x.process().signal(SIGKILL);
    const auto status = run.demo->wait(5s);
    ASSERT_TRUE(status.has_value()) << "hung after the X server went away";
    EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_THAT(run.demo->err(), HasSubstr("the connection to the display " "DISPLAY=" +
                                           run.x.display() + " was lost"));
    EXPECT_NO_THROW(decode::read_gif(run.dir / "run.gif")) << "the recording was not finished";
}

TEST(Interrupted, WithNoStandardInputAtAllTheWaitEndsAtOnce)
{
    TempDir dir;
    child::Options options = child::recording_only(dir / "run.png");
    options.stdin_closed = true;
    child::Process demo({DEMO_BINARY}, options);
    const auto status = demo.wait(300s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(demo.read_all(), expected::trace() + prompt);
}

} // namespace
