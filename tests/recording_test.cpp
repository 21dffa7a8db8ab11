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
#include <sys/file.h>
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
// the user may write, as echo > file does: the recording is written into it.
TEST_F(Recording, AFileItsFolderWillNotLetBeReplacedIsWrittenIntoInPlace)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to make the folders and act as another user";
    GTEST_FLAG_SET(death_test_style, "fast"); // into this test's folder
    namespace fs = std::filesystem;
    fs::permissions(dir_.path(), fs::perms::all); // for the unprivileged child
    const std::pair<const char*, mode_t> folders[] = {{"sticky", 01777}, {"read_only", 0555}};
    for (const auto& [folder, mode] : folders) {
        const std::string place = dir_ / folder, file = place + "/shared.png";
        fs::create_directory(place);
        std::ofstream(file) << "older";
        ASSERT_EQ(chmod(file.c_str(), 0666), 0);
        ASSERT_EQ(chmod(place.c_str(), mode), 0);
        EXPECT_EXIT(
            {
                if (setgid(65534) != 0 || setuid(65534) != 0)
                    std::exit(9);
                setenv("BGI_RECORD", file.c_str(), 1);
                if (initwindow(20, 10) != 0)
                    std::exit(3);
                putpixel(3, 4, CYAN);
                closegraph();
                std::exit(0);
            },
            ExitedWithCode(0), "")
            << folder;
        EXPECT_EQ(decode::read_png(file).image.at(3, 4), CYAN) << folder;
        struct stat st{};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 0u) << folder;
        EXPECT_EQ(st.st_mode & 07777, 0666u) << folder;
        EXPECT_EQ(std::distance(fs::directory_iterator(place), fs::directory_iterator()), 1) << folder << ": no more than the file";
    }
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

// Without BGI_RECORD, no display is no headless mode.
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
        "^Error: initwindow: cannot open a window: [^\n]+\ninitwindow gave -1\n"
        "Error: Drawing operation was attempted when there was no current window.\n$");
}

} // namespace
