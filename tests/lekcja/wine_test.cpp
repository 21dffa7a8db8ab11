// The Windows build of lekcja under Wine against this build's: the same
// bytes for every problem made of + - * / ^ (and sqrt, which IEEE 754
// rounds exactly too), and numbers within 1e-12 for those with sin or log,
// whose last bits are the C library's own. The same LF line ends, in a
// file as on a pipe, and the same refusals. Its window, recorded without a
// display, has the Linux pictures outside the text (which each platform's
// font renders its own way), and its C writes the Linux CSV's bytes.
#include <graphics.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "liczby/presets.h"
#include "okno/control.h"
#include "okno/view.h"
#include "picture.h"
#include "run_program.h"
#include "temp_dir.h"
#include "text_boxes.h"

namespace {

using namespace std::chrono_literals;

class LekcjaUnderWine : public ::testing::Test {
protected:
    // No wineserver of the prefix's outlives a test, as the other Wine tests expect.
    LekcjaUnderWine() { end_wineserver(); }
    ~LekcjaUnderWine() override { end_wineserver(); }

    static void end_wineserver()
    {
        for (const char* how : {"-k", "-w"}) {
            child::Process server({"wineserver", how}, {.set_env = {{"WINEPREFIX", WINE_PREFIX}}});
            server.wait(30s);
        }
    }

    static Outcome windows(const std::vector<std::string>& args, const std::string& cwd = {})
    {
        const auto run = [&] {
            return run_program("/usr/bin/wine", with(WINDOWS_LEKCJA, args),
                               {.set_env = {{"WINEPREFIX", WINE_PREFIX},
                                            {"WINEDEBUG", "-all"},
                                            {"WINEDLLOVERRIDES", "winedbg.exe=d;mscoree=d;mshtml=d"}},
                                .unset_env = {"DISPLAY", "WAYLAND_DISPLAY"},
                                .stdin_pipe = false,
                                .cwd = cwd});
        };
        // A wine started just as the prefix's idle server shuts down loses
        // its server ("wine client error"), which says nothing of the
        // program: that one run is made again.
        Outcome o = run();
        if (o.err.find("wine client error") != std::string::npos)
            o = run();
        return o;
    }

    static Outcome linux(const std::vector<std::string>& args) { return run_program(LEKCJA, args); }

    struct Recorded {
        Outcome outcome;
        Picture picture;
    };

    // A run recorded without a display, in dir, keys on its standard input.
    static Recorded recorded(bool on_windows, const std::vector<std::string>& args, const std::string& keys,
                             const std::string& dir)
    {
        child::Options o{.set_env = {{"BGI_RECORD", "final.png"}},
                         .unset_env = {"DISPLAY", "WAYLAND_DISPLAY", "LC_ALL", "LC_MESSAGES", "LANG", "BGI_RECORD_ZOOM"},
                         .cwd = dir};
        if (on_windows)
            o.set_env.insert({{"WINEPREFIX", WINE_PREFIX},
                              {"WINEDEBUG", "-all"},
                              {"WINEDLLOVERRIDES", "winedbg.exe=d;mscoree=d;mshtml=d"}});
        std::vector<std::string> argv =
            on_windows ? with("/usr/bin/wine", with(WINDOWS_LEKCJA, args)) : with(LEKCJA, args);
        Recorded r;
        r.outcome = run_typed(argv, o, keys);
        const std::string png = dir + "/final.png";
        if (std::filesystem::exists(png))
            r.picture = png_picture(png);
        std::filesystem::remove(png);
        return r;
    }

    static std::vector<std::string> with(const std::string& first, const std::vector<std::string>& rest)
    {
        std::vector<std::string> all{first};
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    }
};

// One line of output in fields; the CSV's by ',', the others whole.
std::vector<std::vector<std::string>> fields(const std::string& text)
{
    std::vector<std::vector<std::string>> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> row;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, line.find(',') != std::string::npos ? ',' : ' ');)
            row.push_back(field);
        out.push_back(row);
    }
    return out;
}

// Equal text, or two numbers within 1e-12 of each other's size.
bool close(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    char* end_a = nullptr;
    char* end_b = nullptr;
    const double x = std::strtod(a.c_str(), &end_a);
    const double y = std::strtod(b.c_str(), &end_b);
    return !a.empty() && !b.empty() && *end_a == '\0' && *end_b == '\0' &&
           std::fabs(x - y) <= 1e-12 * std::fmax(std::fabs(x), std::fabs(y));
}

TEST_F(LekcjaUnderWine, PolynomialsGiveTheSameBytes)
{
    const std::vector<std::vector<std::string>> problems = {
        {"--preset", "parabola"}, {"--preset", "two-minima"}, {"--preset", "offset"},
        {"--preset", "flat"},     {"--preset", "pole"},       {"--preset", "sqrt"},
        {"--preset", "two-minima", "--max"},
        {"--f", "x^3-2*x+1/(x+3)^2", "--a", "2", "--b", "-1", "--eps", "1e-12"},
        {"--f", "(x-2)^2", "--a", "0", "--b", "5", "--eps", "1e-20"},
    };
    for (const auto& problem : problems) {
        const std::vector<std::string> args = with("--csv", with("-", with("--report", with("--trace", problem))));
        SCOPED_TRACE(problem[1]);
        const Outcome here = linux(args);
        const Outcome there = windows(args);
        ASSERT_EQ(here.status, 0);
        EXPECT_EQ(there.status, 0) << there.err;
        EXPECT_EQ(there.out, here.out);
    }
}

TEST_F(LekcjaUnderWine, SinAndLogAgreeTo1e12)
{
    for (const char* preset : {"demo", "xlogx"}) {
        SCOPED_TRACE(preset);
        const std::vector<std::string> args{"--preset", preset, "--csv", "-", "--report", "--trace"};
        const auto here = fields(linux(args).out);
        const auto there = fields(windows(args).out);
        ASSERT_EQ(there.size(), here.size());
        ASSERT_GT(here.size(), 20u);
        for (std::size_t i = 0; i < here.size(); ++i) {
            ASSERT_EQ(there[i].size(), here[i].size()) << "line " << i;
            for (std::size_t j = 0; j < here[i].size(); ++j)
                EXPECT_TRUE(close(there[i][j], here[i][j]))
                    << "line " << i << ": " << there[i][j] << ", here " << here[i][j];
        }
    }
}

TEST_F(LekcjaUnderWine, AFileHasTheSameBytesAndBadInputTheSameLine)
{
    TempDir dir;
    const Outcome written = windows({"--preset", "two-minima", "--csv", "lesson.csv"}, dir.path().string());
    EXPECT_EQ(written.status, 0) << written.err;
    std::ifstream in(dir / "lesson.csv", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(file, linux({"--preset", "two-minima", "--csv", "-"}).out);

    const Outcome refused = windows({"--f", "x**2", "--a", "0", "--b", "1", "--eps", "1e-3", "--csv", "-"});
    EXPECT_EQ(refused.status, 2);
    // Standard error is in text mode on Windows: its line ends in CR LF.
    EXPECT_EQ(refused.err, "lekcja: f: column 2: '**' is not an operator: use ^ for a power\r\n");
    EXPECT_EQ(refused.out, "");
}

// The keys of a standard input as the window reads them: a 0, then the
// scan code of the key that is no character.
std::vector<lekcja::okno::Key> keys_of(const std::string& bytes)
{
    std::vector<lekcja::okno::Key> out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int c = static_cast<unsigned char>(bytes[i]);
        if (c == 0 && i + 1 < bytes.size())
            out.push_back({static_cast<unsigned char>(bytes[++i]), true});
        else
            out.push_back({c, false});
    }
    return out;
}

// Where the window's words lie in the picture the keys leave, drawn here
// on the headless kit with the text written through text_boxes.cpp; each
// box wider by a fifth and 3 pixels either way, and 2 pixels up and down,
// for another font's other widths.
std::vector<bool> text_mask(const std::string& preset, const std::string& keys)
{
    static bool open = initwindow(960, 640, "mask", 0, 0, true) == 0;
    EXPECT_TRUE(open);
    lekcja::okno::State s;
    const auto all = lekcja::presets();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].name == preset)
            lekcja::okno::choose_preset(s, static_cast<int>(i));
    lekcja::okno::run_form(s);
    for (const lekcja::okno::Key& k : keys_of(keys))
        lekcja::okno::press(s, k);
    text_boxes::written().clear();
    lekcja::okno::draw(s);
    std::vector<bool> mask(960 * 640, false);
    for (const text_boxes::Box& b : text_boxes::written()) {
        const int grow = 3 + (b.right - b.left) / 5;
        for (int y = std::max(0, b.top - 2); y < std::min(640, b.bottom + 2); ++y)
            for (int x = std::max(0, b.left - grow); x < std::min(960, b.right + grow); ++x)
                mask[static_cast<std::size_t>(y * 960 + x)] = true;
    }
    return mask;
}

::testing::AssertionResult same_outside(const Picture& windows, const Picture& here, const std::vector<bool>& mask)
{
    if (windows.width != 960 || windows.height != 640 || here.width != 960 || here.height != 640)
        return ::testing::AssertionFailure() << "sizes " << windows.width << "x" << windows.height << " and "
                                             << here.width << "x" << here.height;
    int compared = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 960; ++x) {
            if (mask[static_cast<std::size_t>(y * 960 + x)])
                continue;
            ++compared;
            if (windows.at(x, y) != here.at(x, y))
                return ::testing::AssertionFailure() << "first difference outside the text at (" << x << ", " << y
                                                     << "): " << std::hex << windows.at(x, y) << ", here "
                                                     << here.at(x, y);
        }
    // Even with the table at full precision a third of the picture is
    // compared, so the mask cannot have hidden the whole.
    if (compared < 960 * 640 / 3)
        return ::testing::AssertionFailure() << "only " << compared << " pixels outside the text";
    return ::testing::AssertionSuccess();
}

TEST_F(LekcjaUnderWine, ItsWindowHasTheLinuxPicturesOutsideTheText)
{
    const std::string right("\0M", 2), end("\0O", 2);
    struct Case {
        const char* preset;
        std::string keys;
    };
    const Case cases[] = {
        {"parabola", ""},
        {"parabola", right + right + right + right + right + right + right},
        {"parabola", end + "d"},
        {"two-minima", "12\rzt"},
        {"pole", "q" + right + "a"},
        {"sqrt", "l?"},
        {"parabola", "\tx**2\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preset) + ", keys " + std::to_string(c.keys.size()));
        TempDir dir;
        // A last Escape leaves what is open; the end of input then ends the run.
        const std::vector<std::string> args{"--preset", c.preset};
        const Recorded there = recorded(true, args, c.keys, dir.path().string());
        const Recorded here = recorded(false, args, c.keys, dir.path().string());
        ASSERT_EQ(there.outcome.status, 0) << there.outcome.err;
        ASSERT_EQ(here.outcome.status, 0) << here.outcome.err;
        EXPECT_TRUE(same_outside(there.picture, here.picture, text_mask(c.preset, c.keys)));
    }
}

// S's slides are the window's pictures there too: the third, step 2, is
// the Linux one outside the text, and there are as many.
TEST_F(LekcjaUnderWine, ItsSlidesAreTheLinuxPicturesOutsideTheText)
{
    TempDir there, here;
    const Recorded w = recorded(true, {"--preset", "offset"}, "sslides\r", there.path().string());
    const Recorded l = recorded(false, {"--preset", "offset"}, "sslides\r", here.path().string());
    ASSERT_EQ(w.outcome.status, 0) << w.outcome.err;
    EXPECT_EQ(w.outcome.err, "lekcja: wrote 43 pictures into slides\r\n");
    EXPECT_TRUE(std::filesystem::exists(there / "slides/43.png"));
    EXPECT_FALSE(std::filesystem::exists(there / "slides/44.png"));
    EXPECT_TRUE(same_outside(png_picture(there / "slides/03.png"), png_picture(here / "slides/03.png"),
                             text_mask("offset", "2\r")));
}

TEST_F(LekcjaUnderWine, ItsCWritesTheLinuxBytes)
{
    for (const char* preset : {"parabola", "two-minima", "flat"}) {
        SCOPED_TRACE(preset);
        TempDir there, here;
        const Recorded w = recorded(true, {"--preset", preset}, "c", there.path().string());
        const Recorded l = recorded(false, {"--preset", preset}, "c", here.path().string());
        ASSERT_EQ(w.outcome.status, 0) << w.outcome.err;
        const auto only_file = [](const TempDir& d) {
            std::vector<std::filesystem::path> files;
            for (const auto& e : std::filesystem::directory_iterator(d.path()))
                files.push_back(e.path());
            return files.size() == 1 ? files[0].string() : std::string("(" + std::to_string(files.size()) + " files)");
        };
        const std::string windows_csv = only_file(there), linux_csv = only_file(here);
        std::ifstream a(windows_csv, std::ios::binary), b(linux_csv, std::ios::binary);
        const std::string from_windows((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
        const std::string from_linux((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
        EXPECT_GT(from_linux.size(), 100u);
        EXPECT_EQ(from_windows, from_linux);
        // Standard error is in text mode on Windows: its line ends in CR LF.
        EXPECT_EQ(w.outcome.err, "lekcja: wrote " + std::filesystem::path(windows_csv).filename().string() + "\r\n");
    }
}

} // namespace
