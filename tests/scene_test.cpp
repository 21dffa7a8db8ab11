// The demonstration's scenes on the kit's picture, with the delay stood in
// for by a recorder: the pauses, the console trace, the markers of every
// iteration, the plot, the captions and the closing marking.
#include <graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "text/font.h"
#if !defined(_WIN32)
#include "fonts_conf.h"
#endif
#include "pixels.h"
#include "plot.h"
#include "scene_support.h"
#include "search.h"
#include "api/session.h"
#include "text/text.h"

namespace {

using testing_pixels::same_picture;

constexpr std::uint8_t BLACK_ = 0, GREEN_ = 2, RED_ = 4, WHITE_ = 15;

// The two pictures agree inside r.
::testing::AssertionResult same_in(const bgi::Image& actual, const bgi::Image& expected, bgi::Rect r)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (actual.at(x, y) != expected.at(x, y))
                return ::testing::AssertionFailure()
                       << "first difference at (" << x << ", " << y << "): colour "
                       << int(actual.at(x, y)) << ", expected " << int(expected.at(x, y));
    return ::testing::AssertionSuccess();
}

// Everywhere but the caption bands (rows 20 to 79 right of column 19).
::testing::AssertionResult same_below_captions(const bgi::Image& actual, const bgi::Image& expected)
{
    for (bgi::Rect r : {bgi::Rect{0, 0, 20, 400}, bgi::Rect{20, 0, 600, 20}, bgi::Rect{20, 80, 600, 400}})
        if (auto result = same_in(actual, expected, r); !result)
            return result;
    return ::testing::AssertionSuccess();
}

// Every pixel of the rectangle is in one of the colours.
::testing::AssertionResult only_colours(const bgi::Image& im, bgi::Rect r, std::set<int> colours)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (!colours.count(im.at(x, y)))
                return ::testing::AssertionFailure()
                       << "colour " << int(im.at(x, y)) << " at (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

bool has_colour(const bgi::Image& im, bgi::Rect r, std::uint8_t c)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (im.at(x, y) == c)
                return true;
    return false;
}

class Scenes : public ::testing::Test {
protected:
    // One run of the script, scene by scene as main runs them, with the
    // picture taken after each.
    static void SetUpTestSuite()
    {
        pauses().clear();
        grafika();
        after_ = new std::map<std::string, bgi::Image>;
        const auto take = [](const char* name) { after_->emplace(name, bgi::detail::snapshot()); };
        take("grafika");
        opis1();
        take("opis1");
        rysowanie();
        take("rysowanie");
        opis2();
        take("opis2");
        ::testing::internal::CaptureStdout();
        licz();
        trace_ = new std::string(::testing::internal::GetCapturedStdout());
        take("licz");
        opis3();
        take("opis3");
        colour_after_ = getcolor();
    }
    static void TearDownTestSuite()
    {
        closegraph();
        delete after_;
        delete trace_;
    }
    static const bgi::Image& after(const char* scene) { return after_->at(scene); }

    static std::map<std::string, bgi::Image>* after_;
    static std::string* trace_;
    static int colour_after_;
};

std::map<std::string, bgi::Image>* Scenes::after_ = nullptr;
std::string* Scenes::trace_ = nullptr;
int Scenes::colour_after_ = -1;

TEST_F(Scenes, PauseInTheScriptsOrderWithItsCounts)
{
    std::vector<std::uint32_t> counts;
    for (const Pause& p : pauses())
        counts.push_back(p.count);
    const std::vector<std::uint32_t> want{80000000, 80000000, 50000000, 50000000, 100000000,
                                          50000000, 50000000, 50000000, 50000000,
                                          50000000, 50000000, 50000000};
    EXPECT_EQ(counts, want);
}

TEST_F(Scenes, TheSearchPrintsSevenBlocksExactly)
{
    EXPECT_EQ(*trace_, expected::trace());
    EXPECT_EQ(std::count(trace_->begin(), trace_->end(), '\n'), 35);
}

TEST_F(Scenes, TheWindowOpensBlackAndTheScenesLeaveWhite)
{
    EXPECT_TRUE(same_picture(after("grafika"), bgi::Image(600, 400)));
    EXPECT_EQ(colour_after_, WHITE_);
}

TEST_F(Scenes, ThePlotIsTheAxesTheTicksAndTheGraphOfF)
{
    // The expected graph, checked against the document's own figures first.
    const auto points = expected::graph_points();
    const std::set<std::pair<int, int>> distinct(points.begin(), points.end());
    std::map<int, std::set<int>> rows_of_column;
    for (auto [x, y] : distinct)
        rows_of_column[x].insert(y);
    ASSERT_EQ(points.size(), 1178u);
    ASSERT_EQ(distinct.size(), 725u);
    ASSERT_EQ(rows_of_column.size(), 589u);
    ASSERT_EQ(std::count_if(rows_of_column.begin(), rows_of_column.end(),
                            [](const auto& c) { return c.second.size() == 2; }),
              136);
    ASSERT_EQ(rows_of_column.count(599), 0u);
    int lowest = 0;
    for (auto [x, y] : distinct)
        lowest = std::max(lowest, y);
    ASSERT_EQ(lowest, 329);
    const std::pair<double, std::pair<int, int>> telling[] = {
        {10.0, {10, 207}},  {10.5, {10, 207}},  {100.0, {100, 268}}, {200.0, {200, 316}},
        {282.5, {282, 329}}, {500.0, {500, 246}}, {500.5, {500, 245}}, {564.0, {564, 201}},
        {564.5, {564, 200}}, {565.0, {565, 200}}, {565.5, {565, 199}}, {598.5, {598, 176}}};
    for (auto [x, pixel] : telling)
        EXPECT_EQ(points[static_cast<std::size_t>(x * 2) - 20], pixel) << x;

    // The second line of the introduction runs past the bar's column 499 and
    // stays there; everything else is the plot.
    EXPECT_TRUE(same_below_captions(after("rysowanie"), expected::plot()));
    EXPECT_TRUE(only_colours(after("rysowanie"), {20, 20, 500, 80}, {BLACK_}));
    EXPECT_EQ(f(333.1308230375284), 130.0 * std::sin(333.1308230375284 / -180.0));
    EXPECT_NEAR(f(333.1308230375284), -124.939705, 1e-6);
    EXPECT_NEAR(f(396.8691769624716), -104.733884, 1e-6);
}

TEST_F(Scenes, TheIntroductionMarksTheIntervalThenItsGoldenPoints)
{
    ASSERT_GE(pauses().size(), 5u);
    bgi::Image ends = expected::plot();
    expected::marker(ends, 230, WHITE_);
    expected::marker(ends, 500, WHITE_);
    EXPECT_TRUE(same_below_captions(pauses()[2].picture, ends)) << "first caption";

    bgi::Image golden = ends;
    expected::marker(golden, 333, RED_);
    expected::marker(golden, 396, RED_); // 396.869... is truncated, not rounded
    EXPECT_TRUE(same_below_captions(pauses()[3].picture, golden)) << "second caption";
    EXPECT_TRUE(same_below_captions(pauses()[4].picture, golden)) << "third caption";
}

TEST_F(Scenes, EachIterationShowsItsFourMarkersAndNothingLeftFromTheLast)
{
    ASSERT_EQ(pauses().size(), 12u);
    for (std::size_t i = 0; i < expected::iterations().size(); ++i) {
        const expected::Iteration& it = expected::iterations()[i];
        bgi::Image want = expected::plot();
        expected::marker(want, it.ca, WHITE_);
        expected::marker(want, it.cb, WHITE_);
        // Red is drawn last and covers white where markers share pixels.
        expected::marker(want, it.cxL, RED_);
        expected::marker(want, it.cxR, RED_);
        EXPECT_TRUE(same_below_captions(pauses()[5 + i].picture, want)) << "iteration " << i + 1;
    }
}

TEST_F(Scenes, TheFinalIntervalIsMarkedGreenAndTheGraphComesThroughIntact)
{
    bgi::Image want = expected::plot();
    want.fill({278, 170, 279, 231}, GREEN_);
    want.fill({287, 170, 288, 231}, GREEN_);
    EXPECT_TRUE(same_below_captions(after("licz"), want));
    EXPECT_TRUE(same_below_captions(after("opis3"), want));
}

TEST_F(Scenes, CaptionsStandAtTheirRowsAndTheBarsBlankTheirBands)
{
    // While shown: white text on black cells from column 20, rows 20 and 40.
    for (std::size_t i : {0u, 1u}) {
        const bgi::Image& shown = pauses()[i].picture;
        EXPECT_TRUE(only_colours(shown, {0, 0, 600, 100}, {BLACK_, WHITE_})) << "pause " << i;
        EXPECT_TRUE(has_colour(shown, {20, 20, 40, 39}, WHITE_)) << "pause " << i;
        EXPECT_TRUE(has_colour(shown, {20, 40, 40, 59}, WHITE_)) << "pause " << i;
        EXPECT_FALSE(has_colour(shown, {16, 0, 20, 100}, WHITE_)) << "ink left of column 20";
    }
    for (const char* scene : {"opis1", "opis2"})
        EXPECT_TRUE(only_colours(after(scene), {20, 20, 500, 60}, {BLACK_})) << scene;

    // The search's three lines stay until the closing scene blanks them.
    const bgi::Image& searched = after("licz");
    for (int row : {20, 40, 60})
        EXPECT_TRUE(has_colour(searched, {20, row, 600, row + 19}, WHITE_)) << row;

    // The closing lines: white at rows 20, 40 and 60; right of each, and in
    // the rows between, the bar has left black where the wider lines were.
    auto font = bgi::Font::open_sans(19);
    const char* closing[] = {"Oto poszukiwany przez nas przedzial",
                             "Jako wartosc minimalna przyjmuje sie",
                             "srednia arytmetyczna wartosci tych przedzialow."};
    const bgi::Image& last = after("opis3");
    for (int i = 0; i < 3; ++i) {
        const int row = 20 + 20 * i;
        const int end = 20 + static_cast<int>(bgi::text_width(*font, closing[i]));
        EXPECT_TRUE(has_colour(last, {20, row, end, row + 19}, WHITE_)) << row;
        EXPECT_TRUE(only_colours(last, {20, row, end, row + 19}, {BLACK_, WHITE_})) << row;
        EXPECT_TRUE(only_colours(last, {end, row, 600, row + 20}, {BLACK_})) << row;
    }
}

#if !defined(_WIN32) // there GDI's substitution picks the face
// A machine whose font settings prefer other faces, for "sans-serif" and for
// the name DejaVu Sans itself, shows the demonstration's very same picture.
TEST(Face, SettingsThatPreferAnotherFaceLeaveTheFinalPictureAsItIs)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const bgi::Image want = final_picture();
    TempDir dir;
    const std::string conf = fontconfig_with(dir, prefer_another_face);
    EXPECT_EXIT(
        {
            setenv("FONTCONFIG_FILE", conf.c_str(), 1);
            const bgi::Image got = final_picture();
            const auto same = same_picture(got, want);
            std::fprintf(stderr, "%s\n", same.message());
            std::exit(same ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
#endif

#if !defined(_WIN32) // there main ends in cmd's "pause": the Windows end-to-end test runs it
TEST(Script, MainRunsTheScenesInOrderPrintsOnlyTheTraceAndThePromptAndReturns0)
{
    pauses().clear();
    ASSERT_NE(std::freopen("/dev/null", "r", stdin), nullptr);
    ::testing::internal::CaptureStdout();
    const int status = demo_main();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, expected::trace() + "Press any key to continue . . . ");
    ASSERT_EQ(pauses().size(), 12u);
    EXPECT_EQ(pauses()[0].count, 80000000u);
    EXPECT_EQ(pauses()[1].count, 80000000u);
    bgi::Image want = expected::plot();
    want.fill({278, 170, 279, 231}, GREEN_);
    want.fill({287, 170, 288, 231}, GREEN_);
    EXPECT_TRUE(same_below_captions(bgi::detail::snapshot(), want));
    closegraph();
}
#endif

} // namespace
