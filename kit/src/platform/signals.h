// While it lives, the signals that would end the process (Ctrl+C, SIGTERM,
// SIGPIPE and the like; on Windows the console's control events) first run
// `last_words` (finishing a recording), then end it as they would have. A
// signal the program ignores or handles, then or later, stays the program's.
#pragma once

#include <functional>
#include <memory>


namespace bgi {

// While it lives, the calling thread holds those signals back, and so does
// every thread it starts meanwhile, for good: the kit's threads never take
// a signal meant for the program's thread. Nothing on Windows.
class SignalsHeldBack {
public:
    SignalsHeldBack();
    ~SignalsHeldBack();
    SignalsHeldBack(const SignalsHeldBack&) = delete;
    SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

private:
    struct Mask; // the mask before, where the platform has one
    std::unique_ptr<Mask> previous_;
};

class SignalWatcher {
public:
    // Catches the signals at once; throws std::system_error if it cannot.
    SignalWatcher();
    ~SignalWatcher();
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

    // Starts watching, once what last_words needs is in place; a signal
    // that came before waits until then. Throws std::system_error.
    void start(std::function<void()> last_words);

    struct Impl; // a platform's handler may have to reach it from outside

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace bgi
