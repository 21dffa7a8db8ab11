// Signals and the console on a recording run: Ctrl+C, a program's own
// handler, the signals that end it at the final prompt (sent, or a pipe
// nobody reads), a run in the background and a terminal stopped with
// Ctrl+S. The recording is finished and the terminal left as it was,
// whatever ends the run. Not under ThreadSanitizer, which runs a signal's
// handler only at the thread's next call into the C library, and a
// busy-waiting program makes none.
#include <graphics.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>

#include "child.h"
#include "decode.h"
#include "pixels.h"
#include "temp_dir.h"

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

const std::string prompt = "Press any key to continue . . . ";

child::Options recording(const std::string& path, bool terminal = false)
{
    child::Options options = child::recording_only(path);
    options.terminal = terminal;
    return options;
}

bool ended_by(const std::optional<int>& status, int sig)
{
    return status && WIFSIGNALED(*status) && WTERMSIG(*status) == sig;
}

TEST(Signals, CtrlCFinishesTheRecordingThenEndsTheProgramAsCtrlCDoes)
{
    TempDir dir;
    child::Process p({WINDOW_TARGET, "interrupted"}, recording(dir / "cut.gif"));
    ASSERT_THAT(p.read_until("ready\n"), HasSubstr("ready\n")) << p.err();
    p.signal(SIGINT);
    const auto status = p.wait(5s);
    EXPECT_TRUE(ended_by(status, SIGINT)) << (status ? *status : -1);
    EXPECT_EQ(p.read_all(), "ready\na line still in the buffer\n");
    const decode::Gif gif = decode::read_gif(dir / "cut.gif");
    bgi::Image want(200, 100);
    want.draw_line(0, 0, 199, 99, WHITE);
    EXPECT_TRUE(testing_pixels::same_picture(gif.composed(gif.frames.size()), want));
    EXPECT_EQ(dir.names(), std::set<std::string>{"cut.gif"});
}

// A child of fork owns no window, thread or recording of the kit's: it ends
// as a plain process would, at once, by returning from main or by a
// signal, and the parent's run and recording go on as if it never was.
TEST(Signals, AChildOfForkEndsAsAPlainProcessLeavingTheRecordingToItsParent)
{
    const std::pair<const char*, int> cases[] = {{"returns", 0}, {"term", SIGTERM}};
    for (const auto& [how, status] : cases) {
        TempDir dir;
        child::Options options = recording(dir / "fk.gif");
        // LeakSanitizer, at the exit of a child of fork, tries to stop the
        // threads the parent had and now and then waits for ever.
        options.set_env["ASAN_OPTIONS"] = "detect_leaks=0";
        child::Process p({SIGNALS_TARGET, "fork", how}, options);
        const auto ended = p.wait(10s);
        ASSERT_TRUE(ended.has_value()) << how << ": still running";
        EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0) << how << ": " << *ended << "\n" << p.err();
        EXPECT_EQ(p.read_all(), "child " + std::to_string(status) + "\n") << how;
        const decode::Gif gif = decode::read_gif(dir / "fk.gif");
        bgi::Image want(200, 100);
        want.draw_line(0, 0, 199, 99, WHITE);
        want.fill({10, 10, 50, 50}, GREEN); // bar(10, 10, 50, 50)
        EXPECT_TRUE(testing_pixels::same_picture(gif.composed(gif.frames.size()), want)) << how;
        EXPECT_EQ(dir.names(), std::set<std::string>{"fk.gif"}) << how;
    }
}

TEST(Signals, AHandlerTheProgramInstallsAfterInitwindowIsTheOneThatRuns)
{
    TempDir dir;
    child::Process p({SIGNALS_TARGET, "own-handler"}, recording(dir / "own.gif"));
    ASSERT_THAT(p.read_until("ready\n"), HasSubstr("ready\n")) << p.err();
    p.signal(SIGINT);
    const auto status = p.wait(5s);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status << p.err();
    EXPECT_EQ(p.read_all(), "ready\nhandled\n");
    const decode::Gif gif = decode::read_gif(dir / "own.gif");
    EXPECT_EQ(gif.composed(gif.frames.size()).at(100, 50), WHITE) << "the line after the handler";
    EXPECT_EQ(dir.names(), std::set<std::string>{"own.gif"});
}

struct EndCase {
    const char* name;
    int sig;
    bool stdout_unread; // the prompt itself raises it
};

class AtThePrompt : public ::testing::TestWithParam<EndCase> {};

TEST_P(AtThePrompt, TheSignalEndsTheRunWithTheTerminalAsItWasAndTheRecordingFinished)
{
    const EndCase& c = GetParam();
    TempDir dir;
    child::Options options = recording(dir / "wait.gif", true);
    options.stdout_unread = c.stdout_unread;
    child::Process p({PAUSE_TARGET, "window"}, options);
    if (!c.stdout_unread) {
        ASSERT_THAT(p.read_until(prompt), HasSubstr(prompt));
        ASSERT_FALSE(p.terminal_mode().c_lflag & ICANON) << "the wait reads raw keys";
        p.signal(c.sig);
    }
    const auto status = p.wait(5s);
    EXPECT_TRUE(ended_by(status, c.sig)) << (status ? *status : -1) << p.read_all(1s);
    EXPECT_TRUE(child::cooked(p.terminal_mode())) << "the terminal was left raw";
    EXPECT_EQ(decode::read_gif(dir / "wait.gif").width, 200);
    EXPECT_EQ(dir.names(), std::set<std::string>{"wait.gif"}) << "no .part left";
}

INSTANTIATE_TEST_SUITE_P(Signals, AtThePrompt,
                         ::testing::Values(EndCase{"quit", SIGQUIT, false},
                                           EndCase{"term", SIGTERM, false},
                                           EndCase{"hangup", SIGHUP, false},
                                           EndCase{"broken_pipe", SIGPIPE, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Signals, InTheBackgroundSigtermEndsTheRunInsteadOfStoppingIt)
{
    TempDir dir;
    child::Options options = recording(dir / "bg.gif", true);
    options.background = true;
    child::Process p({WINDOW_TARGET, "background"}, options);
    ASSERT_THAT(p.read_until("ready"), HasSubstr("ready"));
    p.signal(SIGTERM);
    const auto status = p.wait(5s);
    EXPECT_TRUE(ended_by(status, SIGTERM)) << "stopped by SIGTTOU?";
    EXPECT_EQ(decode::read_gif(dir / "bg.gif").width, 200);
}

TEST(Signals, ATerminalStoppedWithCtrlSDoesNotHoldUpTheEnd)
{
    TempDir dir;
    child::Process p({SIGNALS_TARGET, "chatter"}, recording(dir / "chatter.gif", true));
    ASSERT_THAT(p.read_until("ready"), HasSubstr("ready"));
    p.write_stdin("\x13"); // XOFF: the program's next write blocks, holding stdout
    p.signal(SIGTERM);
    const auto status = p.wait(2s);
    EXPECT_TRUE(ended_by(status, SIGTERM));
    const decode::Gif gif = decode::read_gif(dir / "chatter.gif");
    EXPECT_EQ(gif.composed(gif.frames.size()).at(100, 50), WHITE);
}

} // namespace
