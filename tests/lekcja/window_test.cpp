// The lekcja program's window recorded without a display, its keys the
// bytes of its standard input (a 0 then the scan code for the arrows and
// the like, the end of input its Escape): the same picture by different
// routes to a step, the CSV that C writes, the slides that S writes, the
// language from --lang and the locale, and typing into the form.
#include <graphics.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "okno/theme.h"
#include "picture.h"
#include "run_program.h"
#include "temp_dir.h"

namespace {

using namespace std::chrono_literals;

const std::string right("\0M", 2), left("\0K", 2), home("\0G", 2), end("\0O", 2);

std::string times(int n, const std::string& key)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += key;
    return out;
}

struct Recorded {
    Outcome outcome;
    Picture picture; // the last one drawn
};

// lekcja with args, given keys, recorded to a PNG in dir (a fresh one
// unless given), with env set.
Recorded lesson(const std::vector<std::string>& args, const std::string& keys,
           const std::map<std::string, std::string>& env = {}, const std::string& cwd = {})
{
    TempDir own;
    const std::string dir = cwd.empty() ? own.path().string() : cwd;
    child::Options o = child::recording_only(dir + "/final.png");
    o.unset_env.insert(o.unset_env.end(), {"LC_ALL", "LC_MESSAGES", "LANG", "BGI_RECORD_ZOOM", "BGI_ZOOM"});
    for (const auto& [k, v] : env)
        o.set_env[k] = v;
    o.cwd = dir;
    std::vector<std::string> argv{LEKCJA};
    argv.insert(argv.end(), args.begin(), args.end());
    Recorded r;
    r.outcome = run_typed(argv, o, keys);
    if (std::filesystem::exists(dir + "/final.png"))
        r.picture = png_picture(dir + "/final.png");
    std::filesystem::remove(dir + "/final.png");
    return r;
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(LessonWindow, EveryRouteToAStepRecordsTheSamePicture)
{
    const Recorded first = lesson({}, "");
    ASSERT_EQ(first.outcome.status, 0) << first.outcome.err;
    ASSERT_EQ(first.picture.width, 960);
    ASSERT_EQ(first.picture.height, 640);
    EXPECT_TRUE(same_picture(lesson({}, times(18, right) + times(18, left)).picture, first.picture))
        << "18 steps on and 18 back";
    EXPECT_TRUE(same_picture(lesson({}, end + home).picture, first.picture)) << "End, Home";
    const Recorded seventh = lesson({}, times(7, right));
    EXPECT_FALSE(same_picture(seventh.picture, first.picture));
    EXPECT_TRUE(same_picture(lesson({}, "7\r").picture, seventh.picture)) << "7, Enter";
    EXPECT_TRUE(same_picture(lesson({}, end + "7\r").picture, seventh.picture)) << "End, 7, Enter";
    EXPECT_TRUE(same_picture(lesson({}, "   " + times(4, std::string("\0Q", 2))).picture, seventh.picture))
        << "Space three times, PageDown four";
}

// The table C writes has the batch CSV's bytes, and its name is printed.
TEST(LessonWindow, CWritesTheBatchCsvAndSaysWhere)
{
    for (const char* preset : {"parabola", "two-minima", "sqrt"}) {
        SCOPED_TRACE(preset);
        TempDir dir;
        const Recorded r = lesson({"--preset", preset}, end + " c", {}, dir.path().string());
        ASSERT_EQ(r.outcome.status, 0) << r.outcome.err;
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            names.push_back(e.path().filename().string());
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(names[0].starts_with("lekcja-") && names[0].ends_with(".csv")) << names[0];
        EXPECT_EQ(r.outcome.err, "lekcja: wrote " + names[0] + "\n");
        const Outcome batch = run_program(LEKCJA, {"--preset", preset, "--csv", "-"});
        EXPECT_EQ(read_file(dir / names[0]), batch.out);
    }
    TempDir dir;
    const Recorded polish = lesson({"--lang", "pl"}, "c", {}, dir.path().string());
    EXPECT_TRUE(polish.outcome.err.starts_with("lekcja: zapisano lekcja-")) << polish.outcome.err;
}

// S asks for a folder (proposing lekcja-DATE-TIME), and writes there a
// picture of each step, 01.png for row 0: each the picture the window
// shows at that step, at BGI_RECORD_ZOOM's scale.
TEST(LessonWindow, SWritesAPictureOfEveryStepIntoTheFolder)
{
    TempDir dir;
    const Recorded r = lesson({}, "s\r", {}, dir.path().string());
    ASSERT_EQ(r.outcome.status, 0) << r.outcome.err;
    std::vector<std::filesystem::path> folders;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        folders.push_back(e.path());
    ASSERT_EQ(folders.size(), 1u);
    const std::string folder = folders[0].filename().string();
    EXPECT_TRUE(folder.starts_with("lekcja-")) << folder;
    EXPECT_EQ(r.outcome.err, "lekcja: wrote 19 pictures into " + folder + "\n");
    for (int k = 0; k <= 18; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.png", k + 1);
        ASSERT_TRUE(std::filesystem::exists(folders[0] / name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folders[0] / "20.png"));
    for (const int k : {0, 7, 18}) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.png", k + 1);
        EXPECT_TRUE(same_picture(png_picture((folders[0] / name).string()),
                                 lesson({}, std::to_string(k) + "\r").picture))
            << name;
    }

    // A folder of the teacher's own, typed over the proposal, at zoom 2.
    TempDir zoomed;
    const Recorded z = lesson({"--preset", "flat"}, "sslides\r", {{"BGI_RECORD_ZOOM", "2"}}, zoomed.path().string());
    ASSERT_EQ(z.outcome.status, 0) << z.outcome.err;
    EXPECT_EQ(z.outcome.err, "lekcja: wrote 16 pictures into slides\n");
    const Picture big = png_picture(zoomed / "slides/04.png");
    const Picture small = lesson({"--preset", "flat"}, "3\r").picture;
    ASSERT_EQ(big.width, 1920);
    ASSERT_EQ(big.height, 1280);
    for (int y = 0; y < 1280; ++y)
        for (int x = 0; x < 1920; ++x)
            ASSERT_EQ(big.at(x, y), small.at(x / 2, y / 2)) << x << ", " << y;
}

// The panel's first line, as the kit draws the words given here.
Picture first_panel_line(const std::string& words, bool light = false)
{
    const lekcja::okno::Theme& t = lekcja::okno::theme(light);
    initwindow(960, 640, "literal");
    setfillstyle(SOLID_FILL, t.panel);
    bar(0, 0, 960, 640);
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
    setcolor(t.text);
    setbkcolor(t.panel);
    outtextxy(688, 280, words.c_str());
    const Picture p = screen(688, 280, 264, 19);
    closegraph();
    return p;
}

TEST(LessonWindow, TheLanguageIsLangsElseTheLocalesElseEnglish)
{
    const Picture polish = first_panel_line("Przybliżenie x ≈ 2.500000");
    const Picture english = first_panel_line("Estimate x ≈ 2.500000");
    struct Case {
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        const Picture* expected;
    };
    const Case cases[] = {
        {{}, {}, &english},
        {{}, {{"LANG", "pl_PL.UTF-8"}}, &polish},
        {{}, {{"LC_MESSAGES", "pl_PL.UTF-8"}, {"LANG", "en_US.UTF-8"}}, &polish},
        {{}, {{"LC_ALL", "C"}, {"LANG", "pl_PL.UTF-8"}}, &english},
        {{"--lang", "en"}, {{"LANG", "pl_PL.UTF-8"}}, &english},
        {{"--lang", "pl"}, {}, &polish},
    };
    for (const Case& c : cases) {
        const Recorded r = lesson(c.args, "", c.env);
        ASSERT_EQ(r.outcome.status, 0) << r.outcome.err;
        EXPECT_TRUE(same_picture(part(r.picture, 688, 280, 264, 19), *c.expected)) << "case " << (&c - cases);
    }
    // Its messages on standard error too; the batch's numbers never.
    const Outcome refused = run_program(LEKCJA, {"--lang", "xx"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "lekcja: --lang: pl or en, not 'xx'\n");
}

// Typed into the form, "b" goes into f: the form line changes and nothing
// else does (the step stays 2).
TEST(LessonWindow, BTypedIntoTheFormIsTextAndDoesNotStep)
{
    const Recorded typed = lesson({}, right + right + "\tb\x1b");
    const Recorded not_typed = lesson({}, right + right + "\t\x1b");
    const Recorded stepped = lesson({}, right + right + right);
    ASSERT_EQ(typed.outcome.status, 0) << typed.outcome.err;
    EXPECT_FALSE(same_picture(part(typed.picture, 0, 0, 960, 44), part(not_typed.picture, 0, 0, 960, 44)));
    EXPECT_TRUE(same_picture(part(typed.picture, 0, 44, 960, 596), part(not_typed.picture, 0, 44, 960, 596)));
    EXPECT_FALSE(same_picture(part(typed.picture, 0, 44, 960, 596), part(stepped.picture, 0, 44, 960, 596)));
}

} // namespace
