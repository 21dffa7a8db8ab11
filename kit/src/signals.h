// While it lives, the console's interrupts (Ctrl+C, SIGTERM, SIGHUP; on
// Windows the console's control events) first run `last_words` (finishing
// a recording), then end the process as they would have. An interrupt the
// program handles itself is left alone.
#pragma once

#include <functional>
#include <memory>

namespace bgi {

class SignalWatcher {
public:
    // Construct it on the main thread before the kit starts any other
    // thread: on POSIX the signals are held back from the threads it starts.
    SignalWatcher();
    ~SignalWatcher();
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

    // Starts watching, once what last_words needs is in place; an interrupt
    // that came before waits until then.
    void start(std::function<void()> last_words);

    struct Impl; // a platform's handler may have to reach it from outside

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace bgi
