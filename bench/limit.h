// The limit of a drawing call: the pixels the kit itself wrote for it,
// replayed as plain stores into a picture of the same size under one
// std::mutex per call, which is what any kit must at least do. A call's
// writes are found by comparing the picture before and after it, so the
// call should change every pixel it draws (a colour that differs from what
// lies under it); a pixel rewritten with its own value is not counted.
//
//   limit::Replay lim = limit::record([&] { pieslice(320, 240, 10, 55, 100); });
//   lim(n);                                   // n replays, for interleaved rounds
//   limit::measure(state, [&] { call(); });   // a Google Benchmark of the replay
#pragma once

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "api/session.h"

namespace limit {

// One run of a row's changed pixels: where it starts in the picture, where
// its values start in the replay's list, and its length.
struct Run {
    std::size_t at;
    std::size_t from;
    std::size_t length;
};

class Replay {
public:
    Replay(const bgi::Image& before, const bgi::Image& after)
        : picture_(after.pixels().size()), idle_([this] { idle(); })
    {
        const std::vector<std::uint8_t>& b = before.pixels();
        const std::vector<std::uint8_t>& a = after.pixels();
        const std::size_t width = static_cast<std::size_t>(after.width());
        for (std::size_t row = 0; row < a.size(); row += width)
            for (std::size_t x = 0; x < width;) {
                if (a[row + x] == b[row + x]) {
                    ++x;
                    continue;
                }
                const std::size_t start = x;
                while (x < width && a[row + x] != b[row + x])
                    ++x;
                runs_.push_back({row + start, values_.size(), x - start});
                values_.insert(values_.end(), a.begin() + static_cast<std::ptrdiff_t>(row + start),
                               a.begin() + static_cast<std::ptrdiff_t>(row + x));
            }
    }
    ~Replay()
    {
        {
            const std::lock_guard g(idle_lock_);
            done_ = true;
        }
        idle_done_.notify_one();
        idle_.join();
    }
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    // n replays of the call's stores, each under one hold of the mutex.
    void operator()(int n)
    {
        for (int i = 0; i < n; ++i) {
            const std::lock_guard g(lock_);
            std::uint8_t* const p = picture_.data();
            const std::uint8_t* const v = values_.data();
            for (const Run& r : runs_) {
                if (r.length >= 16) {
                    std::memcpy(p + r.at, v + r.from, r.length);
                } else {
                    for (std::size_t k = 0; k < r.length; ++k)
                        p[r.at + k] = v[r.from + k];
                }
            }
            benchmark::ClobberMemory();
        }
    }

    std::size_t pixels() const { return values_.size(); }
    std::size_t runs() const { return runs_.size(); }

private:
    // A program of the kit's always has a second thread, and with one
    // glibc's mutex takes its atomic path; so one idles while the replay lives.
    void idle()
    {
        std::unique_lock g(idle_lock_);
        idle_done_.wait(g, [this] { return done_; });
    }

    std::vector<std::uint8_t> picture_;
    std::vector<std::uint8_t> values_;
    std::vector<Run> runs_;
    std::mutex lock_;
    std::mutex idle_lock_;
    std::condition_variable idle_done_;
    bool done_ = false;
    std::thread idle_;
};

// Draws call once on the picture as it is, and keeps what it wrote.
template <class Call>
Replay record(Call&& call)
{
    bgi::detail::wait_shown();
    const bgi::Image before = bgi::detail::snapshot();
    call();
    return Replay(before, bgi::detail::snapshot());
}

// A benchmark of the call's limit: its stores replayed once an iteration.
template <class Call>
void measure(benchmark::State& state, Call&& call)
{
    Replay replay = record(call);
    for (auto _ : state)
        replay(1);
    state.counters["pixels"] = static_cast<double>(replay.pixels());
}

} // namespace limit
