/*
 * Stops the drawing thread while the program is held or a step is due, and lets the window's
 * thread release it. The flags are guarded by one mutex, and the waiting side tests them again
 * after every wake-up.
 */
#include "gate.h"

#include "platform.h"

namespace bgi {

Gate::Gate(bool step_mode) : step_mode_(step_mode)
{
    mark_call();
}

void Gate::on_change(std::function<void()> notify)
{
    std::lock_guard g(lock_);
    notify_ = std::move(notify);
}

// Needs the lock held and returns with it held, but drops it during the callback so that this may
// call note(). The flags can change meanwhile, so callers must test them afresh.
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
    while (held_ || waiting_step_)
        go_.wait(lock);
}

void Gate::mark_call()
{
    last_call_ = Clock::now();
    last_cpu_ = platform::thread_cpu_time();
}

void Gate::before_drawing()
{
    std::unique_lock lock(lock_);
    const auto wall = Clock::now() - last_call_;
    const auto cpu = platform::thread_cpu_time() - last_cpu_;
    const bool busy_wait = cpu >= pause_gap;
    const bool slept = wall >= pause_gap && cpu < sleep_cpu;
    // With a gap of 300 ms, 5 ms of processor time counts as a sleep, 250 ms as a busy-wait, and
    // 50 ms as neither.
    if (step_mode_.load() && (paused_ || busy_wait || slept)) {
        waiting_step_ = true;
        ++steps_;
        changed(lock);
    }
    paused_ = false;
    if (held_ || waiting_step_)
        wait(lock);
    mark_call();
}

void Gate::after_drawing()
{
    std::lock_guard g(lock_);
    mark_call();
}

void Gate::before_delay()
{
    std::unique_lock lock(lock_);
    paused_ = true;
    wait(lock);
}

void Gate::toggle_hold()
{
    std::unique_lock lock(lock_);
    held_ = !held_;
    if (!held_)
        go_.notify_all();
    changed(lock);
}

void Gate::step()
{
    std::unique_lock lock(lock_);
    if (!waiting_step_)
        return;
    waiting_step_ = false;
    go_.notify_all();
    changed(lock);
}

std::string Gate::note() const
{
    std::lock_guard g(lock_);
    if (held_)
        return " (held: Pause goes on)";
    if (waiting_step_)
        return " (step " + std::to_string(steps_) + ": Space goes on)";
    return "";
}

} // namespace bgi
