/*
 * Keys leave in the order they came, all under one lock; a full queue refuses a push, and pop
 * sleeps while it is empty.
 */
#include "window/key_queue.h"

namespace bgi {

bool KeyQueue::push(int key)
{
    {
        std::lock_guard g(lock_);
        if (keys_.size() >= capacity)
            return false;
        keys_.push_back(key);
    }
    arrived();
    return true;
}

bool KeyQueue::push_pair(int first, int second)
{
    {
        std::lock_guard g(lock_);
        // With 63 keys held a pair is refused, though push would still take one.
        if (keys_.size() + 2 > capacity)
            return false;
        keys_.push_back(first);
        keys_.push_back(second);
    }
    arrived();
    return true;
}

bool KeyQueue::empty() const
{
    std::lock_guard g(lock_);
    return keys_.empty();
}

int KeyQueue::pop()
{
    std::unique_lock g(lock_);
    ready_.wait(g, [&] { return !keys_.empty(); });
    const int key = keys_.front();
    keys_.pop_front();
    return key;
}

} // namespace bgi
