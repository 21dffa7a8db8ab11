// The Windows build with names and text outside ASCII, under Wine: files
// written under the very names asked for ("zażółć/ż.png", by BGI_RECORD and
// by writeimagefile), messages that give a name whole in Windows's own
// form, the console's UTF-8 for the run and its code page back after every
// way of ending, and the face that "MS Sans Serif" is in the test prefix.
#include <graphics.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "child.h"
#include "decode.h"
#include "temp_dir.h"
#include "wine_fixture.h"
#include "xwin.h"

namespace {

using namespace wine;
namespace fs = std::filesystem;

const std::string folder = "zażółć";
const std::string file = "ż.png";

class WineNames : public Wine {
protected:
    // The program's Windows build under Wine on the test's X server. Wine
    // turns Unix names and the environment into Windows's through the
    // locale's character set: a UTF-8 one, as a desktop's.
    child::Process run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {},
                       const std::string& cwd = {})
    {
        child::Options o{.set_env = {{"DISPLAY", x_.display()},
                                     {"WINEPREFIX", WINE_PREFIX},
                                     {"WINEDEBUG", "-all"},
                                     {"WINEDLLOVERRIDES", "winedbg.exe=d"},
                                     {"LC_ALL", "C.UTF-8"}},
                         .stdin_pipe = false,
                         .cwd = cwd};
        for (const auto& [name, value] : env)
            o.set_env[name] = value;
        std::vector<std::string> argv{"/usr/bin/wine", WINDOWS_NAMES_TARGET};
        argv.insert(argv.end(), args.begin(), args.end());
        return child::Process(argv, o);
    }
};

// A Unix path as a Windows program under Wine sees it: on drive Z:, with
// backslashes.
std::string windows_path(const fs::path& unix_path)
{
    std::string out = "Z:" + fs::canonical(unix_path).string();
    for (char& c : out)
        if (c == '/')
            c = '\\';
    return out;
}

std::set<std::string> names_in(const fs::path& dir)
{
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.insert(e.path().filename().string());
    return out;
}

bool exited_with(const std::optional<int>& status, int code)
{
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == code;
}

// What the program draws: bar(10, 5, 29, 19) in light red, which fills
// columns 10 to 28 of rows 5 to 18, and a yellow pixel at the origin, on
// black.
bgi::Image drawn()
{
    bgi::Image im(40, 30);
    im.fill({10, 5, 29, 19}, LIGHTRED);
    im.put_pixel(0, 0, YELLOW);
    return im;
}

::testing::AssertionResult shows_what_was_drawn(const decode::Still& still)
{
    const bgi::Image want = drawn();
    if (still.image.width() != want.width() || still.image.height() != want.height())
        return ::testing::AssertionFailure()
               << still.image.width() << " x " << still.image.height() << ", not " << want.width() << " x "
               << want.height();
    const bgi::Colours classic = bgi::Colours::classic();
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x) {
            const bgi::Rgb got = still.palette.at(still.image.at(x, y)), is = classic.rgb[want.at(x, y)];
            if (got.r != is.r || got.g != is.g || got.b != is.b)
                return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << ")";
        }
    return ::testing::AssertionSuccess();
}

// Into a folder "zażółć" that is there, a file "ż.png": by BGI_RECORD (a
// PNG of the final picture) and by writeimagefile (a BMP, whatever the
// name's ending), which readimagefile then draws back into the cleared
// picture. Nothing else appears in the folder or beside it.
TEST_F(WineNames, BgiRecordAndWriteimagefileWriteTheVeryNameAskedFor)
{
    struct Case {
        const char* how;
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        decode::Still (*read)(const std::string&);
    };
    const Case cases[] = {
        {"BGI_RECORD", {"draw"}, {{"BGI_RECORD", folder + "/" + file}}, decode::read_png},
        {"writeimagefile", {"write"}, {{"BGI_RECORD", "final.png"}}, decode::read_bmp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TempDir dir;
        fs::create_directory(dir.path() / folder);
        child::Process p = run(c.args, c.env, dir.path().string());
        const std::string out = p.read_all(120s);
        const auto status = p.wait(120s);
        ASSERT_TRUE(exited_with(status, 0)) << out << p.err();
        const bool read_back = c.args[0] == "write";
        const std::set<std::string> beside =
            read_back ? std::set<std::string>{folder, "final.png"} : std::set<std::string>{folder};
        EXPECT_EQ(names_in(dir.path()), beside);
        ASSERT_EQ(names_in(dir.path() / folder), std::set<std::string>{file}) << p.err();
        EXPECT_TRUE(shows_what_was_drawn(c.read((dir.path() / folder / file).string())));
        if (read_back) {
            EXPECT_THAT(out, ::testing::HasSubstr("writeimagefile: 0"));
            EXPECT_THAT(out, ::testing::HasSubstr("readimagefile: 0"));
            EXPECT_TRUE(shows_what_was_drawn(decode::read_png((dir.path() / "final.png").string())))
                << "readimagefile drew something else";
        }
    }
}

// A refused recording names the file as Windows writes it, whole: drive,
// backslashes, the Polish letters.
TEST_F(WineNames, ARefusedRecordingNamesTheFileWholeWithWindowsSeparators)
{
    TempDir dir;
    fs::create_directories(dir.path() / folder / file); // a folder where the file would go
    child::Process p = run({"draw"}, {{"BGI_RECORD", folder + "/" + file}}, dir.path().string());
    const auto status = p.wait(120s);
    ASSERT_TRUE(exited_with(status, 1)) << p.err();
    EXPECT_THAT(p.err(), ::testing::HasSubstr("cannot record to " + windows_path(dir.path() / folder / file) +
                                              ": it is a folder"));
}

// Ctrl+S in a program run in the folder "zażółć" says where the picture
// went: the very file it wrote, in Windows's form, whole.
TEST_F(WineNames, CtrlSSaysWhereThePictureWentWhole)
{
    TempDir dir;
    const fs::path here = dir.path() / folder;
    fs::create_directory(here);
    child::Process p = run({"keys"}, {}, here.string());
    ASSERT_THAT(p.read_until("ready", 120s), ::testing::HasSubstr("ready")) << p.err();
    const ::Window w = window({"names"});
    ASSERT_NE(w, 0u);
    xwin::type_key(display_.get(), w, "Control_L+s");
    const std::string said = p.read_err_until(".png\r\n", 30s);
    xwin::type_key(display_.get(), w, "Escape");
    ASSERT_TRUE(exited_with(p.wait(30s), 0)) << p.err();
    const std::set<std::string> saved = names_in(here);
    ASSERT_EQ(saved.size(), 1u) << said;
    const std::string name = *saved.begin();
    EXPECT_THAT(name, ::testing::StartsWith("bgi-"));
    EXPECT_THAT(said, ::testing::HasSubstr("Saved the picture as " + windows_path(here / name) + "\r\n"));
}

// From initwindow on, the console reads the program's bytes as UTF-8: what
// printf and cputs wrote is what the console shows, after closegraph too.
// Its code page (852 here) is back after every way of ending. The console
// is one of the program's own making, so the one that started the child
// reads it back, and its code page after.
TEST_F(WineNames, TheConsoleShowsUtf8AsWrittenAndHasItsCodePageBackAfterEveryEnd)
{
    struct Case {
        const char* end;
        std::vector<std::string> lines;
        int status; // -1: not looked at (Ctrl+C's is 0xC000013A on Windows, 0 under Wine)
    };
    const std::vector<std::string> written{"Zażółć gęślą jaźń", "cputs: źdźbło"};
    std::vector<std::string> and_after = written;
    and_after.push_back("Po closegraph: żółw");
    const Case cases[] = {
        {"return", written, 0}, {"closegraph", and_after, 0}, {"closebox", written, 0},
        {"ctrlc", written, -1}, {"thread", written, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        child::Process p = run({"console", c.end});
        std::string out = p.read_all(120s);
        ASSERT_TRUE(exited_with(p.wait(30s), 0)) << out << p.err();
        std::erase(out, '\r');
        const auto from = out.find("console:\n"), to = out.find("end\n");
        ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to) << out;
        const std::string shown = out.substr(from + 9, to - from - 9);
        for (const std::string& line : c.lines)
            EXPECT_THAT(shown, ::testing::HasSubstr(line + "\n"));
        EXPECT_THAT(out, ::testing::HasSubstr("code page after: 852\n"));
        if (c.status >= 0) {
            EXPECT_THAT(out, ::testing::HasSubstr("status: " + std::to_string(c.status) + "\n"));
        } else {
            EXPECT_THAT(out, ::testing::Not(::testing::HasSubstr("still running")));
        }
    }
}

// The face GDI gives the captions' "MS Sans Serif" in the test prefix is
// Liberation Sans, which scripts/wine-env.sh puts in the prefix's Fonts folder:
// byte for byte that file, whatever faces the host has.
TEST_F(WineNames, MsSansSerifIsLiberationSansInTheTestPrefix)
{
    const fs::path liberation = fs::path(WINE_PREFIX) / "drive_c/windows/Fonts/LiberationSans-Regular.ttf";
    ASSERT_TRUE(fs::exists(liberation)) << liberation << ": a prefix made without scripts/wine-env.sh";
    TempDir dir;
    child::Process p = run({"face"}, {}, dir.path().string());
    ASSERT_TRUE(exited_with(p.wait(120s), 0)) << p.err();
    const auto bytes = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string face = bytes(dir.path() / "face.bin");
    EXPECT_GT(face.size(), 0u);
    EXPECT_TRUE(face == bytes(liberation)) << "a face of " << face.size() << " bytes, not Liberation Sans's "
                                       << fs::file_size(liberation);
}

} // namespace
