// Waiting for input: a key or a button's event wakes the waiter, a move
// does not, and one that came before the wait began is not lost.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>

#include "window/input_signal.h"
#include "window/key_queue.h"
#include "window/mouse.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Input {
    bgi::InputSignal signal;
    bgi::KeyQueue keys{&signal};
    bgi::Mouse mouse{&signal};

    std::optional<std::uint64_t> wait(std::uint64_t seen, std::optional<Clock::duration> limit)
    {
        std::optional<Clock::time_point> deadline;
        if (limit)
            deadline = Clock::now() + *limit;
        return signal.wait(seen, deadline, [&] { return !keys.empty(); });
    }
};

TEST(InputWait, AKeyOrAButtonFromAnotherThreadWakesAWaiterWithoutALimit)
{
    struct Case {
        const char* what;
        void (*send)(Input&);
    };
    const Case cases[] = {
        {"a key", [](Input& in) { in.keys.push('q'); }},
        {"an arrow", [](Input& in) { in.keys.push_pair(0, 72); }},
        {"a left press", [](Input& in) { in.mouse.event(bgi::Mouse::kind(bgi::MouseButton::left, bgi::Press::down), 3, 4); }},
        {"a right release", [](Input& in) { in.mouse.event(bgi::Mouse::kind(bgi::MouseButton::right, bgi::Press::up), 3, 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input in;
        auto waiter = std::async(std::launch::async, [&] { return in.wait(0, std::nullopt); });
        c.send(in);
        const bool woke = waiter.wait_for(30s) == std::future_status::ready;
        if (!woke)
            in.keys.push('x'); // so that the waiter, and the test, end
        ASSERT_TRUE(woke);
        // A key may wake it from the queue a moment before the count moves.
        EXPECT_TRUE(waiter.get().has_value());
        EXPECT_EQ(in.signal.count(), 1u);
    }
}

TEST(InputWait, AMoveIsNoInputAndTheLimitEndsTheWait)
{
    Input in;
    in.mouse.event(bgi::Mouse::move_kind, 10, 10);
    const auto start = Clock::now();
    EXPECT_EQ(in.wait(0, 50ms), std::nullopt);
    EXPECT_GE(Clock::now() - start, 50ms);
    EXPECT_EQ(in.mouse.position().x, 10) << "the move itself is kept";
}

TEST(InputWait, InputThatCameBeforeTheWaitIsNotLost)
{
    Input in;
    // A click between the program's last look and its wait: the count has moved.
    const std::uint64_t seen = in.signal.count();
    in.mouse.event(bgi::Mouse::kind(bgi::MouseButton::left, bgi::Press::down), 1, 2);
    EXPECT_EQ(in.wait(seen, 0ms), std::optional<std::uint64_t>(seen + 1));
    // Once seen, the same click wakes nobody again...
    EXPECT_EQ(in.wait(seen + 1, 0ms), std::nullopt);
    // ...but a key still in the queue does, however old its count.
    in.keys.push('a');
    const std::uint64_t after_key = in.signal.count();
    EXPECT_TRUE(in.wait(after_key, 0ms).has_value());
    EXPECT_EQ(in.keys.pop(), 'a');
    EXPECT_EQ(in.wait(after_key, 0ms), std::nullopt);
}

} // namespace
