// The BGI calls as a program sees them: the state a new window starts in,
// bar, putpixel and colours through the calls, and the error paths.
// Runs on the backend that shows nothing: the picture without a screen.
#include <graphics.h>

#include <climits>
#include <cstdlib>
#include <fstream>

#include <gmock/gmock.h>

#include "pixels.h"
#include "platform/platform.h"
#include "api/session.h"

namespace {

using testing_pixels::Pixel;
using testing_pixels::picture;
using testing_pixels::same_picture;
using ::testing::ExitedWithCode;

class Calls : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(initwindow(600, 400, "calls"), 0); }
    void TearDown() override { closegraph(); }
};

TEST_F(Calls, ANewWindowIsBlackWithWhiteDrawingAndWhiteSolidFill)
{
    EXPECT_EQ(getmaxx(), 599);
    EXPECT_EQ(getmaxy(), 399);
    EXPECT_TRUE(same_picture(bgi::detail::snapshot(), bgi::Image(600, 400)));
    EXPECT_EQ(getcolor(), WHITE);
    bar(10, 10, 12, 11);
    EXPECT_EQ(getpixel(10, 10), WHITE);
    EXPECT_EQ(getpixel(11, 10), WHITE);
    line(0, 0, 1, 0);
    EXPECT_EQ(getpixel(1, 0), WHITE);
    // The default font draws its glyphs alone; the sans-serif face's text
    // cells take the background colour BLACK.
    bar(100, 100, 200, 140);
    outtextxy(100, 100, "x");
    EXPECT_EQ(getpixel(100, 100), WHITE);
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
    outtextxy(100, 100, "x");
    EXPECT_EQ(getpixel(100, 100), BLACK);
}

TEST_F(Calls, BarLeavesOutItsRightColumnAndBottomRowWhicheverCornersComeFirst)
{
    setfillstyle(SOLID_FILL, RED);
    setcolor(GREEN);
    bar(597, 1, 601, 3);    // runs off the right edge
    bar(4, 398, 2, 396);    // corners swapped, at the bottom edge
    bar(-5, -5, 1, 1);      // the top-left corner pixel only
    bar(50, 50, 50, 60);    // no columns: nothing
    std::vector<Pixel> red{{597, 1}, {598, 1}, {599, 1}, {597, 2}, {598, 2}, {599, 2},
                           {2, 396}, {3, 396}, {2, 397}, {3, 397}, {0, 0}};
    EXPECT_TRUE(same_picture(bgi::detail::snapshot(), picture(600, 400, red, RED)));
    EXPECT_EQ(getcolor(), GREEN);
}

TEST_F(Calls, BarOverTheWholeIntRangeFillsTheWindow)
{
    setfillstyle(SOLID_FILL, CYAN);
    bar(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    bgi::Image all(600, 400);
    all.fill(all.bounds(), CYAN);
    EXPECT_TRUE(same_picture(bgi::detail::snapshot(), all));
}

TEST_F(Calls, EmptyFillUsesTheBackgroundColour)
{
    bar(0, 0, 3, 3);
    setfillstyle(EMPTY_FILL, RED);
    bar(0, 0, 2, 2);
    EXPECT_EQ(getpixel(1, 1), BLACK);
    EXPECT_EQ(getpixel(2, 2), WHITE);
}

TEST_F(Calls, PutpixelUsesItsOwnColourAndLeavesTheDrawingColour)
{
    setcolor(YELLOW);
    putpixel(599, 399, LIGHTRED);
    putpixel(600, 0, RED);
    putpixel(-1, 5, RED);
    EXPECT_TRUE(same_picture(bgi::detail::snapshot(), picture(600, 400, {{599, 399}}, LIGHTRED)));
    EXPECT_EQ(getcolor(), YELLOW);
    EXPECT_EQ(getpixel(600, 0), BLACK);
    EXPECT_EQ(getpixel(INT_MIN, INT_MAX), BLACK);
}

TEST_F(Calls, ColoursOutsideThePaletteKeepTheirLowFourBits)
{
    const int cases[][2] = {{16, BLACK}, {17, BLUE}, {-1, WHITE}, {-12, RED}, {INT_MAX, WHITE},
                            {INT_MIN, BLACK}, {0x1234, RED}};
    for (const auto& c : cases) {
        setcolor(c[0]);
        EXPECT_EQ(getcolor(), c[1]) << c[0];
        putpixel(5, 5, c[0]);
        EXPECT_EQ(getpixel(5, 5), c[1]) << c[0];
    }
}

TEST_F(Calls, TextRunningPastColumn599IsCutThereWithoutWrapping)
{
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(0, 0, 600, 400);
    setcolor(RED);
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
    outtextxy(560, 100, "WWWWWWWW");
    const bgi::Image im = bgi::detail::snapshot();
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x) {
            const bool in_cells = x >= 560 && y >= 100 && y < 119;
            const int c = im.at(x, y);
            ASSERT_TRUE(in_cells ? (c == BLACK || c == RED) : c == LIGHTGRAY) << x << "," << y;
        }
    EXPECT_EQ(getpixel(599, 100), BLACK) << "the last column holds the cells";
}

// Each text size keeps its face once used: text drawn again after another
// size is the same as the first time, and so is its width.
TEST_F(Calls, TextInASizeUsedBeforeIsDrawnTheSameAfterAnother)
{
    const auto drawn = [](int size) {
        cleardevice();
        settextstyle(SANS_SERIF_FONT, HORIZ_DIR, size);
        outtextxy(10, 10, "Zloty 0.618");
        return std::make_pair(bgi::detail::snapshot(), textwidth("Zloty 0.618"));
    };
    const auto first_one = drawn(1), first_three = drawn(3);
    for (int round = 0; round < 2; ++round) {
        const auto one = drawn(1), three = drawn(3);
        EXPECT_TRUE(same_picture(one.first, first_one.first)) << "size 1, round " << round;
        EXPECT_TRUE(same_picture(three.first, first_three.first)) << "size 3, round " << round;
        EXPECT_EQ(one.second, first_one.second);
        EXPECT_EQ(three.second, first_three.second);
    }
    EXPECT_GT(first_three.second, 2 * first_one.second);
}

TEST_F(Calls, ASecondWindowIsRefusedAndTheFirstStays)
{
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(initwindow(100, 100), -1);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::HasSubstr("already open"));
    EXPECT_EQ(getmaxx(), 599);
}

TEST(Errors, DrawingWithoutAWindowEndsWithStatus1)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(line(0, 0, 5, 5), ExitedWithCode(1),
                "^Error: Drawing operation was attempted when there was no current window.\n$");
    EXPECT_EXIT(getmaxx(), ExitedWithCode(1), "no current window");
}

TEST(Errors, RefusedWindowsReturnMinus1WithAReasonAndGrError)
{
    struct Case {
        int w, h;
    };
    for (const Case& c : {Case{0, 400}, Case{600, -3}, Case{INT_MAX, 400}}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(initwindow(c.w, c.h, "refused"), -1);
        EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::HasSubstr("is not between 1 and"));
        EXPECT_EQ(graphresult(), grError);
        EXPECT_EQ(graphresult(), grOk) << "graphresult resets";
    }
}

#if !defined(_WIN32) // fontconfig's face; on Windows GDI always has one
TEST(Errors, AMissingFontNamesTheFaceAndItsPackage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string conf = ::testing::TempDir() + "no-fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    EXPECT_EXIT(
        {
            setenv("FONTCONFIG_FILE", conf.c_str(), 1);
            initwindow(600, 400, "no fonts");
            settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
            std::exit(7);
        },
        ExitedWithCode(1), "DejaVu Sans.*fonts-dejavu-core");
}

#endif

// The names a recording's folder cannot take, found before the run: one
// longer than a folder entry may be, and on Windows a device's name,
// whatever follows its first dot.
TEST(Names, AFolderRefusesANameTooLongAndOnWindowsADevicesName)
{
    struct Case {
        std::string name;
        bool refused;
    };
#if defined(_WIN32)
    const bool windows = true;
#else
    const bool windows = false;
#endif
    const Case cases[] = {
        {std::string(251, 'n') + ".gif", false}, {std::string(252, 'n') + ".gif", true},
        {"con.png", windows},  {"NUL.gif", windows},  {"com1.bmp", windows},    {"Lpt9.png", windows},
        {"aux.tar.gif", windows}, {"console.png", false}, {"com0.png", false}, {"concert.gif", false}};
    for (const Case& c : cases)
        EXPECT_EQ(!bgi::platform::name_problem(".", c.name).empty(), c.refused) << c.name;
}

} // namespace
