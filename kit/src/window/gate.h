// The teacher's hold on a running program: Pause (or Ctrl+P) holds it at
// its next drawing call or delay until pressed again, and in step mode
// (BGI_STEP) every pause of the program waits at the next drawing call for
// the teacher to step on. A pause is a delay, or between two drawing calls
// a busy-wait of 0.08 s of the drawing thread's processor time (so a loaded
// machine, which stretches only the wall-clock time, finds the same
// pauses), or 0.2 s of waiting that takes almost no processor (a sleep;
// shorter waits are what a busy machine makes of a write to a pipe).
// The demonstration's shortest pause, 1.3 billion empty turns, is longer
// than 0.08 s on the fastest processors made (0.16 s on the EPYC we measure on).
// The drawing thread passes through it; the window's thread holds,
// releases and steps it. A drawing call pays for it only with what is
// cheap: with step mode off and no hold, two plain loads; in step mode, a
// few relaxed loads and stores. A clock read costs as much as a putpixel,
// so while the program draws, a ticker thread of the gate's keeps a coarse
// clock in memory (a tick every few milliseconds, as coarse as the
// system's own) and watches the calls end: a whole tick without one means
// a long call or a gap, and from then on the drawing thread reads the
// clocks itself, until its next call has passed the gate and starts the
// ticker again. The ticker sleeps whenever no call ends, so a program
// waiting, held or stepped wakes nothing.
// The thread's processor clock (a system call on some machines) is read at
// most once per few milliseconds of drawing and once per gap long enough to
// be a pause.
#pragma once

#include <atomic>
#include <cstdint>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/platform.h"

namespace bgi {

class Gate {
public:
    static constexpr std::chrono::milliseconds pause_gap{80};
    static constexpr std::chrono::milliseconds sleep_gap{200};
    // At most this much processor time in a sleep_gap of waiting: a sleep.
    static constexpr std::chrono::milliseconds sleep_cpu{20};

    explicit Gate(bool step_mode);
    ~Gate();
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

    bool step_mode() const { return step_mode_.load(std::memory_order_relaxed); }

    // Without a window nobody can step: step mode is off.
    void no_teacher()
    {
        step_mode_.store(false, std::memory_order_relaxed);
        finding_.store(watching_, std::memory_order_relaxed);
    }

    // Finds the program's pauses even outside step mode, without waiting at
    // them, for whoever watches them (on_pause). Before drawing starts.
    void watch_pauses()
    {
        watching_ = true;
        finding_.store(true, std::memory_order_relaxed);
    }

    // Called on the drawing thread at each pause found, before it waits
    // there, with the pause's number (1, 2, ...): the canvas then holds the
    // picture that the pause shows. Set before drawing starts.
    void on_pause(std::function<void(int pause)> observe) { observe_ = std::move(observe); }

    // Called, on whichever thread makes the gate wait or go on, when the
    // title's note changes; the window shows it.
    void on_change(std::function<void()> notify);

    // Drawing thread: at the start of each drawing call, before any of the
    // kit's own work (rendering glyphs, say), and at its end, so that a
    // pause is the program's own time between calls; and at each delay.
    void before_drawing()
    {
        if (held_.load(std::memory_order_acquire) ||
            (finding() && (paused_ || look_.load(std::memory_order_relaxed))))
            gate_drawing();
    }
    void after_drawing()
    {
        if (!finding())
            return;
        if (look_.load(std::memory_order_relaxed)) {
            mark_call();
            return;
        }
        last_call_ = Nanos(clock_.load(std::memory_order_relaxed));
        if (last_call_ - cpu_taken_ >= cpu_sample)
            take_cpu();
        ends_.store(ends_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    void before_delay();

    // Window thread.
    void toggle_hold();
    // A step given while the program runs on to its next pause is kept for
    // that pause (a few at most).
    void step();
    // Steps given while nobody waited, kept for the pauses to come.
    int steps_ahead() const
    {
        std::lock_guard g(lock_);
        return steps_ahead_;
    }

    // What the window's status says: nothing, or how to go on (and, in
    // step mode, which pause this is: "Step 3: Space goes on").
    std::string note() const;
    // The pauses so far, and whether the program waits at the last.
    int pauses() const
    {
        std::lock_guard g(lock_);
        return steps_;
    }
    bool waiting() const
    {
        std::lock_guard g(lock_);
        return waiting_step_;
    }

private:
    using Nanos = std::chrono::nanoseconds;
    // Processor time is read again only after this much drawing: what it
    // then adds to a gap is at most this.
    static constexpr std::chrono::milliseconds cpu_sample{4};
    // The ticker's period: the coarse clock's step, and the longest call or
    // gap it lets pass before the drawing thread reads the clocks itself.
    static constexpr std::chrono::milliseconds tick{4};

    void gate_drawing();
    void take_cpu()
    {
        cpu_taken_ = last_call_;
        cpu_at_ = platform::thread_cpu_time();
    }
    void tick_on(Nanos now); // the drawing thread, while look_: the ticker runs again
    void ticker();
    void stop_ticker();
    void wait(std::unique_lock<std::mutex>& lock);
    void changed(std::unique_lock<std::mutex>& lock);
    void mark_call(); // the end of a drawing call: the gap starts

    bool finding() const { return finding_.load(std::memory_order_relaxed); }

    std::atomic<bool> step_mode_;
    bool watching_ = false;
    std::atomic<bool> finding_; // step mode or watching: the pauses are looked for
    std::function<void(int)> observe_; // set before drawing starts
    std::atomic<bool> held_{false}; // written under lock_
    mutable std::mutex lock_;
    std::condition_variable go_;
    std::function<void()> notify_;
    bool waiting_step_ = false;
    int steps_ = 0; // waits so far, counted in the title
    // Steps given while the program ran between pauses, each for a pause to
    // come; a handful at most, so that keys held down do not run it away.
    static constexpr int max_steps_ahead = 4;
    int steps_ahead_ = 0;

    // The drawing thread's own.
    bool paused_ = false; // a delay since the last drawing call
    Nanos last_call_{};   // coarse clock at the end of the last call
    Nanos cpu_at_{};      // the thread's processor time at cpu_taken_
    Nanos cpu_taken_{};   // coarse clock then, at or before last_call_

    // The ticker's clock and its watch on the calls' ends. look_: the
    // ticker has stopped (or never started) and the drawing thread reads
    // the clocks itself; set by the ticker, cleared by the drawing thread,
    // both under tick_lock_.
    std::atomic<std::int64_t> clock_{0}; // coarse clock, in ns, at the last tick
    std::atomic<std::uint64_t> ends_{0}; // drawing calls ended; the drawing thread's to write
    std::atomic<bool> look_{true};
    std::mutex tick_lock_;
    std::condition_variable tick_go_;
    bool ticking_ = false, stop_ticking_ = false; // under tick_lock_
    bool no_ticker_ = false; // it could not be started: the clocks are read at every call
    std::thread ticker_;
};

} // namespace bgi
