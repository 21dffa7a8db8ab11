// Keys typed through XTEST into a Windows program's window under Wine, as
// getch gives them: alone, and with Shift, Ctrl and Alt, the ones Windows
// sends as system keys (F10, and keys with Alt) among them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "child.h"
#include "modified_keys.h"
#include "wine_fixture.h"
#include "xwin.h"

namespace {

using namespace wine;

child::Process keys_target(const std::string& display)
{
    return child::Process({"/usr/bin/wine", WINDOWS_KEYS_TARGET}, {.set_env = {{"DISPLAY", display},
                                                                               {"WINEPREFIX", WINE_PREFIX},
                                                                               {"WINEDEBUG", "-all"},
                                                                               {"WINEDLLOVERRIDES", "winedbg.exe=d"}}});
}

// Keys typed into the window through XTEST reach getch with their classic
// codes, the ones Windows sends as system keys (F10, Alt) among them.
TEST_F(Wine, KeysTypedIntoTheWindowArriveWithTheirClassicCodes)
{
    child::Process keys = keys_target(x_.display());
    ASSERT_THAT(keys.read_until("kbhit 0\r\n", 120s), ::testing::HasSubstr("kbhit 0")) << keys.err();
    const ::Window w = window({"keys"});
    ASSERT_NE(w, 0u);
    const std::pair<const char*, std::vector<int>> typed[] = {
        {"a", {'a'}},           {"F1", {0, 59}},      {"F10", {0, 68}},     {"F12", {0, 134}},
        {"Alt_L+x", {0, 45}},   {"b", {'b'}},         {"Control_L+a", {1}}, {"Control_L+z", {26}},
        {"c", {'c'}},           {"Escape", {27}}};
    std::string want = "kbhit 0\n";
    for (const auto& [name, bytes] : typed) {
        xwin::type_key(display_.get(), w, name);
        for (int b : bytes)
            want += "key " + std::to_string(b) + "\n";
    }
    want += "kbhit 0\n";
    const auto status = keys.wait(30s);
    ASSERT_TRUE(status.has_value()) << "still waiting for keys after: " << keys.read_all(1s);
    EXPECT_EQ(keys.read_all(), crlf(want));
}

// Shift, Ctrl and Alt with the function keys, the cursor keys and the
// digits, and Shift+Tab, give the PC's extended codes as on Linux; Alt+1
// gives its code alone, not its "1" too, and Alt+F10 is not the system's
// menu key.
TEST_F(Wine, ModifiedKeysTypedIntoTheWindowArriveWithThePcsCodes)
{
    child::Process keys = keys_target(x_.display());
    ASSERT_THAT(keys.read_until("kbhit 0\r\n", 120s), ::testing::HasSubstr("kbhit 0")) << keys.err();
    const ::Window w = window({"keys"});
    ASSERT_NE(w, 0u);
    EXPECT_TRUE(modified_keys::type_table(display_.get(), w, keys, "\r\n")) << keys.out();
    const auto status = keys.wait(30s);
    ASSERT_TRUE(status.has_value()) << "still waiting for keys after: " << keys.read_all(1s);
    EXPECT_EQ(keys.read_all(),
              crlf("kbhit 0\n" + modified_keys::printed(modified_keys::table()) + "key 27\nkbhit 0\n"));
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

} // namespace
