// The bytes that getch gives for the keys that are not characters, alone
// and with Shift, Ctrl or Alt, and the queue's bound, as every window
// backend feeds them; and where a click in the window lands in the
// picture, which every backend asks the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "window/keys.h"
#include "window/presentation.h"

namespace {

std::vector<int> drain(bgi::KeyQueue& q)
{
    std::vector<int> out;
    while (!q.empty())
        out.push_back(q.pop());
    return out;
}

TEST(Keys, EachSpecialKeyGivesItsClassicBytes)
{
    struct Case {
        bgi::Key key;
        std::vector<int> bytes;
    };
    const Case cases[] = {
        {bgi::Key::escape, {27}}, {bgi::Key::enter, {13}}, {bgi::Key::backspace, {8}},
        {bgi::Key::tab, {9}},     {bgi::Key::up, {0, 72}}, {bgi::Key::down, {0, 80}},
        {bgi::Key::left, {0, 75}}, {bgi::Key::right, {0, 77}},
        {bgi::Key::home, {0, 71}}, {bgi::Key::end, {0, 79}}, {bgi::Key::page_up, {0, 73}},
        {bgi::Key::page_down, {0, 81}}, {bgi::Key::insert, {0, 82}}, {bgi::Key::del, {0, 83}},
        {bgi::Key::f1, {0, 59}}, {bgi::Key::f5, {0, 63}}, {bgi::Key::f10, {0, 68}},
        {bgi::Key::f11, {0, 133}}, {bgi::Key::f12, {0, 134}},
    };
    for (const Case& c : cases) {
        bgi::KeyQueue q;
        bgi::push_key(q, c.key);
        EXPECT_EQ(drain(q), c.bytes) << "key " << static_cast<int>(c.key);
    }
}

// A letter with Ctrl gives its control code, with Alt 0 and the letter
// key's scan code, as classic getch does; anything else is not one.
TEST(Keys, ALetterWithCtrlOrAltGivesItsClassicBytes)
{
    struct Case {
        char letter;
        bool ctrl, alt;
        std::vector<int> bytes; // empty: not taken
    };
    const Case cases[] = {
        {'a', true, false, {1}},      {'Z', true, false, {26}},     {'s', true, false, {19}},
        {'x', false, true, {0, 45}},  {'Q', false, true, {0, 16}},  {'m', false, true, {0, 50}},
        {'a', false, true, {0, 30}},  {'z', false, true, {0, 44}},  {'a', true, true, {}},
        {'a', false, false, {}},      {'1', true, false, {}},       {'[', false, true, {}}};
    for (const Case& c : cases) {
        bgi::KeyQueue q;
        EXPECT_EQ(bgi::push_letter_with(q, c.letter, c.ctrl, c.alt), !c.bytes.empty()) << c.letter;
        EXPECT_EQ(drain(q), c.bytes) << c.letter << (c.ctrl ? " with Ctrl" : "") << (c.alt ? " with Alt" : "");
    }
}

// The PC's extended codes of each named key alone and with Shift, Ctrl and
// Alt, from the keyboard BIOS's table: -1 where the key gives its single
// byte as alone (Shift+Up is Up on the grey keys; Ctrl+Enter is Enter).
TEST(Keys, ANamedKeyWithShiftCtrlOrAltGivesThePcsExtendedCode)
{
    struct Row {
        bgi::Key key;
        int plain, shift, ctrl, alt;
    };
    const Row rows[] = {
        {bgi::Key::f1, 59, 84, 94, 104},    {bgi::Key::f2, 60, 85, 95, 105},    {bgi::Key::f3, 61, 86, 96, 106},
        {bgi::Key::f4, 62, 87, 97, 107},    {bgi::Key::f5, 63, 88, 98, 108},    {bgi::Key::f6, 64, 89, 99, 109},
        {bgi::Key::f7, 65, 90, 100, 110},   {bgi::Key::f8, 66, 91, 101, 111},   {bgi::Key::f9, 67, 92, 102, 112},
        {bgi::Key::f10, 68, 93, 103, 113},  {bgi::Key::f11, 133, 135, 137, 139}, {bgi::Key::f12, 134, 136, 138, 140},
        {bgi::Key::up, 72, 72, 141, 152},   {bgi::Key::down, 80, 80, 145, 160}, {bgi::Key::left, 75, 75, 115, 155},
        {bgi::Key::right, 77, 77, 116, 157}, {bgi::Key::home, 71, 71, 119, 151}, {bgi::Key::end, 79, 79, 117, 159},
        {bgi::Key::page_up, 73, 73, 132, 153}, {bgi::Key::page_down, 81, 81, 118, 161},
        {bgi::Key::insert, 82, 82, 146, 162}, {bgi::Key::del, 83, 83, 147, 163},
    };
    for (const Row& r : rows) {
        const std::pair<const char*, int> with[] = {{"alone", r.plain}, {"Shift", r.shift}, {"Ctrl", r.ctrl},
                                                    {"Alt", r.alt}};
        for (int m = 0; m < 4; ++m) {
            bgi::KeyStroke s;
            s.key = r.key;
            s.shift = m == 1;
            s.ctrl = m == 2;
            s.alt = m == 3;
            bgi::KeyQueue q;
            EXPECT_TRUE(bgi::push_stroke(q, s));
            EXPECT_EQ(drain(q), (std::vector<int>{0, with[m].second}))
                << "key " << static_cast<int>(r.key) << " " << with[m].first;
        }
    }
}

// Strokes beyond the named keys' four: combinations (Alt before Ctrl before
// Shift, as the BIOS takes them), the digit row, Tab, the keys that are
// characters, and letters through the same path as push_letter_with.
TEST(Keys, StrokesWithDigitsTabAndCombinationsGiveTheirClassicBytesOrTheirText)
{
    struct Case {
        const char* what;
        bgi::KeyStroke stroke;
        std::vector<int> bytes;
        bool taken = true; // false: the key's text is the program's
    };
    using bgi::Key;
    const Case cases[] = {
        {"Alt+1", {std::nullopt, '1', false, true}, {0, 120}},
        {"Alt+5", {std::nullopt, '5', false, true}, {0, 124}},
        {"Alt+9", {std::nullopt, '9', false, true}, {0, 128}},
        {"Alt+0", {Key::zero, '0', false, true}, {0, 129}},
        {"Alt+Shift+3", {std::nullopt, '3', false, true, true}, {0, 122}},
        {"Ctrl+2", {std::nullopt, '2', true, false}, {0, 3}},
        {"Ctrl+6", {std::nullopt, '6', true, false}, {30}},
        {"Ctrl+1", {std::nullopt, '1', true, false}, {}},
        {"Ctrl+9", {std::nullopt, '9', true, false}, {}},
        {"7", {std::nullopt, '7', false, false}, {}, false},
        {"Shift+7", {std::nullopt, '7', false, false, true}, {}, false},
        {"0", {Key::zero, '0', false, false}, {}, false},
        {"Shift+Tab", {Key::tab, 0, false, false, true}, {0, 15}},
        {"Tab", {Key::tab, 0, false, false}, {9}},
        {"Ctrl+Tab", {Key::tab, 0, true, false}, {9}},
        {"Shift+Enter", {Key::enter, 0, false, false, true}, {13}},
        {"Alt+Escape", {Key::escape, 0, false, true}, {27}},
        {"Ctrl+BackSpace", {Key::backspace, 0, true, false}, {8}},
        {"Ctrl+Alt+F1", {Key::f1, 0, true, true}, {0, 104}},
        {"Ctrl+Shift+Left", {Key::left, 0, true, false, true}, {0, 115}},
        {"Alt+Shift+F12", {Key::f12, 0, false, true, true}, {0, 140}},
        {"Shift+F10", {Key::f10, 0, false, false, true}, {0, 93}},
        {"Space", {Key::space, 0, false, false}, {}, false},
        {"Alt+Space", {Key::space, 0, false, true}, {}, false},
        {"Ctrl+plus", {Key::plus, 0, true, false}, {}, false},
        {"Ctrl+A", {std::nullopt, 'a', true, false}, {1}},
        {"Alt+Shift+X", {std::nullopt, 'X', false, true, true}, {0, 45}},
        {"Shift+a", {std::nullopt, 'a', false, false, true}, {}, false},
    };
    for (const Case& c : cases) {
        bgi::KeyQueue q;
        EXPECT_EQ(bgi::push_stroke(q, c.stroke), c.taken) << c.what;
        EXPECT_EQ(drain(q), c.bytes) << c.what;
    }
}

TEST(Keys, TheQueueHolds64AndDropsTheRestWithoutSplittingAnArrow)
{
    bgi::KeyQueue q;
    for (int i = 0; i < 63; ++i)
        ASSERT_TRUE(q.push('a'));
    bgi::push_key(q, bgi::Key::left); // two bytes where one is free: neither
    EXPECT_TRUE(q.push('b'));         // the 64th
    EXPECT_FALSE(q.push('c'));        // the 65th is dropped
    const std::vector<int> got = drain(q);
    ASSERT_EQ(got.size(), 64u);
    EXPECT_EQ(got.back(), 'b');
    EXPECT_EQ(std::count(got.begin(), got.end(), 'a'), 63);
}

// In full screen a 600 x 400 picture on 1280 x 1024 is shown at 1280 x 853
// (the largest scale that fits, 2.13) from (0, 85), and on 1024 x 768 at
// 1024 x 683 from (0, 42): a click in the black margin lands outside the
// picture, never on its edge; in a window at zoom 3 every pixel of a block
// is its pixel.
TEST(Clicks, LandInThePicturesOwnPixelsAndTheMarginsOutsideIt)
{
    struct Case {
        bool full_screen;
        int zoom, x, y, picture_x, picture_y;
        int screen_w = 1280, screen_h = 1024;
    };
    const Case cases[] = {
        {true, 1, 0, 85, 0, 0},        {true, 1, 2, 87, 0, 0},           {true, 1, 0, 84, 0, -1},
        {true, 1, 0, 0, 0, -40},       {true, 1, 1279, 937, 599, 399},  {true, 1, 1280, 938, 600, 400},
        {true, 1, 0, 42, 0, 0, 1024, 768}, {true, 1, 1023, 724, 599, 399, 1024, 768},
        {true, 1, 1023, 725, 599, 400, 1024, 768},
        {false, 3, 0, 0, 0, 0},        {false, 3, 2, 2, 0, 0},          {false, 3, 3, 5, 1, 1},
        {false, 3, 1799, 1199, 599, 399}};
    for (const Case& c : cases) {
        bgi::Presentation p;
        p.zoom = c.zoom;
        p.full_screen = c.full_screen;
        if (c.full_screen)
            p.lay_out(c.screen_w, c.screen_h, 600, 400);
        else
            p.lay_out(600 * c.zoom, 400 * c.zoom, 600, 400);
        EXPECT_EQ(p.picture_x(c.x), c.picture_x) << "x " << c.x << (c.full_screen ? ", full screen" : "");
        EXPECT_EQ(p.picture_y(c.y), c.picture_y) << "y " << c.y << (c.full_screen ? ", full screen" : "");
    }
}

} // namespace
