// The lesson's window drawn on the headless kit and read back pixel by
// pixel: the markers' shapes drawn out by hand, the current row's band,
// the same picture by every route to a step, the colours, the labels in
// grey, and the Polish words with their diacritics.
#include <graphics.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "liczby/presets.h"
#include "okno/control.h"
#include "okno/theme.h"
#include "okno/view.h"
#include "okno/words.h"
#include "picture.h"

namespace {

using namespace lekcja::okno;

// The Okabe-Ito colours the points take.
constexpr std::uint32_t blue = 0x0072B2, vermillion = 0xD55E00, orange = 0xE69F00;

State lesson(std::string_view preset, bool light = false, Language language = Language::en)
{
    State s;
    s.light = light;
    s.language = language;
    const auto all = lekcja::presets();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].name == preset)
            choose_preset(s, static_cast<int>(i));
    EXPECT_TRUE(run_form(s)) << preset;
    return s;
}

Picture drawn(const State& s)
{
    draw(s);
    return screen();
}

// Each key pressed and its picture drawn, as the window does.
Effect keys(State& s, const std::vector<Key>& pressed)
{
    Effect last = Effect::none;
    for (const Key& k : pressed) {
        last = press(s, k);
        draw(s);
    }
    return last;
}

const Key right{keys::right, true}, left{keys::left, true}, home{keys::home, true}, end{keys::end, true},
    enter{keys::enter, false}, space{' ', false};

class LessonView : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(initwindow(960, 640, "lekcja", 0, 0, true), 0); }
    static void TearDownTestSuite() { closegraph(); }
};

// 'C' the point's colour, 'O' the rim, '-' the background inside a hollow
// marker, '?' whatever lies around it; the centre is the middle character.
using Grid = std::vector<std::string>;
const Grid square = {
    "???????????????", "?OOOOOOOOOOOOO?", "?OCCCCCCCCCCCO?", "?OCCCCCCCCCCCO?", "?OCCCCCCCCCCCO?",
    "?OCCCCCCCCCCCO?", "?OCCCCCCCCCCCO?", "?OCCCCCCCCCCCO?", "?OCCCCCCCCCCCO?", "?OCCCCCCCCCCCO?",
    "?OCCCCCCCCCCCO?", "?OCCCCCCCCCCCO?", "?OCCCCCCCCCCCO?", "?OOOOOOOOOOOOO?", "???????????????",
};
const Grid diamond = {
    "??????OOO??????", "?????OOCOO?????", "????OOCCCOO????", "???OOCCCCCOO???", "??OOCCCCCCCOO??",
    "?OOCCCCCCCCCOO?", "OOCCCCCCCCCCCOO", "OCCCCCCCCCCCCCO", "OOCCCCCCCCCCCOO", "?OOCCCCCCCCCOO?",
    "??OOCCCCCCCOO??", "???OOCCCCCOO???", "????OOCCCOO????", "?????OOCOO?????", "??????OOO??????",
};
const Grid up = {
    "??????OOO??????", "??????OCO??????", "?????OOCOO?????", "?????OCCCO?????", "????OOCCCOO????",
    "????OCCCCCO????", "???OOCCCCCOO???", "???OCCCCCCCO???", "??OOCCCCCCCOO??", "??OCCCCCCCCCO??",
    "?OOCCCCCCCCCOO?", "?OCCCCCCCCCCCO?", "?OCCCCCCCCCCCO?", "?OOOOOOOOOOOOO?", "???????????????",
};
const Grid hollow_up = {
    "??????OOO??????", "??????OCO??????", "?????OOCOO?????", "?????OCCCO?????", "????OOCCCOO????",
    "????OCCCCCO????", "???OOCCCCCOO???", "???OCCC-CCCO???", "??OOCCC-CCCOO??", "??OCCC---CCCO??",
    "?OOCCC---CCCOO?", "?OCCCCCCCCCCCO?", "?OCCCCCCCCCCCO?", "?OOOOOOOOOOOOO?", "???????????????",
};
const Grid down = {
    "???????????????", "?OOOOOOOOOOOOO?", "?OCCCCCCCCCCCO?", "?OCCCCCCCCCCCO?", "?OOCCCCCCCCCOO?",
    "??OCCCCCCCCCO??", "??OOCCCCCCCOO??", "???OCCCCCCCO???", "???OOCCCCCOO???", "????OCCCCCO????",
    "????OOCCCOO????", "?????OCCCO?????", "?????OOCOO?????", "??????OCO??????", "??????OOO??????",
};

::testing::AssertionResult marker_at(const Picture& p, int cx, int cy, const Grid& grid, std::uint32_t colour,
                                     std::uint32_t rim, std::uint32_t background)
{
    for (int j = 0; j < 15; ++j)
        for (int i = 0; i < 15; ++i) {
            const char c = grid[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
            const std::uint32_t want = c == 'C' ? colour : c == 'O' ? rim : background;
            const int x = cx - 7 + i, y = cy - 7 + j;
            if (c != '?' && p.at(x, y) != want)
                return ::testing::AssertionFailure() << "at (" << x << ", " << y << ") '" << c << "': " << std::hex
                                                     << p.at(x, y) << ", expected " << want;
        }
    return ::testing::AssertionSuccess();
}

// The parabola (x-2)^2 on [0, 5]: the plot's columns 60 to 664 span it,
// so x stands at column 60 + 120.8 x, rounded; the markers sit on the axis
// at row 242. Row 0: a = 0, b = 5, xL = 1.90983 (column 291), xR = 3.09017
// (433). Row 2, after a moved: a = 1.18034 (203), b = 3.09017, xL = 1.90983
// carried from xR, xR = 2.36068 (345) new.
TEST_F(LessonView, EachPointHasAShapeOfItsOwnAndTheCarriedPointIsHollow)
{
    struct Case {
        int step;
        const char* what;
        int column;
        const Grid* grid;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {0, "a", 60, &square, blue},          {0, "b", 664, &diamond, blue},
        {0, "xL, new", 291, &up, vermillion}, {0, "xR, new", 433, &down, orange},
        {2, "a", 203, &square, blue},         {2, "xL, carried", 291, &hollow_up, vermillion},
        {2, "xR, new", 345, &down, orange},
    };
    for (const bool light : {false, true}) {
        State s = lesson("parabola", light);
        const Theme& t = theme(light);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at step " + std::to_string(c.step) + (light ? ", light" : ", dark"));
            s.step = c.step;
            EXPECT_TRUE(marker_at(drawn(s), c.column, 242, *c.grid, c.colour, rgb_of(t.outline), rgb_of(t.background)));
        }
    }
}

// The table's lines are 19 pixels high from row 339 (its header above),
// 14 of them: the rows so far fill them from the top, and once there are
// more the last 14 show. The current row, the last shown, lies on a band
// across the whole table; a line with no row is empty.
TEST_F(LessonView, TheCurrentRowIsOnABandAndOnlyTheRowsSoFarAreShown)
{
    State s = lesson("parabola");
    const Theme& t = theme(false);
    for (int k = 0; k <= 18; ++k) {
        s.step = k;
        const Picture p = drawn(s);
        const int band = std::min(k, 13);
        for (int line = 0; line < 14; ++line) {
            SCOPED_TRACE("step " + std::to_string(k) + ", line " + std::to_string(line));
            const int top = 339 + 19 * line;
            bool empty = true;
            for (int y = top; y < top + 19; ++y) {
                // Columns 1 and 675 hold no text: the band shows there.
                EXPECT_EQ(p.at(1, y), rgb_of(line == band ? t.highlight : t.background)) << "row " << y;
                EXPECT_EQ(p.at(675, y), rgb_of(line == band ? t.highlight : t.background)) << "row " << y;
                for (int x = 0; x < 676; ++x)
                    empty = empty && p.at(x, y) == rgb_of(t.background);
            }
            EXPECT_EQ(empty, line > k);
        }
    }
}

// The view keeps nothing: a step reached any way, and settings turned and
// turned back, give the same pixels.
TEST_F(LessonView, EveryRouteToAStepGivesTheSamePicture)
{
    State fresh = lesson("parabola");
    const Picture first = drawn(fresh);

    State there_and_back = fresh;
    for (int i = 0; i < 18; ++i)
        keys(there_and_back, {right});
    ASSERT_EQ(there_and_back.step, 18);
    for (int i = 0; i < 18; ++i)
        keys(there_and_back, {left});
    EXPECT_TRUE(same_picture(drawn(there_and_back), first)) << "18 steps on and 18 back";
    keys(there_and_back, {end, home});
    EXPECT_TRUE(same_picture(drawn(there_and_back), first)) << "End, Home";
    keys(there_and_back, {{'t', false}, {'z', false}, {'d', false}, {'?', false}, {'l', false}});
    EXPECT_FALSE(same_picture(drawn(there_and_back), first));
    keys(there_and_back, {{'t', false}, {'z', false}, {'d', false}, {'?', false}, {'l', false}});
    EXPECT_TRUE(same_picture(drawn(there_and_back), first)) << "the settings turned and back";

    State nexts = fresh;
    for (int i = 0; i < 7; ++i)
        keys(nexts, {i % 2 ? space : right});
    const Picture seventh = drawn(nexts);
    State jumped = fresh;
    keys(jumped, {{'7', false}, enter});
    EXPECT_TRUE(same_picture(drawn(jumped), seventh)) << "7, Enter";
    State from_the_end = fresh;
    keys(from_the_end, {end, {'0', false}, {'7', false}, enter});
    EXPECT_TRUE(same_picture(drawn(from_the_end), seventh)) << "End, 07, Enter";
    State clicked = fresh;
    keys(clicked, {end});
    click(clicked, 300, 339 + 19 * 7 + 9); // line 7 shows row 7 at step 18 (rows 5 to 18)
    EXPECT_EQ(clicked.step, 5 + 7);
    draw(clicked);
    click(clicked, 300, 339 + 19 * 7 + 9); // now rows 0 to 12: line 7 is row 7
    EXPECT_TRUE(same_picture(drawn(clicked), seventh)) << "two clicks on the table";
}

// No pixel in the dark red beside the dark green colour-blind students
// cannot tell apart, in any picture of any preset, in either theme: every
// pixel is one of the lesson's own colours.
TEST_F(LessonView, NoPictureHasTheDarkRedOrTheDarkGreenOrAClassicColour)
{
    for (const auto& preset : lekcja::presets())
        for (const bool light : {false, true}) {
            State s = lesson(preset.name, light);
            for (const int step : {0, s.steps() / 2, s.steps()})
                for (int look = 0; look < 4; ++look) {
                    s.step = step;
                    s.zoomed = look == 1;
                    s.full_digits = look == 2;
                    s.help = look == 3;
                    const Picture p = drawn(s);
                    int bad = 0;
                    for (const std::uint32_t c : p.rgb)
                        bad += c == 0x800000 || c == 0x008000 || c >= 0x1000000;
                    EXPECT_EQ(bad, 0) << preset.name << (light ? " light" : " dark") << " step " << step
                                      << " look " << look;
                }
        }
}

// In a grey copy (0.299 R + 0.587 G + 0.114 B) each of the four labels
// still stands apart from the background: ink in its cell under the
// marker, the first lane from row 252, which nothing else draws on.
TEST_F(LessonView, TheFourLabelsShowInAGreyCopy)
{
    const auto grey = [](std::uint32_t c) {
        return 0.299 * (c >> 16 & 0xFF) + 0.587 * (c >> 8 & 0xFF) + 0.114 * (c & 0xFF);
    };
    for (const bool light : {false, true}) {
        State s = lesson("parabola", light);
        const Picture p = drawn(s);
        const double background = grey(rgb_of(theme(light).background));
        for (const auto& [name, column] : {std::pair{"a", 60}, {"xL", 291}, {"xR", 433}, {"b", 664}}) {
            int ink = 0;
            for (int y = 252; y < 271; ++y)
                for (int x = column - 12; x <= column + 12; ++x)
                    ink += std::abs(grey(p.at(x, y)) - background) >= 40;
            EXPECT_GE(ink, 8) << name << (light ? " light" : " dark");
        }
    }
}

// 1/x on [-1, 2] has its pole at column 60 + 604/3 = 261: the curve goes
// off the top on one side and off the bottom on the other, and is not
// joined across it (|1/x| is beyond the plot's range within 25 columns).
TEST_F(LessonView, TheCurveIsBrokenAtAPole)
{
    State s = lesson("pole");
    const Picture p = drawn(s);
    const std::uint32_t curve = rgb_of(theme(false).curve);
    int near_the_pole = 0, elsewhere = 0;
    for (int y = 68; y <= 232; ++y)
        for (int x = 60; x <= 664; ++x)
            (std::abs(x - 261) <= 6 ? near_the_pole : elsewhere) += p.at(x, y) == curve;
    EXPECT_EQ(near_the_pole, 0);
    EXPECT_GT(elsewhere, 400);
}

// Points closer than the labels' widths share one label: at the last
// step all four lie within a pixel of x = 2 (column 302), and their names
// stand in the first lane only (rows 252 to 270), around that column;
// the lanes under it stay empty.
TEST_F(LessonView, PointsTooCloseForTheirLabelsShareOne)
{
    State s = lesson("parabola");
    const Theme& t = theme(false);
    s.step = 18;
    const Picture p = drawn(s);
    int ink = 0, left = 960, right = 0;
    for (int y = 252; y < 271; ++y)
        for (int x = 0; x < 676; ++x)
            if (p.at(x, y) != rgb_of(t.background)) {
                ++ink;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(ink, 40);
    EXPECT_LT(left, 302);
    EXPECT_GT(right, 302);
    for (int y = 271; y < 310; ++y)
        for (int x = 0; x < 676; ++x)
            ASSERT_EQ(p.at(x, y), rgb_of(t.background)) << "(" << x << ", " << y << ")";
}

// The Polish words drawn as the kit draws them with their diacritics: the
// panel's first two lines and three lines of the help, against the same
// text drawn here at the same place, and ą, ł and ż each leaving ink of
// their own (the text with a, l and z instead differs in their boxes).
TEST_F(LessonView, PolishIsWrittenWithItsDiacritics)
{
    struct Line {
        int x, y;
        const char* text;
        const char* plain; // the diacritic's box's letter without it
        const char* before;
        const char* letter;
        bool on_panel; // the panel's colours, else the help's
    };
    const Line lines[] = {
        {688, 280, "Przybliżenie x ≈ 2.500000", "Przyblizenie x ≈ 2.500000", "Przybli", "ż", true},
        {688, 299, "Błąd co najwyżej 2.500000", "Blad co najwyżej 2.500000", "B", "ł", true},
        {340, 200, "odtwarzanie kroków; + i − zmieniają tempo", "odtwarzanie kroków; + i − zmieniaja tempo",
         "odtwarzanie kroków; + i − zmieniaj", "ą", false},
        {340, 326, "przybliżenie wykresu do bieżącego przedziału i z powrotem",
         "przyblizenie wykresu do bieżącego przedziału i z powrotem", "przybli", "ż", false},
        {340, 347, "pełna dokładność w tabeli i w panelu", "pelna dokładność w tabeli i w panelu", "pe", "ł", false},
    };
    State s = lesson("parabola", false, Language::pl);
    const Theme& t = theme(false);
    for (const Line& l : lines) {
        SCOPED_TRACE(l.text);
        s.help = !l.on_panel;
        const Picture p = drawn(s);
        settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
        const int width = textwidth(l.text), height = textheight(l.text);
        const Picture shown = part(p, l.x, l.y, width, height);
        const auto written = [&](const char* text) {
            setfillstyle(SOLID_FILL, t.panel);
            bar(0, 0, 960, 640);
            settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
            settextjustify(LEFT_TEXT, TOP_TEXT);
            setcolor(t.text);
            setbkcolor(t.panel);
            outtextxy(l.x, l.y, text);
            return screen();
        };
        const Picture here = written(l.text);
        EXPECT_TRUE(same_picture(shown, part(here, l.x, l.y, width, height)));
        const Picture plain = written(l.plain);
        const int at = l.x + textwidth(l.before), letter = textwidth(l.letter);
        EXPECT_FALSE(same_picture(part(here, at, l.y, letter, height), part(plain, at, l.y, letter, height)));
    }
}

// The panel's words break where their '\n's say, the same on every
// platform, so each line must fit the panel (264 pixels between its
// margins) with the widest values it takes at six decimals; the legend's
// words fit their slots of 132 pixels, the methods' names their column.
TEST_F(LessonView, EveryLineOfThePanelsWordsFits)
{
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
    for (const Language language : {Language::en, Language::pl}) {
        const Words& w = words(language);
        struct Said {
            const char* pattern;
            std::string_view first = {}, second = {}; // the values, the widest they come
        };
        const Said said[] = {
            {w.stopped_ok, "100"},
            {w.stopped_out_of_order, "100"},
            {w.stopped_not_shrinking, "100"},
            {w.stopped_not_finite, "-2.0901699", "-inf"},
            {w.swapped},
            {w.resolution},
            {w.first_tie, "100"},
            {w.several_minima},
            {w.lowest_outside},
            {w.at_an_end},
            {w.flat},
            {w.skipped, "200"},
            {w.estimate, "-1234.567890"},
            {w.bound_line, "1234.567890"},
            {w.best, "-1234.567890"},
            {w.best_value, "-1234.567890"},
            {w.true_error_line, "1234.567890"},
            {w.steps_line, "100", "100"},
            {w.fibonacci, "100", "8.5e-07"},
        };
        for (const Said& one : said) {
            const std::string filled = fill(one.pattern, {one.first, one.second});
            std::size_t at = 0;
            for (std::size_t end = 0; end != std::string::npos; at = end + 1) {
                end = filled.find('\n', at);
                const std::string line = filled.substr(at, end == std::string::npos ? end : end - at);
                EXPECT_LE(textwidth(line.c_str()), 264) << line;
            }
        }
        for (const char* legend : {w.minima_samples, w.lowest_sample, w.undefined_samples})
            EXPECT_LE(textwidth(legend), 132) << legend;
        for (const char* method : {w.golden, w.without_reuse, w.ternary, w.dichotomous})
            EXPECT_LE(textwidth(method), 160) << method;
    }
}

} // namespace
