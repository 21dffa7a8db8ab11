// SIGINT, SIGTERM and SIGHUP come to a thread of the watcher's own through
// a signalfd, held back from every other thread of the kit.
#include "signals.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdint>
#include <thread>

namespace bgi {

// watch() reads these fields on its own thread without a lock: last_words is set before that
// thread starts, and the destructor joins it before closing the descriptors.
struct SignalWatcher::Impl {
    void watch()
    {
        pollfd fds[2] = {{signal_fd, POLLIN, 0}, {stop_fd, POLLIN, 0}};
        for (;;) {
            if (poll(fds, 2, -1) < 0)
                continue;
            // Stop is looked at first, so when both descriptors are ready the watcher leaves
            // without running last_words.
            if (fds[1].revents)
                return;
            signalfd_siginfo info{};
            if (!(fds[0].revents & POLLIN) || read(signal_fd, &info, sizeof info) != sizeof info)
                continue;
            const int sig = static_cast<int>(info.ssi_signo);
            last_words();
            signal(sig, SIG_DFL);
            sigset_t just;
            sigemptyset(&just);
            sigaddset(&just, sig);
            pthread_sigmask(SIG_UNBLOCK, &just, nullptr);
            raise(sig);
            return;
        }
    }

    std::function<void()> last_words;
    sigset_t watched;
    sigset_t previous_mask;
    int signal_fd = -1;
    int stop_fd = -1;
    std::thread thread;
};

SignalWatcher::SignalWatcher() : impl_(std::make_unique<Impl>())
{
    sigemptyset(&impl_->watched);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current{};
        // A signal the program handles or ignores is left out. With SA_SIGINFO the handler sits in
        // sa_sigaction, so sa_handler alone would not settle it.
        if (sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
            !(current.sa_flags & SA_SIGINFO))
            sigaddset(&impl_->watched, sig);
    }
    // Blocked before the signalfd is made: an unblocked signal would take its default action
    // instead of waiting to be read.
    pthread_sigmask(SIG_BLOCK, &impl_->watched, &impl_->previous_mask);
    impl_->signal_fd = signalfd(-1, &impl_->watched, SFD_CLOEXEC);
    impl_->stop_fd = eventfd(0, EFD_CLOEXEC);
}

void SignalWatcher::start(std::function<void()> last_words)
{
    impl_->last_words = std::move(last_words);
    impl_->thread = std::thread([this] { impl_->watch(); });
}

SignalWatcher::~SignalWatcher()
{
    const std::uint64_t one = 1;
    if (impl_->thread.joinable()) {
        const ssize_t written = write(impl_->stop_fd, &one, sizeof one);
        (void)written; // an eventfd takes 8 bytes unless its count overflows
        impl_->thread.join();
    }
    close(impl_->signal_fd);
    close(impl_->stop_fd);
    // The mask is per thread, so this restores the destroying thread's. A watched signal still
    // pending takes effect here if the earlier mask let it through.
    pthread_sigmask(SIG_SETMASK, &impl_->previous_mask, nullptr);
}

} // namespace bgi
