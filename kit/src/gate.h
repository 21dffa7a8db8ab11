// The teacher's hold on a running program: Pause (or Ctrl+P) holds it at
// its next drawing call or delay until pressed again, and in step mode
// (BGI_STEP) every pause of the program waits at the next drawing call for
// the teacher to step on. A pause is a delay, or between two drawing calls
// a busy-wait of 0.2 s of the drawing thread's processor time (so a loaded
// machine, which stretches only the wall-clock time, finds the same
// pauses), or 0.2 s of waiting that takes almost no processor (a sleep).
// The drawing thread passes through it; the window's thread holds,
// releases and steps it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

namespace bgi {

class Gate {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds pause_gap{200};
    // At most this much processor time in a pause_gap of waiting: a sleep.
    static constexpr std::chrono::milliseconds sleep_cpu{20};

    explicit Gate(bool step_mode);

    bool step_mode() const { return step_mode_.load(); }

    // Without a window nobody can step: step mode is off.
    void no_teacher() { step_mode_.store(false); }

    // Called, on whichever thread makes the gate wait or go on, when the
    // title's note changes; the window shows it.
    void on_change(std::function<void()> notify);

    // Drawing thread: at the start of each drawing call, before any of the
    // kit's own work (rendering glyphs, say), and at its end, so that a
    // pause is the program's own time between calls; and at each delay.
    void before_drawing();
    void after_drawing();
    void before_delay();

    // Window thread.
    void toggle_hold();
    // A step given while the program is not waiting for one is ignored.
    void step();

    // What the window's title adds: nothing, or how to go on (and, in step
    // mode, which pause this is).
    std::string note() const;

private:
    void wait(std::unique_lock<std::mutex>& lock);
    void changed(std::unique_lock<std::mutex>& lock);

    std::atomic<bool> step_mode_;
    mutable std::mutex lock_;
    std::condition_variable go_;
    std::function<void()> notify_;
    bool held_ = false;
    bool waiting_step_ = false;
    bool paused_ = false; // a delay since the last drawing call
    int steps_ = 0;       // waits so far, counted in the title
    void mark_call(); // the end of a drawing call: the gap starts

    Clock::time_point last_call_ = Clock::now();
    std::chrono::nanoseconds last_cpu_{}; // the drawing thread's, then
};

} // namespace bgi
