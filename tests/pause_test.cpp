// The console wait on a pseudo-terminal: one key, no Enter, no echo, and
// the terminal's mode put back however the wait ends; off a terminal, one
// byte or the end of input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>

#include "child.h"
#include "xwin.h"

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

// Each test starts PAUSE_TARGET as a child process and reads up to this prompt before it acts, so
// the key, signal or window close arrives once the wait has begun. It then bounds the child's exit
// with a timeout, so a wait that never ends fails the test instead of hanging it. The terminal
// tests finish by reading the mode back after the child has gone.
const std::string prompt = "Press any key to continue . . . ";

using child::cooked;

TEST(Pause, OnATerminalOneKeyEndsItWithoutEchoOrEnter)
{
    child::Process p({PAUSE_TARGET}, {.terminal = true});
    ASSERT_THAT(p.read_until(prompt), HasSubstr(prompt));
    EXPECT_FALSE(p.terminal_mode().c_lflag & (ICANON | ECHO)) << "the wait reads raw keys";
    p.write_stdin("q");
    // The terminal turns the newline into "\r\n". An echoed "q" would stand between the prompt and
    // that newline and break the match.
    EXPECT_THAT(p.read_until("done"), HasSubstr(prompt + "\r\ndone"));
    const auto status = p.wait(5s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(cooked(p.terminal_mode()));
}

TEST(Pause, CtrlCEndsTheProgramAndPutsTheTerminalBack)
{
    child::Process p({PAUSE_TARGET}, {.terminal = true});
    ASSERT_THAT(p.read_until(prompt), HasSubstr(prompt));
    p.write_stdin("\x03");
    const auto status = p.wait(5s);
    ASSERT_TRUE(status.has_value());
    // Death by SIGINT is required, not an exit with some status, so that a parent can tell the
    // program was interrupted.
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGINT) << *status;
    EXPECT_TRUE(cooked(p.terminal_mode()));
}

TEST(Pause, ClosingTheWindowDuringTheWaitPutsTheTerminalBack)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display: run scripts/test.sh";
    child::Process p({PAUSE_TARGET, "window"}, {.terminal = true});
    ASSERT_THAT(p.read_until(prompt), HasSubstr(prompt));
    xwin::Connection x;
    const ::Window w = xwin::find(x.get(), "pause-window");
    ASSERT_NE(w, 0u);
    xwin::type_key(x.get(), w, "a"); // the window's keys end nothing
    xwin::request_close(x.get(), w);
    const auto status = p.wait(1s);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(cooked(p.terminal_mode()));
    // Status 0 is also what a normal return from main gives; the absent "done" shows that pauza()
    // never returned.
    EXPECT_THAT(p.out(), ::testing::Not(HasSubstr("done")));
}

TEST(Pause, OffATerminalOneByteOrTheEndOfInputEndsIt)
{
    {
        child::Process p({PAUSE_TARGET});
        ASSERT_THAT(p.read_until(prompt), HasSubstr(prompt));
        p.write_stdin("xyz");
        ASSERT_TRUE(p.wait(5s).has_value());
        // Off a terminal no newline follows the prompt, unlike the "\r\ndone" of the terminal
        // test.
        EXPECT_EQ(p.read_all(), prompt + "done\n");
    }
    {
        child::Process p({PAUSE_TARGET}, {.stdin_pipe = false});
        const auto status = p.wait(5s);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(WEXITSTATUS(*status), 0);
        EXPECT_EQ(p.read_all(), prompt + "done\n");
    }
}

} // namespace
