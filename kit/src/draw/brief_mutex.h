// The picture's lock. Every hold is short (a drawing call, or the kit's
// threads copying a band of rows out), so a thread that finds it taken
// spins for a moment before it sleeps: a drawing call is then never put to
// sleep, and woken late, because a present was copying at that instant.
// Sleeping is the fall-back (a three-state futex mutex on an address wait).
#pragma once

#include <atomic>

#include "platform/address_wait.h"
#include "platform/platform.h"

namespace bgi {

class BriefMutex {
public:
    void lock()
    {
        for (int i = 0; i < spins; ++i) {
            int expected = free;
            if (state_.load(std::memory_order_relaxed) == free &&
                state_.compare_exchange_weak(expected, held, std::memory_order_acquire))
                return;
            relax();
        }
        while (state_.exchange(contended, std::memory_order_acquire) != free)
            platform::wait_while(state_, contended, std::memory_order_relaxed);
    }

    void unlock()
    {
        if (state_.exchange(free, std::memory_order_release) == contended)
            platform::wake_one(state_);
    }

private:
    static constexpr int free = 0, held = 1, contended = 2;
    // Some tens of microseconds: longer than any hold.
    static constexpr int spins = 20000;

    static void relax() { platform::spin_pause(); }

    std::atomic<int> state_{free};
};

} // namespace bgi
