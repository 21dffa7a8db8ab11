// The picture's lock, biased towards the one thread that draws (its
// owner): a drawing call takes it with two plain stores and a load, no
// atomic read-modify-write, while the kit's other threads (the window's,
// the recording's), which take it a few dozen times a frame, pay instead
// with a barrier the system runs on every thread of the process (Linux's
// membarrier). Where there is none, both sides use ordinary fences.
// Not for: more than one drawing thread; the owner is whoever draws.
#pragma once

#include <atomic>
#include <thread>

#include "draw/brief_mutex.h"
#include "platform/address_wait.h"
#include "platform/platform.h"

namespace bgi {

class OwnerMutex {
public:
    OwnerMutex() : asymmetric_(platform::enable_process_barrier()) {}

    // The drawing thread.
    void lock_owner()
    {
#if defined(__SANITIZE_THREAD__)
        // ThreadSanitizer cannot see the process barrier: a plain mutex,
        // which the drawing thread hands over to a thread waiting for it
        // rather than taking it again call after call.
        while (others_waiting_.load(std::memory_order_acquire) > 0)
            std::this_thread::yield();
        others_.lock();
#else
        owner_in_.store(true, std::memory_order_relaxed);
        barrier();
        if (other_in_.load(std::memory_order_acquire))
            lock_owner_slow();
#endif
    }
    void unlock_owner()
    {
#if defined(__SANITIZE_THREAD__)
        others_.unlock();
#else
        if (owner_has_others_) {
            owner_has_others_ = false;
            others_.unlock();
            return;
        }
        owner_in_.store(false, std::memory_order_release);
        barrier();
        if (other_in_.load(std::memory_order_relaxed))
            platform::wake_all(owner_in_);
#endif
    }

    // Any other thread.
    void lock()
    {
#if defined(__SANITIZE_THREAD__)
        others_waiting_.fetch_add(1, std::memory_order_acq_rel);
        others_.lock();
        others_waiting_.fetch_sub(1, std::memory_order_acq_rel);
#else
        others_.lock();
#endif
#if !defined(__SANITIZE_THREAD__)
        // A drawing call waiting for the picture goes first: the window
        // takes it band after band, and would otherwise keep it a frame.
        while (owner_waiting_.load(std::memory_order_acquire)) {
            others_.unlock();
            platform::wait_while(owner_waiting_, true, std::memory_order_acquire);
            others_.lock();
        }
        other_in_.store(true, std::memory_order_relaxed);
        // Now either the owner sees other_in_, or this thread sees owner_in_.
        if (asymmetric_)
            platform::process_barrier();
        else
            std::atomic_thread_fence(std::memory_order_seq_cst);
        // A drawing call holds it for microseconds: wait for its end.
        for (int i = 0; i < spins && owner_in_.load(std::memory_order_acquire); ++i)
            relax();
        while (owner_in_.load(std::memory_order_acquire))
            platform::wait_while(owner_in_, true, std::memory_order_acquire);
#endif
    }
    void unlock()
    {
#if !defined(__SANITIZE_THREAD__)
        other_in_.store(false, std::memory_order_release);
#endif
        others_.unlock();
    }

private:
    static constexpr int spins = 2000;

    // Between the owner's store and its load: nothing more than keeping the
    // compiler's order where the other side runs the process barrier.
    void barrier() const
    {
        if (asymmetric_)
            std::atomic_signal_fence(std::memory_order_seq_cst);
        else
            std::atomic_thread_fence(std::memory_order_seq_cst);
    }

    // Another thread has the picture or is about to: step back, and wait
    // for it as the others do.
    void lock_owner_slow()
    {
        owner_in_.store(false, std::memory_order_release);
        platform::wake_all(owner_in_);
        owner_waiting_.store(true, std::memory_order_release);
        others_.lock();
        owner_waiting_.store(false, std::memory_order_release);
        platform::wake_all(owner_waiting_);
        owner_has_others_ = true;
    }

    static void relax() { platform::spin_pause(); }

    const bool asymmetric_;
    std::atomic<bool> owner_in_{false}; // written by the owner only
    std::atomic<bool> other_in_{false}; // written under others_
    std::atomic<bool> owner_waiting_{false}; // the owner's slow path is waiting for others_
#if defined(__SANITIZE_THREAD__)
    std::atomic<int> others_waiting_{0}; // threads waiting for others_ (that build's lock alone)
#endif
    bool owner_has_others_ = false;     // the owner's own
    BriefMutex others_;                 // among the other threads, and the owner's slow path
};

// The two sides as BasicLockable, for std::lock_guard.
class OwnerSide {
public:
    explicit OwnerSide(OwnerMutex& m) : m_(m) {}
    void lock() { m_.lock_owner(); }
    void unlock() { m_.unlock_owner(); }

private:
    OwnerMutex& m_;
};

} // namespace bgi
