// The bytes that getch gives for the keys that are not characters, and the
// queue's bound, as every window backend feeds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "keys.h"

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

} // namespace
