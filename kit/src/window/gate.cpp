#include "window/gate.h"

#include "platform/platform.h"

#include <system_error>

namespace bgi {

Gate::Gate(bool step_mode) : step_mode_(step_mode), finding_(step_mode)
{
    mark_call();
}

Gate::~Gate()
{
    stop_ticker();
}

void Gate::stop_ticker()
{
    {
        std::lock_guard g(tick_lock_);
        stop_ticking_ = true;
    }
    tick_go_.notify_all();
    if (ticker_.joinable())
        ticker_.join();
}

// The ticker's thread: while calls end, a tick of the clock every period;
// a whole period without one sends the drawing thread to the clocks and
// the ticker to sleep until the drawing thread wakes it.
void Gate::ticker()
{
    std::unique_lock lock(tick_lock_);
    for (;;) {
        tick_go_.wait(lock, [this] { return ticking_ || stop_ticking_; });
        if (stop_ticking_)
            return;
        const std::uint64_t seen = ends_.load(std::memory_order_relaxed);
        clock_.store(platform::coarse_time().count(), std::memory_order_relaxed);
        if (tick_go_.wait_for(lock, tick, [this] { return stop_ticking_; }))
            return;
        if (ends_.load(std::memory_order_relaxed) == seen) {
            look_.store(true, std::memory_order_relaxed);
            ticking_ = false;
        }
    }
}

void Gate::tick_on(Nanos now)
{
    if (no_ticker_)
        return;
    {
        std::lock_guard g(tick_lock_);
        if (stop_ticking_)
            return;
        // The clock as the drawing thread has just read it, until the
        // ticker's first tick: the calls that end before then are timed
        // from here, not from before the gap.
        clock_.store(now.count(), std::memory_order_relaxed);
        ticking_ = true;
        look_.store(false, std::memory_order_relaxed);
    }
    if (!ticker_.joinable()) {
        try {
            ticker_ = std::thread([this] { ticker(); });
        } catch (const std::system_error&) {
            // No thread to spare: every call reads the clocks, as it may.
            std::lock_guard g(tick_lock_);
            no_ticker_ = true;
            ticking_ = false;
            look_.store(true, std::memory_order_relaxed);
            return;
        }
    }
    tick_go_.notify_one();
}

void Gate::on_change(std::function<void()> notify)
{
    std::lock_guard g(lock_);
    notify_ = std::move(notify);
}

void Gate::changed(std::unique_lock<std::mutex>& lock)
{
    const std::function<void()> notify = notify_;
    lock.unlock();
    if (notify)
        notify();
    lock.lock();
}

void Gate::wait(std::unique_lock<std::mutex>& lock)
{
    while (held_.load(std::memory_order_relaxed) || waiting_step_)
        go_.wait(lock);
}

void Gate::mark_call()
{
    last_call_ = platform::coarse_time();
    if (last_call_ - cpu_taken_ >= cpu_sample)
        take_cpu();
    ends_.store(ends_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

void Gate::gate_drawing()
{
    bool pause = paused_;
    paused_ = false;
    // The ticker stopped (a long call or gap, or none yet): the clock is
    // read here, and once past the gate the ticker runs again for the calls
    // to come.
    const bool look = finding() && look_.load(std::memory_order_relaxed);
    if (finding() && !pause) {
        const Nanos wall = platform::coarse_time() - last_call_;
        // Processor time cannot outrun the wall clock: a short gap is no pause.
        if (wall >= pause_gap) {
            const Nanos cpu = platform::thread_cpu_time() - cpu_at_;
            pause = cpu >= pause_gap || (wall >= sleep_gap && cpu < sleep_cpu);
        }
    }
    if (finding() && pause && observe_) {
        // Numbered as the pause about to be counted, which only this thread counts.
        int number;
        {
            std::lock_guard g(lock_);
            number = steps_ + 1;
        }
        observe_(number);
    }
    std::unique_lock lock(lock_);
    if (finding() && pause)
        ++steps_;
    if (step_mode() && pause) {
        // A step given ahead, while the program was still on its way here,
        // is this pause's.
        if (steps_ahead_ > 0) {
            --steps_ahead_;
        } else {
            waiting_step_ = true;
            changed(lock);
        }
    }
    if (held_.load(std::memory_order_relaxed) || waiting_step_)
        wait(lock);
    lock.unlock();
    mark_call();
    if (look)
        tick_on(last_call_);
}

void Gate::before_delay()
{
    paused_ = true;
    std::unique_lock lock(lock_);
    wait(lock);
}

void Gate::toggle_hold()
{
    std::unique_lock lock(lock_);
    const bool held = !held_.load(std::memory_order_relaxed);
    held_.store(held, std::memory_order_release);
    if (!held)
        go_.notify_all();
    changed(lock);
}

void Gate::step()
{
    std::unique_lock lock(lock_);
    if (!step_mode())
        return;
    if (!waiting_step_) {
        // Pressed again before the program reached its next pause: kept for
        // that pause, so that two presses step twice however fast.
        if (steps_ahead_ < max_steps_ahead)
            ++steps_ahead_;
        return;
    }
    waiting_step_ = false;
    go_.notify_all();
    changed(lock);
}

std::string Gate::note() const
{
    std::lock_guard g(lock_);
    if (held_.load(std::memory_order_relaxed))
        return "Held: Pause goes on";
    if (waiting_step_)
        return "Step " + std::to_string(steps_) + ": Space goes on";
    return "";
}

} // namespace bgi
