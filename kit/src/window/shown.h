// The handshake between a view of the picture (the window, the recording)
// and a thread that waits until what it drew has reached that view.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace bgi {

class ShownVersion {
public:
    // The view's thread: every change up to `version` is now shown.
    void shown(std::uint64_t version)
    {
        {
            std::lock_guard g(lock_);
            shown_ = std::max(shown_, version);
        }
        done_.notify_all();
    }

    // Blocks until the change counted `version` is shown.
    void wait_for(std::uint64_t version)
    {
        std::unique_lock g(lock_);
        done_.wait(g, [&] { return shown_ >= version; });
    }

private:
    std::mutex lock_;
    std::condition_variable done_;
    std::uint64_t shown_ = 0; // guarded by lock_
};

} // namespace bgi
