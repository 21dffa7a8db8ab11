// A program draws from the one thread that opened its window. A call from
// another thread ends the program with a message naming the rule, before
// it touches the picture, the fonts or the drawing state; the kit's ways
// in for tests and benchmarks stay open to any thread.
#include <graphics.h>

#include <gmock/gmock.h>

#include <future>
#include <thread>

#include "api/session.h"

namespace {

using ::testing::ExitedWithCode;

// Text in a few sizes, so that each thread would open fonts of its own in
// the cache the two then share.
void draw_text(int turns)
{
    for (int i = 0; i < turns; ++i) {
        settextstyle(i % 2 ? SANS_SERIF_FONT : DEFAULT_FONT, HORIZ_DIR, 1 + i % 5);
        outtextxy(i % 500, i % 300, "Zloty podzial");
    }
}

struct Call {
    const char* name;
    void (*call)();
};

class SecondThread : public ::testing::TestWithParam<Call> {};

TEST_P(SecondThread, EndsTheProgramWithTheRuleBeforeItDraws)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            if (initwindow(600, 400, "threads") != 0)
                std::exit(3);
            std::thread other(GetParam().call);
            draw_text(2000);
            other.join();
            closegraph();
            std::exit(0);
        },
        ExitedWithCode(1), "Error: a graphics call came from a thread that did not open the window; a program "
                           "draws from the one thread that called initwindow\n$");
}

const Call calls[] = {
    {"text", [] { draw_text(2000); }},
    {"putpixel", [] { putpixel(1, 1, RED); }},
    {"setcolor", [] { setcolor(RED); }},
    {"textwidth", [] { (void)textwidth("A"); }},
};

INSTANTIATE_TEST_SUITE_P(Calls, SecondThread, ::testing::ValuesIn(calls),
                         [](const auto& info) { return std::string(info.param.name); });

// A window opened, closed and opened again on another thread moves the
// drawing there; the tests' snapshot may be taken from any thread.
TEST(DrawingThread, IsTheOneThatOpenedTheCurrentWindow)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    ASSERT_EQ(initwindow(20, 10, "first"), 0);
    putpixel(0, 0, GREEN);
    closegraph();
    std::promise<void> opened, done;
    std::thread opener([&] {
        EXPECT_EQ(initwindow(20, 10, "second"), 0);
        putpixel(1, 0, RED);
        opened.set_value();
        done.get_future().wait();
        closegraph();
    });
    opened.get_future().wait();
    EXPECT_EQ(bgi::detail::snapshot().at(1, 0), RED);
    EXPECT_EQ(bgi::detail::snapshot().at(0, 0), BLACK);
    EXPECT_EXIT(putpixel(2, 0, RED), ExitedWithCode(1), "did not open the window");
    EXPECT_EXIT(closegraph(), ExitedWithCode(1), "did not open the window");
    done.set_value();
    opener.join();
}

} // namespace
