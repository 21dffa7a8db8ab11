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
    // Holds the signals back from the calling thread and every thread it
    // starts from now on: construct it on the main thread before the kit
    // starts any other thread.
    SignalWatcher();
    ~SignalWatcher(); // the calling thread gets its signals back
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

    // Starts watching, once what last_words needs is in place; a signal
    // that came before waits until then.
    void start(std::function<void()> last_words);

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
