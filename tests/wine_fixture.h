// What the Wine tests share: a fixture that runs Windows programs under
// Wine on an X server of the test's own, with a prefix whose wineserver is
// ended before and after each test, and the helpers to read their output.
#pragma once

#include <graphics.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "child.h"
#include "decode.h"
#include "private_x.h"
#include "xwin.h"

namespace wine {

using namespace std::chrono_literals;

// Wine's cmd says it so.
inline const std::string prompt = "Press any key to continue... ";

inline std::string crlf(const std::string& s)
{
    return std::regex_replace(s, std::regex("\n"), "\r\n");
}

// Standard output up to cmd's prompt, which must come after all the
// program wrote, on a pipe too; what cmd writes after the key is left out.
inline std::string before_prompt(const std::string& out)
{
    const auto at = out.find(prompt);
    return at == std::string::npos ? out + "(no prompt)" : out.substr(0, at);
}

class Wine : public ::testing::Test {
protected:
    // A wineserver of the prefix's that outlives a test keeps its desktop on
    // that test's X server, and the next test's windows then lose clicks:
    // each test starts with none running.
    explicit Wine(const std::string& screen = "800x600x24") : x_(screen) { end_wineserver(); }
    ~Wine() override { end_wineserver(); }

    static void end_wineserver()
    {
        for (const char* how : {"-k", "-w"}) {
            child::Process server({"wineserver", how}, {.set_env = {{"WINEPREFIX", WINE_PREFIX}}});
            server.wait(30s);
        }
    }

    child::Process start(const std::map<std::string, std::string>& env = {}, const std::string& cwd = {})
    {
        child::Options o{.set_env = {{"DISPLAY", x_.display()},
                                     {"WINEPREFIX", WINE_PREFIX},
                                     {"WINEDEBUG", "-all"},
                                     {"WINEDLLOVERRIDES", "winedbg.exe=d"}},
                         .cwd = cwd};
        o.set_env.insert(env.begin(), env.end());
        return child::Process({"/usr/bin/wine", WINDOWS_DEMO}, o);
    }

    // The demo's window once it is mapped with one of the titles (Wine
    // starts in a second or two), or 0 after a minute.
    ::Window window(const std::vector<std::string>& titles = {"Windows BGI"})
    {
        const auto end = std::chrono::steady_clock::now() + 60s;
        for (;;) {
            for (const std::string& title : titles)
                if (const ::Window w = xwin::find(display_.get(), title))
                    return w;
            if (std::chrono::steady_clock::now() > end)
                return 0;
            XSync(display_.get(), False);
        }
    }

    PrivateX x_;
    xwin::Connection display_{x_.display()};
};

class WineInClass : public Wine {
protected:
    WineInClass() : Wine("1600x1200x24") {}
};

// Runs a Windows program under Wine recorded headless (no display named,
// standard input at its end), in the folder `cwd`; its picture.
inline bgi::Image recorded_under_wine(const std::string& program, const std::filesystem::path& cwd)
{
    child::Process run({"/usr/bin/wine", program}, {.set_env = {{"WINEPREFIX", WINE_PREFIX},
                                                                {"WINEDEBUG", "-all"},
                                                                {"WINEDLLOVERRIDES", "winedbg.exe=d"},
                                                                {"BGI_RECORD", "run.png"}},
                                                    .unset_env = {"DISPLAY", "WAYLAND_DISPLAY"},
                                                    .stdin_pipe = false,
                                                    .cwd = cwd.string()});
    const auto status = run.wait(120s);
    EXPECT_TRUE(status.has_value() && WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << program << ": " << (status ? *status : -1) << "\n" << run.err();
    return decode::read_png((cwd / "run.png").string()).image;
}

} // namespace wine
