#include "window/gate.h"

#include "platform/platform.h"

namespace bgi {

Gate::Gate(bool step_mode) : step_mode_(step_mode), finding_(step_mode)
{
    mark_call();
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
    if (last_call_ - cpu_taken_ >= cpu_sample) {
        cpu_taken_ = last_call_;
        cpu_at_ = platform::thread_cpu_time();
    }
}

void Gate::gate_drawing()
{
    bool pause = paused_;
    paused_ = false;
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
