// Keys with Shift, Ctrl and Alt typed through XTEST into a program's
// window on the test's X server, as getch gives them to the program.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "child.h"
#include "modified_keys.h"
#include "private_x.h"
#include "xwin.h"

namespace {

using namespace std::chrono_literals;

// On an X server of the test's own: a window another test opens on a
// shared one could take the focus between a modifier and its key.
TEST(WindowKeys, ModifiedKeysTypedIntoTheWindowArriveWithThePcsCodes)
{
    PrivateX server;
    xwin::Connection x(server.display());
    child::Process keys({HEADLESS_KEYS_TARGET}, {.set_env = {{"DISPLAY", server.display()}}});
    ASSERT_NE(keys.read_until("kbhit 0\n", 30s).find("kbhit 0"), std::string::npos) << keys.err();
    const ::Window w = xwin::find(x.get(), "keys");
    ASSERT_NE(w, 0u);
    EXPECT_TRUE(modified_keys::type_table(x.get(), w, keys)) << keys.out();
    const auto status = keys.wait(30s);
    ASSERT_TRUE(status.has_value()) << "still waiting for keys after: " << keys.read_all(1s);
    EXPECT_EQ(keys.read_all(), "kbhit 0\n" + modified_keys::printed(modified_keys::table()) + "key 27\nkbhit 0\n");
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

} // namespace
