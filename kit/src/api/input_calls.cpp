// waitforinput: a program that answers both keys and clicks sleeps until
// one comes (or its own timer is due) instead of looking every few
// milliseconds, which would also make every look a pause in step mode.
#include <graphics.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "api/calls.h"

int waitforinput(int milliseconds)
{
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> deadline;
    if (milliseconds >= 0)
        deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    auto& s = bgi::current();
    if (s && s->window) {
        bgi::Session& session = bgi::need_window();
        const auto came = session.input_signal.wait(session.input_seen, deadline, [&] { return !session.keys.empty(); });
        if (!came)
            return 0;
        session.input_seen = *came;
        return 1;
    }
    // Without a window the keys are standard input's bytes, which no
    // signal announces: looked for every 20 ms.
    for (;;) {
        if (kbhit())
            return 1;
        const auto now = Clock::now();
        if (deadline && now >= *deadline)
            return 0;
        const auto slice = std::chrono::milliseconds(20);
        std::this_thread::sleep_for(deadline ? std::min<Clock::duration>(slice, *deadline - now) : slice);
    }
}
