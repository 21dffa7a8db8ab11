// The console's control events (Ctrl+C, Ctrl+Break, its window closed, log
// off, shut down) arrive on a thread that Windows starts for the handler.
#include "platform/signals.h"

#include <windows.h>

#include <atomic>

namespace bgi {

struct SignalWatcher::Impl {
    std::function<void()> last_words;
};

namespace {

// A console control handler takes no user data: it reaches the watcher here.
std::atomic<SignalWatcher::Impl*> watching{nullptr};

BOOL WINAPI on_control(DWORD)
{
    if (SignalWatcher::Impl* w = watching.load())
        w->last_words();
    return FALSE; // the next handler, in the end the system's: the process ends
}

} // namespace

struct SignalsHeldBack::Mask {};

SignalsHeldBack::SignalsHeldBack() = default;
SignalsHeldBack::~SignalsHeldBack() = default;

SignalWatcher::SignalWatcher() : impl_(std::make_unique<Impl>()) {}

void SignalWatcher::start(std::function<void()> last_words)
{
    impl_->last_words = std::move(last_words);
    watching.store(impl_.get());
    SetConsoleCtrlHandler(on_control, TRUE);
}

SignalWatcher::~SignalWatcher()
{
    if (watching.load() == impl_.get()) {
        SetConsoleCtrlHandler(on_control, FALSE);
        watching.store(nullptr);
    }
}

} // namespace bgi
