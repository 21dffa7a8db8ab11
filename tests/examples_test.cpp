// The example programs and headless keys: each program recorded without a
// display, as a teacher makes slides, ends when its standard input does;
// keys come from standard input a byte each; and the pictures hold what the
// programs' authors meant.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <fstream>
#include <set>

#include "child.h"
#include "decode.h"
#include "temp_dir.h"

namespace {

using namespace std::chrono_literals;

enum Colour { BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY, DARKGRAY, LIGHTBLUE,
              LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE };

child::Options headless(const TempDir& dir, const std::string& file, bool stdin_pipe)
{
    return {.set_env = {{"BGI_RECORD", dir / file}},
            .unset_env = {"DISPLAY", "WAYLAND_DISPLAY"},
            .stdin_pipe = stdin_pipe};
}

// Runs a program with standard input at its end; its picture.
bgi::Image recorded_run(const std::string& program)
{
    TempDir dir;
    child::Process p({program}, headless(dir, "run.png", false));
    const auto status = p.wait(30s);
    EXPECT_TRUE(status.has_value()) << program << " still running with its input at the end";
    if (!status)
        return bgi::Image(1, 1);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << program << ": " << p.err();
    return decode::read_png(dir / "run.png").image;
}

TEST(Examples, ShapesFillsEachRegionOfTheHouse)
{
    const bgi::Image im = recorded_run(EXAMPLE_SHAPES);
    ASSERT_EQ(im.width(), 640);
    ASSERT_EQ(im.height(), 480);
    struct Case {
        const char* what;
        int x, y, colour;
    };
    for (const Case& c : {Case{"sky", 10, 10, LIGHTBLUE}, Case{"sun", 520, 90, YELLOW},
                          Case{"roof", 220, 200, BROWN}, Case{"door", 220, 340, BROWN},
                          Case{"pond", 420, 440, BLUE}, Case{"cloud", 380, 80, WHITE},
                          Case{"the frame", 0, 0, WHITE}})
        EXPECT_EQ(im.at(c.x, c.y), c.colour) << c.what;
    // The walls are hatched: bricks in RED on the background, nothing else.
    std::set<int> walls;
    for (int y = 221; y < 300; ++y)
        for (int x = 141; x < 300; ++x)
            walls.insert(im.at(x, y));
    EXPECT_EQ(walls, (std::set<int>{BLACK, RED}));
}

TEST(Examples, LinesDrawsEachStyleFromItsStart)
{
    const bgi::Image im = recorded_run(EXAMPLE_LINES);
    // The dotted line on row 60 from column 20: two on, two off.
    EXPECT_EQ(im.at(20, 60), WHITE);
    EXPECT_EQ(im.at(21, 60), WHITE);
    EXPECT_EQ(im.at(22, 60), BLACK);
    EXPECT_EQ(im.at(24, 60), WHITE);
    // The thick solid one on row 40 from column 340: three rows deep.
    for (int y : {39, 40, 41})
        EXPECT_EQ(im.at(400, y), WHITE) << "row " << y;
    EXPECT_EQ(im.at(400, 42), BLACK);
}

TEST(Examples, PlotDrawsBothCurvesOverLabelledAxes)
{
    const bgi::Image im = recorded_run(EXAMPLE_PLOT);
    ASSERT_EQ(im.width(), 640);
    // x from -4 to 4 over columns 0 to 639, y from 2 to -2 over rows 0 to
    // 319, each truncated: the axes cross at (319, 159).
    EXPECT_EQ(im.at(319, 100), WHITE) << "the y axis";
    EXPECT_EQ(im.at(100, 159), WHITE) << "the x axis";
    // The bell's top, 1.5 at x = 0: row 0.5 / 4 * 319.
    EXPECT_EQ(im.at(319, 39), YELLOW);
    // sin 2x is 1 at x = pi / 4, column 382: row 1 / 4 * 319.
    EXPECT_EQ(im.at(382, 79), LIGHTGREEN);
    int label_ink = 0; // the "1" under the tick at x = 1, column 399, from row 165
    for (int y = 165; y < 184; ++y)
        for (int x = 391; x < 408; ++x)
            label_ink += im.at(x, y) == WHITE;
    EXPECT_GT(label_ink, 5);
}

TEST(Examples, PaintWithoutAMouseEndsAtTheEndOfInput)
{
    const bgi::Image im = recorded_run(EXAMPLE_PAINT);
    EXPECT_EQ(im.at(615, 20), YELLOW) << "the colour box";
}

TEST(Examples, TheBallEndsAtAKeyFromThePipeAndAtTheEndOfInput)
{
    for (bool with_key : {true, false}) {
        TempDir dir;
        child::Process p({EXAMPLE_BALL}, headless(dir, "ball.gif", true));
        if (with_key)
            p.write_stdin("q");
        p.close_stdin();
        const auto status = p.wait(30s);
        ASSERT_TRUE(status.has_value()) << (with_key ? "a key" : "end of input") << " did not end it";
        EXPECT_EQ(WEXITSTATUS(*status), 0) << p.err();
        EXPECT_EQ(decode::read_gif(dir / "ball.gif").width, 400);
    }
}

TEST(HeadlessKeys, ComeFromStandardInputAByteEachThenEscapeForever)
{
    TempDir dir;
    child::Process p({HEADLESS_KEYS_TARGET}, headless(dir, "keys.png", true));
    EXPECT_EQ(p.read_until("kbhit 0\n"), "kbhit 0\n") << "nothing typed yet: " << p.err();
    p.write_stdin("a\x1b");
    // Escape ends its loop; input is still open, so nothing waits at the end.
    EXPECT_EQ(p.read_all(), "kbhit 0\nkey 97\nkey 27\nkbhit 0\n");

    // Input a parent left non-blocking has no key yet; that is not its end.
    child::Process nonblocking({NONBLOCKING_EXEC, HEADLESS_KEYS_TARGET}, headless(dir, "nb.png", true));
    EXPECT_EQ(nonblocking.read_until("kbhit 0\n"), "kbhit 0\n") << nonblocking.err();
    nonblocking.write_stdin("a\x1b");
    EXPECT_EQ(nonblocking.read_all(), "kbhit 0\nkey 97\nkey 27\nkbhit 0\n");

    child::Process ended({HEADLESS_KEYS_TARGET}, headless(dir, "ended.png", false));
    const auto status = ended.wait(10s);
    ASSERT_TRUE(status.has_value()) << "getch at the end of input must not block";
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(ended.read_all(), "kbhit 1\nkey 27\nkbhit 1\n");
}

// A handout's error path after a start that fails (no display, nothing to
// record to): its message, a key read from the console with getche, and
// its own exit status, with the kit's reason naming the call it made.
TEST(FailedStart, TheProgramsOwnErrorPathReadsItsKeyAndEndsWithItsOwnStatus)
{
    child::Process p({CLASSIC_ERROR_TARGET}, {.unset_env = {"DISPLAY", "WAYLAND_DISPLAY", "BGI_RECORD"}});
    EXPECT_EQ(p.read_until(":"), "Graphics error: Graphics hardware not detected\nPress any key to halt:")
        << p.err();
    p.write_stdin("x");
    p.close_stdin();
    const auto status = p.wait(10s);
    ASSERT_TRUE(status.has_value()) << "still waiting for its key";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 3) << *status << "\n" << p.err();
    EXPECT_EQ(p.read_all(), "Graphics error: Graphics hardware not detected\nPress any key to halt:x\n"
                            "key 120, then kbhit 1 getch 27\n");
    EXPECT_THAT(p.err(), ::testing::StartsWith("Error: initgraph: cannot open a window: "));
    EXPECT_THAT(p.err(), ::testing::Not(::testing::HasSubstr("Drawing operation")));
}

// A drawing call with no window: after initwindow has said why it could not
// open one, the program ends with status 1 and that message alone; with no
// window ever asked for, the call says so.
TEST(FailedStart, ADrawingCallWithNoWindowEndsTheProgramWithOneMessage)
{
    struct Case {
        const char* how;
        ::testing::Matcher<std::string> err;
    };
    const Case cases[] = {
        {"ignored", ::testing::MatchesRegex("Error: initwindow: cannot open a window: [^\n]*\n")},
        {"checked", ::testing::MatchesRegex("Error: initwindow: cannot open a window: [^\n]*\n")},
        {"early", ::testing::Eq("Error: Drawing operation was attempted when there was no current window.\n")}};
    for (const Case& c : cases) {
        child::Process p({CLASSIC_ERROR_TARGET, c.how},
                         {.unset_env = {"DISPLAY", "WAYLAND_DISPLAY", "BGI_RECORD"}, .stdin_pipe = false});
        const auto status = p.wait(10s);
        ASSERT_TRUE(status.has_value()) << c.how;
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << c.how << ": " << *status;
        EXPECT_EQ(p.read_all(), "") << c.how << ": drew on";
        EXPECT_THAT(p.err(), c.err) << c.how;
    }
}

// The classic console extras: on a terminal the text screen's moves and
// colours as ANSI sequences; into a pipe the text alone.
TEST(ConsoleExtras, WriteTheirSequencesOnATerminalAndPlainTextIntoAPipe)
{
    const std::string numbers = "random ok\nitoa -255 ff 11111111111111111111111111111111\n";
    child::Process piped({CONSOLE_TARGET}, {.stdin_pipe = false});
    EXPECT_EQ(piped.read_all(10s), numbers + "hi! 3\n") << piped.err();

    child::Process tty({CONSOLE_TARGET}, {.terminal = true});
    // The terminal turns each line end into CR LF.
    std::string want = numbers + "\x1b[2J\x1b[H\x1b[2;3H\x1b[91;44mhi!\x1b[0m 3\n";
    for (std::size_t at = 0; (at = want.find('\n', at)) != std::string::npos; at += 2)
        want.insert(at, "\r");
    EXPECT_EQ(tty.read_until("3\r\n", 10s), want);
    const auto status = tty.wait(10s);
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

// cprintf writes every byte it formats, a NUL too, as printf does, and
// counts it; into a pipe that nobody reads (SIGPIPE ignored) it gives -1,
// as printf does, not the count of what was lost, and the program's end
// then says that its output was lost, with status 1.
TEST(ConsoleExtras, CprintfWritesANulAndReportsAFailedWrite)
{
    child::Process nul({CONSOLE_TARGET, "nul"}, {.stdin_pipe = false});
    EXPECT_EQ(nul.read_all(10s), std::string("a\0b\n4\n", 6)) << nul.err();

    child::Process broken({CONSOLE_TARGET, "broken"}, {.stdin_pipe = false});
    const auto status = broken.wait(30s);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
    EXPECT_EQ(broken.err(), "-1\nError: cannot write to standard output: Broken pipe\n");
}

// The speaker: through SDL's disk driver, which writes what it plays to a
// file, each tone a square wave of its frequency with silence between; with
// no audio device, silence and nothing said.
TEST(Sound, PlaysASquareWaveOfEachFrequencyAndIsSilentWithoutADevice)
{
    TempDir dir;
    child::Process p({SOUND_TARGET}, {.set_env = {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", dir / "out.raw"}},
                                      .stdin_pipe = false});
    const auto status = p.wait(30s);
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << p.err();
    std::ifstream in(dir / "out.raw", std::ios::binary);
    std::vector<std::int16_t> samples;
    for (std::int16_t v; in.read(reinterpret_cast<char*>(&v), sizeof v);)
        samples.push_back(v);
    // The runs of sound, each as its length and its number of sign changes.
    std::vector<std::pair<std::size_t, int>> runs;
    for (std::size_t i = 0; i < samples.size();) {
        if (samples[i] == 0) {
            ++i;
            continue;
        }
        std::size_t end = i;
        int changes = 0;
        for (; end < samples.size() && samples[end] != 0; ++end)
            changes += end > i && (samples[end] > 0) != (samples[end - 1] > 0);
        runs.push_back({end - i, changes});
        i = end;
    }
    ASSERT_EQ(runs.size(), 2u) << samples.size() << " samples";
    for (const auto& [run, hz] : {std::pair{runs[0], 440.0}, std::pair{runs[1], 1000.0}}) {
        const double seconds = double(run.first) / 44100;
        EXPECT_NEAR(seconds, 0.3, 0.1) << hz << " Hz";
        EXPECT_NEAR(run.second / 2.0 / seconds, hz, hz * 0.03) << hz << " Hz";
    }

    for (const char* driver : {"no-such-driver", ""}) {
        child::Options o{.stdin_pipe = false};
        if (*driver)
            o.set_env["SDL_AUDIODRIVER"] = driver;
        else
            o.unset_env.push_back("SDL_AUDIODRIVER");
        child::Process quiet({SOUND_TARGET}, o);
        EXPECT_EQ(quiet.read_all(30s), "played\n") << driver;
        EXPECT_EQ(quiet.err(), "") << driver;
    }
}

} // namespace
