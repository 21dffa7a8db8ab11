// Keys with Shift, Ctrl and Alt typed through XTEST into a program's
// window on the test's X server, as getch gives them to the program.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "child.h"
#include "modified_keys.h"
#include "xwin.h"

namespace {

using namespace std::chrono_literals;

TEST(WindowKeys, ModifiedKeysTypedIntoTheWindowArriveWithThePcsCodes)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display: run scripts/test.sh";
    xwin::Connection x;
    child::Process keys({HEADLESS_KEYS_TARGET});
    ASSERT_NE(keys.read_until("kbhit 0\n", 30s).find("kbhit 0"), std::string::npos) << keys.err();
    const ::Window w = xwin::find(x.get(), "keys");
    ASSERT_NE(w, 0u);
    for (const auto& [name, bytes] : modified_keys::table())
        xwin::type_key(x.get(), w, name);
    xwin::type_key(x.get(), w, "Escape");
    const auto status = keys.wait(30s);
    ASSERT_TRUE(status.has_value()) << "still waiting for keys after: " << keys.read_all(1s);
    EXPECT_EQ(keys.read_all(), modified_keys::printed());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

} // namespace
