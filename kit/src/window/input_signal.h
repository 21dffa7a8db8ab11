// Tells a program waiting for input that some came: the window's thread
// counts each key and each press, release or double click of a button, and
// waitforinput sleeps until the count moves instead of looking again and
// again.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

namespace bgi {

class InputSignal {
public:
    // Any thread, after the input is in its queue.
    void arrived()
    {
        {
            std::lock_guard g(lock_);
            ++count_;
        }
        changed_.notify_all();
    }

    // The count once it differs from seen or already_there() holds, or
    // nothing when the deadline (if any) passes first.
    template <class Ready>
    std::optional<std::uint64_t> wait(std::uint64_t seen, std::optional<std::chrono::steady_clock::time_point> deadline,
                                      Ready already_there)
    {
        std::unique_lock g(lock_);
        const auto ready = [&] { return count_ != seen || already_there(); };
        if (deadline) {
            if (!changed_.wait_until(g, *deadline, ready))
                return std::nullopt;
        } else {
            changed_.wait(g, ready);
        }
        return count_;
    }

    std::uint64_t count() const
    {
        std::lock_guard g(lock_);
        return count_;
    }

private:
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::uint64_t count_ = 0;
};

} // namespace bgi
