// Recording without a display: the GIF of a short scripted drawing read
// back frame by frame, the PNG and BMP of a picture, the names taken and
// refused, and recordings that cannot be finished. (Signals are
// signals_test's.)
#include <graphics.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "child.h"
#include "decode.h"
#include "pixels.h"
#include "api/session.h"
#include "temp_dir.h"

namespace {

using namespace std::chrono_literals;
using testing_pixels::same_picture;
using ::testing::ExitedWithCode;

const std::vector<bgi::Rgb> kit_palette(bgi::palette.begin(), bgi::palette.end());

class Recording : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
            unsetenv(v);
    }
    void TearDown() override
    {
        closegraph();
        unsetenv("BGI_RECORD");
    }
    void record_to(const std::string& name) { setenv("BGI_RECORD", (dir_ / name).c_str(), 1); }

    TempDir dir_;
};

TEST_F(Recording, AGifHoldsOneFramePerChangeEachTheChangedRectangleForAsLongAsItStood)
{
    record_to("run.gif");
    ASSERT_EQ(initwindow(60, 40), 0);
    EXPECT_FALSE(bgi::detail::has_window());
    std::vector<bgi::Image> shots;
    const auto shot = [&] {
        bgi::detail::wait_shown();
        shots.push_back(bgi::detail::snapshot());
    };
    shot();
    setcolor(RED);
    line(3, 2, 4, 5);
    shot();
    std::this_thread::sleep_for(300ms); // the picture stands for 0.3 s
    setfillstyle(SOLID_FILL, GREEN);
    bar(50, 30, 70, 50);
    shot();
    putpixel(3, 2, RED); // already red: not a change
    putpixel(0, 0, BLUE);
    shot();
    EXPECT_TRUE(dir_.names().count("run.gif") == 0) << "the name appears only when complete";
    closegraph();

    const decode::Gif gif = decode::read_gif(dir_ / "run.gif");
    EXPECT_EQ(gif.width, 60);
    EXPECT_EQ(gif.height, 40);
    EXPECT_EQ(gif.palette, kit_palette);
    EXPECT_FALSE(gif.loops) << "plays once";
    ASSERT_EQ(gif.frames.size(), 4u);
    const bgi::Rect rects[] = {{0, 0, 60, 40}, {3, 2, 5, 6}, {50, 30, 60, 40}, {0, 0, 1, 1}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(gif.frames[i].rect, rects[i]) << "frame " << i;
        EXPECT_EQ(gif.frames[i].disposal, 1) << "frame " << i; // do not dispose: frames build up
        EXPECT_GE(gif.frames[i].delay_cs, 2) << "frame " << i;
        EXPECT_TRUE(same_picture(gif.composed(i + 1), shots[i])) << "frame " << i;
    }
    EXPECT_GE(gif.frames[1].delay_cs, 30);
    EXPECT_LE(gif.frames[1].delay_cs, 60);
    EXPECT_EQ(dir_.names(), std::set<std::string>{"run.gif"});
}

// Text across and text upwards each report what they change, so the
// recording holds them as the picture does.
TEST_F(Recording, TextAcrossAndUpwardsReachesTheGif)
{
    for (const int direction : {HORIZ_DIR, VERT_DIR}) {
        const std::string name = direction == HORIZ_DIR ? "across.gif" : "upwards.gif";
        record_to(name);
        ASSERT_EQ(initwindow(120, 120), 0);
        settextstyle(SANS_SERIF_FONT, direction, 1);
        outtextxy(30, 100, "Zloty");
        const bgi::Image want = bgi::detail::snapshot();
        ASSERT_FALSE(testing_pixels::pixels_in(want, WHITE).empty()) << name;
        closegraph();
        const decode::Gif gif = decode::read_gif(dir_ / name);
        EXPECT_TRUE(same_picture(gif.composed(gif.frames.size()), want)) << name;
    }
}

TEST_F(Recording, AFrameDrawnOnTheHiddenPageReachesTheGifOnlyWhenShownAndWhole)
{
    record_to("pages.gif");
    ASSERT_EQ(initwindow(60, 40, "pages", 0, 0, true), 0);
    bgi::detail::wait_shown();
    setactivepage(1);
    setfillstyle(SOLID_FILL, RED);
    bar(0, 0, 60, 40);
    bgi::detail::wait_shown(); // nothing to wait for: page 0 is on view
    setcolor(YELLOW);
    circle(30, 20, 15);
    setvisualpage(1);
    bgi::detail::wait_shown();
    const bgi::Image shown = bgi::detail::snapshot();
    closegraph();

    const decode::Gif gif = decode::read_gif(dir_ / "pages.gif");
    ASSERT_EQ(gif.frames.size(), 2u) << "the first picture, then the flipped page";
    EXPECT_TRUE(same_picture(gif.composed(1), bgi::Image(60, 40)));
    EXPECT_EQ(gif.frames[1].rect, (bgi::Rect{0, 0, 60, 40}));
    EXPECT_TRUE(same_picture(gif.composed(2), shown));
    EXPECT_EQ(shown.at(0, 0), RED);
}

// A palette change is a frame of the whole picture in the new colours,
// from which on the frames carry their own colour tables; a colour of
// COLOR's adds to them.
TEST_F(Recording, APaletteChangeRecoloursTheGifFromItsFrameOn)
{
    record_to("palette.gif");
    ASSERT_EQ(initwindow(40, 30), 0);
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, 10, 10);
    bgi::detail::wait_shown(); // each change recorded before the next: a frame each
    setrgbpalette(BLUE, 10, 20, 30);
    bgi::detail::wait_shown();
    putpixel(35, 25, COLOR(1, 2, 3));
    closegraph();
    const decode::Gif gif = decode::read_gif(dir_ / "palette.gif");
    ASSERT_GE(gif.frames.size(), 3u);
    const decode::Frame& before = gif.frames[gif.frames.size() - 3];
    const decode::Frame& recoloured = gif.frames[gif.frames.size() - 2];
    const decode::Frame& added = gif.frames.back();
    EXPECT_TRUE(before.colours.empty()) << "the file's own colours";
    EXPECT_EQ(gif.palette.at(BLUE), (bgi::Rgb{0, 0, 128}));
    EXPECT_EQ(recoloured.rect, (bgi::Rect{0, 0, 40, 30}));
    ASSERT_GT(recoloured.colours.size(), std::size_t{BLUE});
    EXPECT_EQ(recoloured.colours[BLUE], (bgi::Rgb{10, 20, 30}));
    EXPECT_EQ(added.rect, (bgi::Rect{35, 25, 36, 26}));
    ASSERT_EQ(added.pixels.size(), 1u);
    ASSERT_GT(added.colours.size(), std::size_t{added.pixels[0]});
    EXPECT_EQ(added.colours[added.pixels[0]], (bgi::Rgb{1, 2, 3}));
}

struct StillCase {
    const char* name;
    decode::Still (*read)(const std::string&);
};

class Stills : public Recording, public ::testing::WithParamInterface<StillCase> {};

TEST_P(Stills, HoldTheFinalPicturePixelForPixel)
{
    record_to(GetParam().name);
    ASSERT_EQ(initwindow(37, 23), 0); // odd sizes: rows of BMPs are padded
    for (int c = 0; c < 16; ++c) {
        setfillstyle(SOLID_FILL, c);
        bar(c * 2 + 1, c, c * 2 + 3, 23 - c);
    }
    setcolor(YELLOW);
    line(0, 22, 36, 0);
    putpixel(36, 22, LIGHTRED);
    const bgi::Image want = bgi::detail::snapshot();
    closegraph();
    const decode::Still got = GetParam().read(dir_ / GetParam().name);
    EXPECT_EQ(got.palette, kit_palette);
    EXPECT_TRUE(same_picture(got.image, want));
    EXPECT_EQ(dir_.names(), std::set<std::string>{GetParam().name});
}

// The palette calls recolour what is drawn, and COLOR draws its own RGB;
// the file shows both.
TEST_P(Stills, ShowThePalettesColoursAndThoseOfCOLOR)
{
    record_to(GetParam().name);
    ASSERT_EQ(initwindow(30, 20), 0);
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, 10, 10);
    setrgbpalette(BLUE, 10, 20, 30);
    setpalette(GREEN, 9); // EGA rgbRGB 001001: blue at two thirds and a third
    putpixel(20, 5, GREEN);
    putpixel(21, 5, COLOR(1, 2, 3));
    setcolor(COLOR(200, 100, 50));
    line(0, 15, 29, 15);
    EXPECT_EQ(getpixel(21, 5), COLOR(1, 2, 3));
    EXPECT_EQ(getpixel(3, 15), COLOR(200, 100, 50));
    EXPECT_EQ(getcolor(), COLOR(200, 100, 50));
    EXPECT_EQ(getpixel(5, 5), BLUE) << "a BGI number stays a number";
    closegraph();
    const decode::Still got = GetParam().read(dir_ / GetParam().name);
    const auto rgb_at = [&](int x, int y) { return got.palette.at(got.image.at(x, y)); };
    EXPECT_EQ(rgb_at(5, 5), (bgi::Rgb{10, 20, 30}));
    EXPECT_EQ(rgb_at(20, 5), (bgi::Rgb{0, 0, 255}));
    EXPECT_EQ(rgb_at(21, 5), (bgi::Rgb{1, 2, 3}));
    EXPECT_EQ(rgb_at(3, 15), (bgi::Rgb{200, 100, 50}));
    EXPECT_EQ(rgb_at(25, 5), (bgi::Rgb{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Formats, Stills,
                         ::testing::Values(StillCase{"final.png", decode::read_png},
                                           StillCase{"final.bmp", decode::read_bmp},
                                           StillCase{"FINAL.PNG", decode::read_png}),
                         [](const auto& info) {
                             return std::string(info.param.read == decode::read_png ? "png" : "bmp") +
                                    std::to_string(info.index);
                         });

TEST_F(Recording, AnUnusableNameEndsTheProgramAtInitwindowLeavingNothing)
{
    // Forked, not started again, so that the child's names are in this
    // test's folder, which is looked at after; no kit thread runs yet.
    GTEST_FLAG_SET(death_test_style, "fast");
    std::filesystem::create_directory(dir_.path() / "sub");
    std::filesystem::create_directory(dir_.path() / "shots.gif");
    const std::pair<std::string, std::string> cases[] = {
        {dir_ / "shots.gif", "it is a folder"},
        {dir_ / "movie.mp4", "must end in .gif"},
        {dir_ / "noending", "must end in .gif"},
        {dir_ / "sub/", "must end in .gif"},
        {dir_ / ".gif", "must end in .gif"},
        {dir_ / "missing/run.gif", "cannot write in the folder of"},
        {"/proc/run.gif", "cannot write in the folder of"},
        {dir_ / (std::string(252, 'n') + ".gif"), "File name too long"},
        {dir_ / "steps-%02d.gif", "a picture per pause is a .png or .bmp"},
        {dir_ / "%d-%s.png", "a numbered name takes one %d"},
        {dir_ / "%d-%d.png", "a numbered name takes one %d"},
        {dir_ / "%100d.png", "a numbered name takes one %d"},
        {dir_ / "%-5d.png", "a numbered name takes one %d"},
        {dir_ / "%5d.png", "a numbered name takes one %d"},
        {dir_ / "%010d.png", "a numbered name takes one %d"},
        {dir_ / "%00d.png", "a numbered name takes one %d"},
        {dir_ / "50%.png", "a numbered name takes one %d"},
        {dir_ / "run%.gif", "a numbered name takes one %d"},
        {dir_ / "missing/%02d.png", "cannot write in the folder of"},
    };
    for (const auto& [path, message] : cases) {
        EXPECT_EXIT(
            {
                setenv("BGI_RECORD", path.c_str(), 1);
                initwindow(60, 40);
                std::exit(7);
            },
            ExitedWithCode(1), "^Error: initwindow: .*" + message)
            << path;
    }
    EXPECT_EQ(dir_.names(), (std::set<std::string>{"sub", "shots.gif"}));
    EXPECT_TRUE(std::filesystem::is_empty(dir_.path() / "sub"));
}

// %% is a percent sign, in a plain name and a numbered one; a run without
// a pause has one picture, number 1.
TEST_F(Recording, PercentSignsAndNumbersMakeTheNamesAsked)
{
    const std::pair<const char*, const char*> cases[] = {
        {"%%d.png", "%d.png"},       {"100%%.bmp", "100%.bmp"},       {"run%%.gif", "run%.gif"},
        {"%%%d.png", "%1.png"},      {"shot-%03d%%.png", "shot-001%.png"}, {"%d.bmp", "1.bmp"},
        {"%09d.png", "000000001.png"}, {"%%%%.png", "%%.png"},
    };
    std::set<std::string> made;
    for (const auto& [given, name] : cases) {
        record_to(given);
        ASSERT_EQ(initwindow(20, 10), 0) << given;
        putpixel(3, 4, CYAN);
        closegraph();
        made.insert(name);
        EXPECT_EQ(dir_.names(), made) << given;
        const std::string path = dir_ / name;
        const bool gif = path.ends_with(".gif"), png = path.ends_with(".png");
        const auto last = [](const decode::Gif& g) { return g.composed(g.frames.size()); };
        const bgi::Image got =
            gif ? last(decode::read_gif(path)) : (png ? decode::read_png(path) : decode::read_bmp(path)).image;
        EXPECT_EQ(got.at(3, 4), CYAN) << given;
    }
}

// A GIF keeps each side in 16 bits: a side above 65,535 pixels at the
// recording's zoom (BGI_RECORD_ZOOM, or else BGI_ZOOM) is refused at
// initwindow, and nothing is left; a side of 65,535 is recorded.
TEST_F(Recording, AGifSideAbove65535PixelsAtItsZoomIsRefusedAtInitwindow)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // into this test's folder
    struct Case {
        int width, height;
        const char* variable;
        const char* zoom;
        const char* message;
    };
    const Case refused[] = {
        {8200, 16, "BGI_RECORD_ZOOM", "8", "8200 x 16 at zoom 8 is 65600 x 128"},
        {16384, 4, "BGI_RECORD_ZOOM", "4", "16384 x 4 at zoom 4 is 65536 x 16"},
        {4, 16384, "BGI_RECORD_ZOOM", "4", "4 x 16384 at zoom 4 is 16 x 65536"},
        {9363, 2, "BGI_RECORD_ZOOM", "7", "9363 x 2 at zoom 7 is 65541 x 14"},
        {8200, 16, "BGI_ZOOM", "8", "8200 x 16 at zoom 8 is 65600 x 128"},
    };
    for (const Case& c : refused) {
        EXPECT_EXIT(
            {
                setenv("BGI_RECORD", (dir_ / "wide.gif").c_str(), 1);
                setenv(c.variable, c.zoom, 1);
                initwindow(c.width, c.height);
                std::exit(7);
            },
            ExitedWithCode(1),
            std::string("^Error: initwindow: cannot record to .*wide.gif: a GIF is at most 65535 pixels on a side, "
                        "and ") +
                c.message)
            << c.width << " x " << c.height << " at " << c.variable << "=" << c.zoom;
    }
    EXPECT_TRUE(dir_.names().empty());

    record_to("widest.gif");
    setenv("BGI_RECORD_ZOOM", "5", 1);
    const bool opened = initwindow(13107, 1) == 0; // 13107 x 5 = 65535
    unsetenv("BGI_RECORD_ZOOM");
    ASSERT_TRUE(opened);
    putpixel(13106, 0, RED);
    closegraph();
    const decode::Gif gif = decode::read_gif(dir_ / "widest.gif");
    EXPECT_EQ(gif.width, 65535);
    EXPECT_EQ(gif.height, 5);
    EXPECT_EQ(gif.composed(gif.frames.size()).at(65534, 4), RED);
}

TEST_F(Recording, ARelativeNameIsTheFolderOfInitwindowWhereverTheProgramGoesAfter)
{
    const auto back = std::filesystem::current_path();
    std::filesystem::create_directory(dir_.path() / "elsewhere");
    std::filesystem::current_path(dir_.path());
    setenv("BGI_RECORD", "rel.png", 1);
    ASSERT_EQ(initwindow(60, 40), 0);
    std::filesystem::current_path(dir_.path() / "elsewhere");
    putpixel(1, 1, RED);
    closegraph();
    std::filesystem::current_path(back);
    EXPECT_EQ(dir_.names(), (std::set<std::string>{"elsewhere", "rel.png"}));
    EXPECT_EQ(decode::read_png(dir_ / "rel.png").image.at(1, 1), RED);
}

TEST_F(Recording, ARunThatFailsBeforeDrawingLeavesAnOlderRecordingAsItWas)
{
    // Forked, not started again, so that the child records into this
    // test's folder; no kit thread runs yet to make the fork unsafe.
    GTEST_FLAG_SET(death_test_style, "fast");
    std::ofstream(dir_ / "keep.gif") << "an older recording";
    const std::string conf = dir_ / "no-fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    EXPECT_EXIT(
        {
            setenv("FONTCONFIG_FILE", conf.c_str(), 1);
            setenv("BGI_RECORD", (dir_ / "keep.gif").c_str(), 1);
            initwindow(60, 40);
            settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1); // no face: status 1
            std::exit(7);
        },
        ExitedWithCode(1), "fonts-dejavu-core");
    std::ifstream in(dir_ / "keep.gif");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "an older recording");
    EXPECT_EQ(dir_.names(), (std::set<std::string>{"keep.gif", "no-fonts.conf"})) << "no .part left";
}

// The names the shell's > would take: a symbolic link is followed and stays
// a link; a long name that is legal works; a file this process may not
// write is refused at initwindow and left as it was.
TEST_F(Recording, ALinkIsFollowedToItsTargetAndALongNameIsTaken)
{
    namespace fs = std::filesystem;
    std::ofstream(dir_ / "old.png") << "older";
    fs::create_directory(dir_.path() / "shots");
    fs::create_symlink("old.png", dir_.path() / "link.png");
    fs::create_symlink("shots/new.png", dir_.path() / "dangling.png");
    const std::string long_name = std::string(240, 'n') + ".png"; // 244 characters
    const std::pair<std::string, std::string> cases[] = {
        {"link.png", "old.png"}, {"dangling.png", "shots/new.png"}, {long_name, long_name}};
    for (const auto& [name, lands_in] : cases) {
        record_to(name);
        ASSERT_EQ(initwindow(20, 10), 0) << name;
        putpixel(3, 4, CYAN);
        closegraph();
        EXPECT_EQ(decode::read_png(dir_ / lands_in).image.at(3, 4), CYAN) << name;
    }
    EXPECT_TRUE(fs::is_symlink(dir_.path() / "link.png"));
    EXPECT_TRUE(fs::is_symlink(dir_.path() / "dangling.png"));
    EXPECT_EQ(dir_.names(), (std::set<std::string>{"old.png", "shots", "link.png", "dangling.png", long_name}));
}

TEST_F(Recording, AFileThisProcessMayNotWriteIsRefusedAtInitwindowAndKept)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // into this test's folder
    namespace fs = std::filesystem;
    std::ofstream(dir_ / "locked.gif") << "keep me";
    fs::permissions(dir_ / "locked.gif", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_symlink("locked.gif", dir_.path() / "to-locked.gif");
    fs::permissions(dir_.path(), fs::perms::all); // for the unprivileged child
    for (const char* name : {"locked.gif", "to-locked.gif"}) {
        EXPECT_EXIT(
            {
                // Root may write anything, as with the shell's >: the child
                // gives that up first.
                if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                    std::exit(9);
                setenv("BGI_RECORD", (dir_ / name).c_str(), 1);
                initwindow(60, 40);
                std::exit(7);
            },
            ExitedWithCode(1), "^Error: initwindow: cannot record to .*locked.gif: Permission denied")
            << name;
    }
    std::ifstream in(dir_ / "locked.gif");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    EXPECT_EQ(dir_.names(), (std::set<std::string>{"locked.gif", "to-locked.gif"}));
}

// A pipe, a device or a socket of the name (or a link to one) is never
// replaced: the run is refused at initwindow and the node stays as it was.
TEST_F(Recording, WhatIsNotAPlainFileIsRefusedAtInitwindowAndStaysAsItWas)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // into this test's folder
    namespace fs = std::filesystem;
    ASSERT_EQ(mkfifo((dir_ / "pipe.png").c_str(), 0666), 0);
    fs::create_symlink("pipe.png", dir_.path() / "to-pipe.gif");
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socket_path = dir_ / "socket.gif";
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socket_path.c_str());
    ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    std::vector<std::string> names{"pipe.png", "to-pipe.gif", "socket.gif"};
    // A device like /dev/null, made here where only root may make one.
    if (mknod((dir_ / "null.png").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        fs::create_symlink("null.png", dir_.path() / "to-null.png");
        names.insert(names.end(), {"null.png", "to-null.png"});
    }
    for (const std::string& name : names) {
        EXPECT_EXIT(
            {
                setenv("BGI_RECORD", (dir_ / name).c_str(), 1);
                initwindow(60, 40);
                std::exit(7);
            },
            ExitedWithCode(1), "^Error: initwindow: cannot record to .*: it is not a plain file")
            << name;
    }
    close(listening);
    const auto type = [&](const char* name) { return fs::symlink_status(dir_.path() / name).type(); };
    EXPECT_EQ(type("pipe.png"), fs::file_type::fifo);
    EXPECT_EQ(type("to-pipe.gif"), fs::file_type::symlink);
    EXPECT_EQ(type("socket.gif"), fs::file_type::socket);
    if (names.size() > 3) {
        EXPECT_EQ(type("null.png"), fs::file_type::character);
        EXPECT_EQ(type("to-null.png"), fs::file_type::symlink);
    }
    EXPECT_EQ(dir_.names(), std::set<std::string>(names.begin(), names.end()));
}

// A pipe, a device or a socket made under the name while the program runs
// is not replaced at the end either: the run fails, saying so, and the
// node stays as it was.
TEST_F(Recording, WhatBecomesOtherThanAPlainFileWhileTheProgramRunsStaysAsItIs)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // into this test's folder
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        fs::file_type type;
        bool (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"pipe.png", fs::file_type::fifo, [](const std::string& path) { return mkfifo(path.c_str(), 0666) == 0; }},
        {"socket.gif", fs::file_type::socket,
         [](const std::string& path) {
             const int s = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
             return path.size() < sizeof address.sun_path &&
                    bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
         }},
        // A device like /dev/null, where this process may make one (root).
        {"null.bmp", fs::file_type::character,
         [](const std::string& path) { return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
    };
    std::set<std::string> names;
    for (const Case& c : cases) {
        const std::string path = dir_ / c.name;
        if (c.type == fs::file_type::character && geteuid() != 0)
            continue;
        EXPECT_EXIT(
            {
                setenv("BGI_RECORD", path.c_str(), 1);
                if (initwindow(60, 40) != 0)
                    std::exit(3);
                putpixel(1, 1, RED);
                std::remove(path.c_str()); // an older file of the name, if any, goes first
                if (!c.make(path))
                    std::exit(4);
                std::exit(0); // the recording lost makes it 1
            },
            ExitedWithCode(1),
            "^Error: recording to .*" + std::string(c.name) +
                " failed: cannot finish .*: it has become something other than a plain file")
            << c.name;
        EXPECT_EQ(fs::symlink_status(path).type(), c.type) << c.name;
        names.insert(c.name);
    }
    EXPECT_EQ(dir_.names(), names) << "no .part left";
}

// The file a recording replaces keeps its mode and, where the process may
// set it (here as root), its owner.
TEST_F(Recording, AReplacedFileKeepsItsModeAndOwner)
{
    std::ofstream(dir_ / "slide.png") << "older";
    ASSERT_EQ(chmod((dir_ / "slide.png").c_str(), 0640), 0);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown((dir_ / "slide.png").c_str(), 65533, 65533), 0);
    }
    record_to("slide.png");
    ASSERT_EQ(initwindow(20, 10), 0);
    putpixel(3, 4, CYAN);
    closegraph();
    EXPECT_EQ(decode::read_png(dir_ / "slide.png").image.at(3, 4), CYAN);
    struct stat st{};
    ASSERT_EQ(stat((dir_ / "slide.png").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 65533u);
        EXPECT_EQ(st.st_gid, 65533u);
    }
}

// A folder that will not let a file be renamed over another's (its sticky
// bit set, or no write access) still lets a user write a file there that
// the user may write, as echo > file does: the recording is written into it,
// at its own length whether the older file was shorter or longer, and its
// copy in the temporary folder is gone after, a TMPDIR relative to the
// folder the program started in as well.
TEST_F(Recording, AFileItsFolderWillNotLetBeReplacedIsWrittenIntoInPlace)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to make the folders and act as another user";
    GTEST_FLAG_SET(death_test_style, "fast"); // into this test's folder
    namespace fs = std::filesystem;
    fs::permissions(dir_.path(), fs::perms::all); // for the unprivileged child
    const std::string tmp = dir_ / "tmp"; // the copy's folder, the test's own
    fs::create_directory(tmp);
    fs::permissions(tmp, fs::perms::all);
    struct Case {
        const char* folder;
        mode_t mode;
        std::size_t older; // bytes: the PNG of 20 x 10 is some hundred
        bool relative;     // TMPDIR=tmp, and the program elsewhere by the end
    };
    const Case cases[] = {
        {"sticky", 01777, 5, false},           {"sticky-longer", 01777, 20000, false},
        {"read_only", 0555, 5, false},         {"read_only-longer", 0555, 20000, false},
        {"sticky-relative", 01777, 5, true},
    };
    // A PNG ends with its IEND chunk: no data, its type, the type's CRC.
    const std::string iend("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    for (const Case& c : cases) {
        const std::string place = dir_ / c.folder, file = place + "/shared.png";
        fs::create_directory(place);
        std::ofstream(file) << std::string(c.older, 'o');
        ASSERT_EQ(chmod(file.c_str(), 0666), 0);
        ASSERT_EQ(chmod(place.c_str(), c.mode), 0);
        EXPECT_EXIT(
            {
                if (setgid(65534) != 0 || setuid(65534) != 0 || (c.relative && chdir(dir_.path().c_str()) != 0))
                    std::exit(9);
                setenv("TMPDIR", c.relative ? "tmp" : tmp.c_str(), 1);
                setenv("BGI_RECORD", file.c_str(), 1);
                if (initwindow(20, 10) != 0)
                    std::exit(3);
                putpixel(3, 4, CYAN);
                if (c.relative && chdir("/") != 0)
                    std::exit(9);
                closegraph();
                std::exit(0);
            },
            ExitedWithCode(0), "")
            << c.folder;
        EXPECT_TRUE(fs::is_empty(tmp)) << c.folder << ": the copy is not left in the temporary folder";
        EXPECT_EQ(decode::read_png(file).image.at(3, 4), CYAN) << c.folder;
        std::ifstream in(file, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        ASSERT_GT(bytes.size(), iend.size()) << c.folder;
        EXPECT_EQ(bytes.substr(bytes.size() - iend.size()), iend) << c.folder << ": nothing of the older file after";
        struct stat st{};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 0u) << c.folder;
        EXPECT_EQ(st.st_mode & 07777, 0666u) << c.folder;
        EXPECT_EQ(std::distance(fs::directory_iterator(place), fs::directory_iterator()), 1)
            << c.folder << ": no more than the file";
    }
}

// Whether a child of this process, as root, can have a mount namespace of
// its own with a small file system at folder (a container may not allow it).
bool can_mount_privately(const std::string& folder)
{
    const pid_t probe = fork();
    if (probe == 0)
        _exit(unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                      mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0
                  ? 0
                  : 1);
    int status = -1;
    return probe > 0 && waitpid(probe, &status, 0) == probe && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Written in place, a recording that the disk has no room for fails the run
// and leaves the older file as it was: its room is had before a byte of the
// file is written over. The full disk is a file system of 64 KiB of the
// child's own, which goes with the child.
TEST_F(Recording, AFileWrittenInPlaceOnAFullDiskIsLeftAsItWas)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to mount a small file system and act as another user";
    namespace fs = std::filesystem;
    fs::permissions(dir_.path(), fs::perms::all); // for the unprivileged child
    const std::string full = dir_ / "full", tmp = dir_ / "tmp", file = full + "/shared.bmp";
    fs::create_directory(full);
    fs::create_directory(tmp);
    fs::permissions(tmp, fs::perms::all);
    if (!can_mount_privately(full))
        GTEST_SKIP() << "no mount namespace of its own to be had here";
    GTEST_FLAG_SET(death_test_style, "fast"); // no kit thread runs yet
    // 51,200 bytes, 13 of the 16 pages; a BMP of 320 x 320 in 16 colours
    // is 14 + 40 + 16 * 4 + 320 * 320 = 102,518 bytes.
    std::string older(51200, '\0');
    for (std::size_t i = 0; i < older.size(); ++i)
        older[i] = static_cast<char>(i * 7 % 251);
    EXPECT_EXIT(
        {
            if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("tmpfs", full.c_str(), "tmpfs", 0, "size=64k,mode=1777") != 0)
                std::exit(8);
            std::ofstream(file, std::ios::binary) << older;
            if (chmod(file.c_str(), 0666) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
                std::exit(9);
            setenv("TMPDIR", tmp.c_str(), 1);
            setenv("BGI_RECORD", file.c_str(), 1);
            if (initwindow(320, 320) != 0)
                std::exit(3);
            setfillstyle(SOLID_FILL, RED);
            bar(0, 0, 320, 320);
            closegraph();
            std::ifstream in(file, std::ios::binary);
            const std::string now(std::istreambuf_iterator<char>(in), {});
            std::fprintf(stderr, "left: %s, %zu bytes; %d in the temporary folder\n",
                         now == older ? "as it was" : "changed", now.size(),
                         static_cast<int>(std::distance(fs::directory_iterator(tmp), fs::directory_iterator())));
            std::exit(0); // the recording lost makes it 1
        },
        ExitedWithCode(1),
        "^Error: recording to .*shared.bmp failed: cannot finish .*shared.bmp: No space left on device\n"
        "left: as it was, 51200 bytes; 0 in the temporary folder\n$");
    EXPECT_TRUE(fs::is_empty(full)) << "the small file system was the child's alone";
}

// What a killed recording left is removed by the next one into its folder;
// the file of a process still running is not.
TEST_F(Recording, TheNextRecordingRemovesTheTemporaryFilesOfProcessesThatAreGone)
{
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string stale = ".cut.gif.part-" + std::to_string(gone) + "-0";
    const std::string running = ".cut.gif.part-" + std::to_string(getppid()) + "-0";
    const std::string other = ".notes.part-x-1";
    // Its process's number means nothing here (another process-number space,
    // another machine): its lock says it is being written.
    const std::string elsewhere = ".cut.gif.part-" + std::to_string(gone) + "-1";
    for (const auto& name : {stale, running, other, elsewhere})
        std::ofstream(dir_ / name) << "partial";
    const int held = open((dir_ / elsewhere).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    record_to("next.png");
    ASSERT_EQ(initwindow(20, 10), 0);
    closegraph();
    close(held);
    EXPECT_EQ(dir_.names(), (std::set<std::string>{running, other, elsewhere, "next.png"}));
}

// A numbered recording removes what killed recordings left in its folder
// once, as it starts: a folder of many pictures is not read again at every
// pause. (One left there after the start stays for the next run.)
TEST_F(Recording, ANumberedRecordingLooksForLeftoversOnceNotAtEveryPause)
{
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    std::filesystem::create_directory(dir_.path() / "steps");
    const std::string before = "steps/.01.png.part-" + std::to_string(gone) + "-0";
    const std::string after = "steps/.03.png.part-" + std::to_string(gone) + "-0";
    std::ofstream(dir_ / before) << "partial";
    record_to("steps/%02d.png");
    ASSERT_EQ(initwindow(20, 10), 0);
    putpixel(1, 1, RED);
    delay(1); // a pause: its picture is 01.png
    putpixel(2, 2, RED);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "steps/01.png"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / before)) << "removed as the recording started";
    std::ofstream(dir_ / after) << "partial";
    delay(1); // 02.png
    putpixel(3, 3, RED);
    closegraph(); // 03.png
    const std::set<std::string> left{"01.png", "02.png", "03.png", after.substr(6)};
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path() / "steps"))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, left);
    EXPECT_EQ(decode::read_png(dir_ / "steps/03.png").image.at(3, 3), RED);
}

// A recording that cannot be finished (here the file size limit stands in
// for a full disk) fails the run, however the program ends, and leaves the
// older file of that name as it was.
TEST_F(Recording, ARecordingThatCannotBeFinishedMakesTheStatus1)
{
    std::ofstream(dir_ / "full.gif") << "an older recording";
    for (const char* how : {"draw", "closegraph"}) {
        child::Process p({"sh", "-c", "trap '' XFSZ; ulimit -f 2; exec \"$0\" \"$@\"", SIGNALS_TARGET, how},
                         child::recording_only(dir_ / "full.gif"));
        const auto status = p.wait(20s);
        ASSERT_TRUE(status.has_value()) << how;
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << how << ": " << *status;
        EXPECT_THAT(p.err(), ::testing::HasSubstr("Error: recording to " + dir_ / "full.gif" + " failed: "))
            << how;
        if (how[0] == 'c') {
            EXPECT_EQ(p.read_all(), "closed\n") << "the program went on after closegraph";
        }
    }
    std::ifstream in(dir_ / "full.gif");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "an older recording");
    EXPECT_EQ(dir_.names(), std::set<std::string>{"full.gif"});
}

// Without BGI_RECORD, no display is no headless mode; a drawing call after
// that reported failure ends the run quietly, with status 1.
TEST_F(Recording, NoDisplayWithoutARecordingMakesInitwindowReportWhyAndReturnMinus1)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const int r = initwindow(600, 400);
            std::fprintf(stderr, "initwindow gave %d\n", r);
            settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
            std::exit(7); // not reached
        },
        ExitedWithCode(1),
        "^Error: initwindow: cannot open a window: [^\n]+\ninitwindow gave -1\n$");
}

} // namespace
