// A signal the program leaves at its default is caught by a handler that
// only tells the watcher's thread, through a pipe; that thread says the last
// words and then lets the signal do what it would have done. The handler is
// an ordinary disposition: a program that later installs its own replaces
// it, and its own handler runs, as without the kit.
#include "platform/signals.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <system_error>
#include <thread>

namespace bgi {

namespace {

// Every signal whose default ends the process and that comes from outside
// (a crash's own signals are left to the crash).
constexpr std::array watched_signals{SIGHUP,  SIGINT,  SIGQUIT, SIGPIPE,   SIGALRM, SIGTERM,
                                     SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF, SIGPWR};

sigset_t watched_set()
{
    sigset_t set;
    sigemptyset(&set);
    for (int sig : watched_signals)
        sigaddset(&set, sig);
    return set;
}

// The write end of the watcher's pipe: a handler has no other way in.
volatile sig_atomic_t notify_fd = -1;
// The process whose thread watches: a child of fork shares the pipe but
// has no watcher, and its signals must not end the parent.
volatile sig_atomic_t watching_process = 0;

void on_signal(int sig)
{
    const int saved = errno;
    if (getpid() != watching_process) {
        // As by default: the signal, held back while this handler runs, comes again when it returns.
        signal(sig, SIG_DFL);
        raise(sig);
        errno = saved;
        return;
    }
    const unsigned char byte = static_cast<unsigned char>(sig);
    if (write(notify_fd, &byte, 1) < 0) {
        // Full of earlier signals: the watcher is already ending the process.
    }
    errno = saved;
    if (sig == SIGPIPE) {
        // The thread whose write found no reader goes no further, as by
        // default, until the watcher ends the process; bounded, in case
        // this thread holds what the last words need.
        timespec rest{1, 0};
        while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
        }
    }
}

bool is_ours(const struct sigaction& a)
{
    return !(a.sa_flags & SA_SIGINFO) && a.sa_handler == on_signal;
}

} // namespace

struct SignalsHeldBack::Mask {
    sigset_t signals;
};

SignalsHeldBack::SignalsHeldBack() : previous_(std::make_unique<Mask>())
{
    const sigset_t set = watched_set();
    pthread_sigmask(SIG_BLOCK, &set, &previous_->signals);
}

SignalsHeldBack::~SignalsHeldBack()
{
    pthread_sigmask(SIG_SETMASK, &previous_->signals, nullptr);
}

struct SignalWatcher::Impl {
    void watch()
    {
        pollfd in{pipe[0], POLLIN, 0};
        for (;;) {
            unsigned char sig = 0;
            if (poll(&in, 1, -1) < 0 || read(pipe[0], &sig, 1) != 1)
                continue;
            if (sig == 0)
                return; // the watcher is going away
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
    int pipe[2] = {-1, -1};
    std::array<struct sigaction, watched_signals.size()> previous{};
    std::array<bool, watched_signals.size()> caught{};
    std::thread thread;
};

SignalWatcher::SignalWatcher() : impl_(std::make_unique<Impl>())
{
    if (pipe2(impl_->pipe, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot make the signal watcher's pipe");
    // A burst of signals must never block a handler.
    fcntl(impl_->pipe[1], F_SETFL, O_NONBLOCK);
    notify_fd = impl_->pipe[1];
    watching_process = getpid();
    struct sigaction ours{};
    ours.sa_handler = on_signal;
    ours.sa_flags = SA_RESTART;
    sigemptyset(&ours.sa_mask);
    for (std::size_t i = 0; i < watched_signals.size(); ++i) {
        struct sigaction& was = impl_->previous[i];
        // Only what the program leaves at the default: an ignored or
        // handled signal stays the program's.
        if (sigaction(watched_signals[i], nullptr, &was) == 0 && !(was.sa_flags & SA_SIGINFO) &&
            was.sa_handler == SIG_DFL)
            impl_->caught[i] = sigaction(watched_signals[i], &ours, nullptr) == 0;
    }
}

void SignalWatcher::start(std::function<void()> last_words)
{
    impl_->last_words = std::move(last_words);
    impl_->thread = std::thread([this] { impl_->watch(); });
}

SignalWatcher::~SignalWatcher()
{
    for (std::size_t i = 0; i < watched_signals.size(); ++i) {
        struct sigaction now{};
        // A handler the program installed since is left in place.
        if (impl_->caught[i] && sigaction(watched_signals[i], nullptr, &now) == 0 && is_ours(now))
            sigaction(watched_signals[i], &impl_->previous[i], nullptr);
    }
    if (impl_->thread.joinable()) {
        const unsigned char stop = 0;
        while (write(impl_->pipe[1], &stop, 1) < 0 && errno == EAGAIN) {
            // Full of signals the watcher is taking: it makes room.
            std::this_thread::yield();
        }
        impl_->thread.join();
    }
    notify_fd = -1;
    close(impl_->pipe[0]);
    close(impl_->pipe[1]);
}

} // namespace bgi
