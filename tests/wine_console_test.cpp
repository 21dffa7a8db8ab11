// The Windows build started as a double click starts it, in a console
// window of its own (`wine start`, which opens one through conhost): its
// window opens beside that console, not over it, so the prompt stays seen,
// and keys typed into it still reach the program.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "child.h"
#include "wine_fixture.h"
#include "xwin.h"

namespace {

using namespace wine;

// Room for the console's window and the demonstration's side by side.
class WineConsole : public Wine {
protected:
    WineConsole() : Wine("1280x1024x24") {}

    // conhost's window on view, or 0.
    ::Window console_window()
    {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        ::Window found = 0;
        if (XQueryTree(display_.get(), DefaultRootWindow(display_.get()), &root, &parent, &children, &n)) {
            for (unsigned i = 0; i < n && !found; ++i) {
                const xwin::Geometry g = xwin::geometry(display_.get(), children[i]);
                if (g.viewable && g.width > 1 && xwin::wm_class(display_.get(), children[i]) == "conhost.exe")
                    found = children[i];
            }
            XFree(children);
        }
        return found;
    }
};

bool inside_the_screen(const xwin::Geometry& g)
{
    return g.x >= 0 && g.y >= 0 && g.x + g.width <= 1280 && g.y + g.height <= 1024;
}

bool overlap(const xwin::Geometry& a, const xwin::Geometry& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(WineConsole, StartedInAConsoleWindowOfItsOwnTheWindowOpensBesideItBothOnTheScreen)
{
    child::Process demo({"/usr/bin/wine", "start", "/wait", "/unix", WINDOWS_DEMO},
                        {.set_env = {{"DISPLAY", x_.display()},
                                     {"WINEPREFIX", WINE_PREFIX},
                                     {"WINEDEBUG", "-all"},
                                     {"WINEDLLOVERRIDES", "winedbg.exe=d"}}});
    // The demonstration asks for (0, 0), where conhost puts its console.
    const ::Window w = window();
    ASSERT_NE(w, 0u) << demo.err();
    ::Window console = 0;
    ASSERT_TRUE(xwin::wait_until(display_.get(), w, [&] { return (console = console_window()) != 0; }, 60s))
        << "no console window";
    const xwin::Geometry g = xwin::geometry(display_.get(), w), c = xwin::geometry(display_.get(), console);
    EXPECT_FALSE(overlap(g, c)) << "the window at (" << g.x << ", " << g.y << ") " << g.width << " x " << g.height
                                << " covers the console at (" << c.x << ", " << c.y << ") " << c.width << " x "
                                << c.height;
    EXPECT_TRUE(inside_the_screen(g)) << g.x << ", " << g.y;
    EXPECT_TRUE(inside_the_screen(c)) << c.x << ", " << c.y;
    // Its close box ends it, and start with it.
    xwin::request_close(display_.get(), w);
    const auto status = demo.wait(30s);
    ASSERT_TRUE(status.has_value()) << "still running after the close box";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

// Keys typed into the window beside the console still go to the kit's
// queue: Escape there ends the program, which reads keys until it comes.
TEST_F(WineConsole, KeysTypedIntoTheWindowBesideTheConsoleReachTheProgram)
{
    child::Process keys({"/usr/bin/wine", "start", "/wait", "/unix", WINDOWS_KEYS_TARGET},
                        {.set_env = {{"DISPLAY", x_.display()},
                                     {"WINEPREFIX", WINE_PREFIX},
                                     {"WINEDEBUG", "-all"},
                                     {"WINEDLLOVERRIDES", "winedbg.exe=d"}}});
    const ::Window w = window({"keys"});
    ASSERT_NE(w, 0u) << keys.err();
    ::Window console = 0;
    ASSERT_TRUE(xwin::wait_until(display_.get(), w, [&] { return (console = console_window()) != 0; }, 60s));
    EXPECT_FALSE(overlap(xwin::geometry(display_.get(), w), xwin::geometry(display_.get(), console)));
    for (const char* key : {"a", "Alt_L+1", "Escape"})
        xwin::type_key(display_.get(), w, key);
    const auto status = keys.wait(30s);
    ASSERT_TRUE(status.has_value()) << "Escape typed into the window did not reach the program";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

} // namespace
