// The window's keys, from the kit's thread to whoever calls getch.
// Bounded: a key that finds the queue full is dropped, so a program that
// never reads keys never grows it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

#include "window/input_signal.h"

namespace bgi {

class KeyQueue {
public:
    static constexpr std::size_t capacity = 64;

    // Each key taken in is told to signal too, when there is one.
    explicit KeyQueue(InputSignal* signal = nullptr) : signal_(signal) {}

    // Any thread. Returns false when the key was dropped.
    bool push(int key);
    // Both keys, or neither when they do not both fit (an arrow's two bytes).
    bool push_pair(int first, int second);
    bool empty() const;
    // Blocks until a key waits, then takes the oldest.
    int pop();

private:
    void arrived()
    {
        ready_.notify_one();
        if (signal_)
            signal_->arrived();
    }

    InputSignal* signal_;
    mutable std::mutex lock_;
    std::condition_variable ready_;
    std::deque<int> keys_;
};

} // namespace bgi
