// Which gaps between two drawing calls are pauses for step mode: a sleep
// and a busy-wait of 0.08 s of processor time are; a shorter busy-wait is
// not, however long a loaded machine stretches it.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "window/gate.h"
#include "api/switch_word.h"
#include "platform/platform.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

void busy_for(std::chrono::nanoseconds cpu)
{
    const auto end = bgi::platform::thread_cpu_time() + cpu;
    while (bgi::platform::thread_cpu_time() < end) {
    }
}

// Runs gap between two drawing calls in step mode; whether the second
// waited for a step (given at once), and how long the gap took.
std::pair<bool, Clock::duration> pause_after(const std::function<void()>& gap)
{
    bgi::Gate gate(true);
    bool waited = false;
    gate.on_change([&] {
        if (!gate.note().empty()) {
            waited = true;
            gate.step();
        }
    });
    gate.before_drawing();
    gate.after_drawing();
    const auto start = Clock::now();
    gap();
    const auto took = Clock::now() - start;
    gate.before_drawing();
    gate.after_drawing();
    return {waited, took};
}

// A machine loaded just here: a spinning thread shares this thread's core.
class SharedCore {
public:
    SharedCore()
    {
        CPU_ZERO(&one_);
        CPU_SET(sched_getcpu(), &one_);
        pthread_getaffinity_np(pthread_self(), sizeof was_, &was_);
        pthread_setaffinity_np(pthread_self(), sizeof one_, &one_);
        spinner_ = std::thread([this] {
            pthread_setaffinity_np(pthread_self(), sizeof one_, &one_);
            while (!stop_)
                std::atomic_signal_fence(std::memory_order_seq_cst);
        });
    }
    ~SharedCore()
    {
        stop_ = true;
        spinner_.join();
        pthread_setaffinity_np(pthread_self(), sizeof was_, &was_);
    }

private:
    cpu_set_t one_, was_;
    std::atomic<bool> stop_{false};
    std::thread spinner_;
};

// BGI_STEP's words: the usual ones for on and off, in any case, and any
// number; anything else is neither (warned about and ignored).
TEST(StepSetting, TakesTheUsualWordsForOnAndOff)
{
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"1", true},      {"yes", true},  {"TRUE", true},        {"On", true},   {"2", true},
        {"0", false},     {"00", false},  {"no", false},         {"False", false}, {"OFF", false},
        {"maybe", std::nullopt}, {"1x", std::nullopt}, {" on", std::nullopt}, {"-1", std::nullopt}};
    for (const auto& [word, want] : cases)
        EXPECT_EQ(bgi::switch_word(word), want) << word;
}

TEST(StepPauses, ASleepOrALongBusyWaitIsAPauseAShortBusyWaitIsNotHoweverStretched)
{
    EXPECT_FALSE(pause_after([] {}).first) << "calls back to back";
    EXPECT_TRUE(pause_after([] { std::this_thread::sleep_for(300ms); }).first) << "a sleep";
    EXPECT_TRUE(pause_after([] { busy_for(100ms); }).first) << "a busy-wait of 0.1 s";
    EXPECT_FALSE(pause_after([] { busy_for(40ms); }).first) << "a busy-wait of 0.04 s";
    const SharedCore loaded;
    const auto [waited, took] = pause_after([] { busy_for(60ms); });
    ASSERT_GE(took, 100ms) << "the shared core did not stretch the busy-wait";
    EXPECT_FALSE(waited) << "0.06 s of processor stretched to "
                         << std::chrono::duration<double>(took).count() << " s";
}

// A teacher who steps on at once each time the gate waits, counting the waits.
void step_at_each_wait(bgi::Gate& gate, int& waits)
{
    gate.on_change([&gate, &waits] {
        if (!gate.note().empty()) {
            ++waits;
            gate.step();
        }
    });
}

// A delay is one pause: the drawing call after it waits for a step, and
// the calls after that go on at once.
TEST(StepPauses, ADelayHoldsOnlyTheNextDrawingCall)
{
    bgi::Gate gate(true);
    int waits = 0;
    step_at_each_wait(gate, waits);
    gate.before_drawing();
    gate.after_drawing();
    gate.before_delay();
    for (int call = 0; call < 3; ++call) {
        gate.before_drawing();
        gate.after_drawing();
    }
    EXPECT_EQ(waits, 1);
}

// Steps given while the program runs between pauses are kept, each for a
// pause to come, up to four: two Spaces step twice however fast, and a key
// held down does not run the program away.
TEST(StepPauses, StepsGivenAheadPassThePausesToComeUpToFour)
{
    struct Case {
        int ahead, pauses, waits;
    };
    for (const Case& c : {Case{0, 3, 3}, Case{2, 3, 1}, Case{6, 6, 2}}) {
        SCOPED_TRACE(c.ahead);
        bgi::Gate gate(true);
        int waits = 0;
        step_at_each_wait(gate, waits);
        for (int i = 0; i < c.ahead; ++i)
            gate.step();
        for (int p = 0; p < c.pauses; ++p) {
            gate.before_delay();
            gate.before_drawing();
            gate.after_drawing();
        }
        EXPECT_EQ(waits, c.waits);
    }
}

// A program in step mode, stepped on at once each time the gate waits:
// which of its drawing calls (0, 1, ...) waited.
class SteppedProgram {
public:
    SteppedProgram()
    {
        gate_.on_change([this] {
            if (!gate_.note().empty()) {
                waited.push_back(calls_);
                gate_.step();
            }
        });
    }
    // One drawing call, `during` the kit's work inside it.
    void draw(const std::function<void()>& during = {})
    {
        gate_.before_drawing();
        if (during)
            during();
        gate_.after_drawing();
        ++calls_;
    }
    // Calls back to back for `length`.
    void draw_for(Clock::duration length)
    {
        for (const auto end = Clock::now() + length; Clock::now() < end;)
            draw();
    }
    int calls() const { return calls_; }
    std::vector<int> waited;

private:
    bgi::Gate gate_{true};
    int calls_ = 0;
};

// The gate times the calls without reading a clock at each: a long call is
// no gap, a pause after a run of quick calls holds the very call after it,
// and a second of drawing does not count towards the next gap's processor
// time; the same with another thread on this one's core.
TEST(StepPauses, AreFoundAtTheCallAfterThemHoweverTheCallsBeforeRan)
{
    struct Case {
        const char* what;
        std::function<std::vector<int>(SteppedProgram&)> run; // returns the calls that should wait
        bool loaded = false;
    };
    const auto sleep_for = [](auto d) { return [d] { std::this_thread::sleep_for(d); }; };
    const Case cases[] = {
        {"a call of 0.3 s, then another at once",
         [&](SteppedProgram& p) {
             p.draw();
             p.draw(sleep_for(300ms));
             p.draw();
             return std::vector<int>{};
         }},
        {"a call of 0.15 s of processor, then another at once",
         [&](SteppedProgram& p) {
             p.draw();
             p.draw([] { busy_for(150ms); });
             p.draw();
             return std::vector<int>{};
         }},
        {"0.05 s of calls, then a sleep",
         [&](SteppedProgram& p) {
             p.draw_for(50ms);
             const int after = p.calls();
             std::this_thread::sleep_for(300ms);
             p.draw();
             p.draw();
             return std::vector<int>{after};
         }},
        {"0.05 s of calls, then a busy-wait of 0.1 s",
         [&](SteppedProgram& p) {
             p.draw_for(50ms);
             const int after = p.calls();
             busy_for(100ms);
             p.draw();
             return std::vector<int>{after};
         }},
        {"a second of calls, then 0.04 s busy and 0.06 s asleep",
         [&](SteppedProgram& p) {
             p.draw_for(1s);
             busy_for(40ms);
             std::this_thread::sleep_for(60ms);
             p.draw();
             return std::vector<int>{};
         }},
        {"calls 10 ms apart",
         [&](SteppedProgram& p) {
             for (int i = 0; i < 30; ++i) {
                 p.draw();
                 std::this_thread::sleep_for(10ms);
             }
             return std::vector<int>{};
         }},
        {"two sleeps with one call between",
         [&](SteppedProgram& p) {
             p.draw();
             std::this_thread::sleep_for(300ms);
             p.draw();
             std::this_thread::sleep_for(300ms);
             p.draw();
             return std::vector<int>{1, 2};
         }},
        {"0.05 s of calls, then a sleep, sharing the core",
         [&](SteppedProgram& p) {
             p.draw_for(50ms);
             const int after = p.calls();
             std::this_thread::sleep_for(300ms);
             p.draw();
             return std::vector<int>{after};
         },
         true},
        {"0.05 s of calls, then a busy-wait of 0.1 s, sharing the core",
         [&](SteppedProgram& p) {
             p.draw_for(50ms);
             const int after = p.calls();
             busy_for(100ms);
             p.draw();
             return std::vector<int>{after};
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<SharedCore> loaded;
        if (c.loaded)
            loaded.emplace();
        SteppedProgram program;
        const std::vector<int> want = c.run(program);
        EXPECT_EQ(program.waited, want);
    }
}

// The state letter of a thread of this process (R running, S sleeping ...).
char thread_state(pid_t tid)
{
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/stat");
    const std::string stat(std::istreambuf_iterator<char>(in), {});
    const auto end_of_name = stat.rfind(')');
    return end_of_name == std::string::npos || end_of_name + 2 >= stat.size() ? '?' : stat[end_of_name + 2];
}

// A program held at its next drawing call goes on when the hold is let go.
TEST(Hold, LettingItGoWakesTheProgramHeldAtItsNextDrawingCall)
{
    auto* gate = new bgi::Gate(false); // left behind if the program never wakes
    gate->toggle_hold();
    std::atomic<pid_t> tid{0};
    std::promise<void> drew;
    std::thread program([&] {
        tid = static_cast<pid_t>(syscall(SYS_gettid));
        gate->before_drawing();
        gate->after_drawing();
        drew.set_value();
    });
    // Held there: its thread asleep, which nothing but the gate puts it to.
    while (tid == 0 || thread_state(tid) != 'S')
        std::this_thread::yield();
    gate->toggle_hold();
    if (drew.get_future().wait_for(10s) != std::future_status::ready) {
        program.detach();
        FAIL() << "the program stayed held after the hold was let go";
    }
    program.join();
    delete gate;
}

} // namespace
