// The picture's owner-biased lock on its own: the drawing thread and another
// thread never hold it at once, and the owner's unlock wakes a thread that
// asked while a long drawing call held it.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <latch>
#include <thread>

#include "draw/owner_mutex.h"

namespace {

using namespace std::chrono_literals;

// A counter of plain ints, read, held a while and written back, so that two
// threads inside at once lose an increment nearly every time they overlap.
// The owner's hold is the longer, as a drawing call's is: longer than the
// other side's process barrier, so that a thread which did not wait for the
// owner would land inside its hold, not after it.
struct Counter {
    long long value = 0;

    void add_one(int hold)
    {
        const long long was = value;
        for (int i = 0; i < hold; ++i)
            bgi::platform::spin_pause();
        value = was + 1;
    }
};

// The owner goes on drawing until the other thread has had its turns, so
// that the two ask throughout.
TEST(OwnerMutex, TheOwnerAndAnotherThreadNeverHoldItAtOnce)
{
    bgi::OwnerMutex m;
    Counter counter;
    constexpr long long other_turns = 5000, owner_least = 5000;
    constexpr int owner_hold = 256, other_hold = 16;
    std::atomic<bool> other_done{false};
    std::latch start(2);
    long long owner_turns = 0;
    std::thread owner([&] {
        start.arrive_and_wait();
        while (owner_turns < owner_least || !other_done.load(std::memory_order_acquire)) {
            m.lock_owner();
            counter.add_one(owner_hold);
            m.unlock_owner();
            ++owner_turns;
        }
    });
    std::thread other([&] {
        start.arrive_and_wait();
        for (long long i = 0; i < other_turns; ++i) {
            m.lock();
            counter.add_one(other_hold);
            m.unlock();
        }
        other_done.store(true, std::memory_order_release);
    });
    owner.join();
    other.join();
    EXPECT_EQ(counter.value, owner_turns + other_turns);
}

// A window thread asks while a drawing call holds the picture, and the
// program draws nothing after it: the call's end alone must let it in.
TEST(OwnerMutex, TheOwnersUnlockWakesAThreadThatAskedDuringALongCall)
{
    bgi::OwnerMutex m;
    m.lock_owner();
    std::promise<void> asking, in;
    std::future<void> asked = asking.get_future(), let_in = in.get_future();
    std::thread window([&] {
        asking.set_value();
        m.lock();
        in.set_value();
        m.unlock();
    });
    asked.wait();
    // The drawing call goes on long enough for the asker to be asleep.
    std::this_thread::sleep_for(20ms);
    m.unlock_owner();
    const bool woken = let_in.wait_for(10s) == std::future_status::ready;
    EXPECT_TRUE(woken) << "the window thread is still waiting for the picture";
    if (!woken) {
        // Another drawing call steps aside for it, so the thread can end.
        m.lock_owner();
        m.unlock_owner();
    }
    window.join();
}

} // namespace
