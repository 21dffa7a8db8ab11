/*
 * Holds back termination signals that still have their default action, reads them on a private
 * thread through a signalfd, and runs a callback before the process ends by the same signal. The
 * constructor blocks the signals, start() stores the callback and launches watch(), and the
 * destructor wakes that thread through the eventfd and joins it before closing the descriptors and
 * restoring the mask.
 */
#include "signals.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdint>

namespace bgi {

SignalWatcher::SignalWatcher()
{
    sigemptyset(&watched_);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current{};
        if (sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
            !(current.sa_flags & SA_SIGINFO))
            sigaddset(&watched_, sig);
    }
    pthread_sigmask(SIG_BLOCK, &watched_, &previous_mask_);
    signal_fd_ = signalfd(-1, &watched_, SFD_CLOEXEC);
    stop_fd_ = eventfd(0, EFD_CLOEXEC);
}

void SignalWatcher::start(std::function<void()> last_words)
{
    last_words_ = std::move(last_words);
    thread_ = std::thread([this] { watch(); });
}

SignalWatcher::~SignalWatcher()
{
    const std::uint64_t one = 1;
    if (thread_.joinable()) {
        const ssize_t written = write(stop_fd_, &one, sizeof one);
        (void)written; // an eventfd takes 8 bytes unless its count overflows
        thread_.join();
    }
    close(signal_fd_);
    close(stop_fd_);
    pthread_sigmask(SIG_SETMASK, &previous_mask_, nullptr);
}

void SignalWatcher::watch()
{
    pollfd fds[2] = {{signal_fd_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents)
            return;
        signalfd_siginfo info{};
        if (!(fds[0].revents & POLLIN) || read(signal_fd_, &info, sizeof info) != sizeof info)
            continue;
        const int sig = static_cast<int>(info.ssi_signo);
        last_words_();
        // The default action and the unblocking have to precede raise(), or the signal would stay
        // pending on this thread instead of ending the process.
        signal(sig, SIG_DFL);
        sigset_t just;
        sigemptyset(&just);
        sigaddset(&just, sig);
        pthread_sigmask(SIG_UNBLOCK, &just, nullptr);
        raise(sig);
        return;
    }
}

} // namespace bgi
