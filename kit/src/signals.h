// While it lives, Ctrl+C (SIGINT), SIGTERM and SIGHUP come to a thread of
// its own instead of ending the process on the spot: it runs `last_words`
// (finishing a recording), then ends the process by that same signal, as
// the signal would have. A signal the program handles itself is left alone.
#pragma once

#include <functional>
#include <thread>

#include <signal.h>

namespace bgi {

class SignalWatcher {
public:
    // Construct on the main thread before the kit starts any other thread,
    // so that every thread leaves these signals to the watcher.
    explicit SignalWatcher(std::function<void()> last_words);
    ~SignalWatcher(); // the calling thread gets its signals back
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

private:
    void watch();

    std::function<void()> last_words_;
    sigset_t watched_;
    sigset_t previous_mask_;
    int signal_fd_ = -1;
    int stop_fd_ = -1;
    std::thread thread_;
};

} // namespace bgi
