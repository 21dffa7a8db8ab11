// The mouse as the window saw it: its last position and, for each kind of
// event (the WM_ numbers of graphics.h), whether one came since the program
// last took it, and where. The window's thread writes; the program reads.
#pragma once

#include <array>
#include <mutex>

namespace bgi {

class Mouse {
public:
    static constexpr int first_kind = 0x0200; // WM_MOUSEMOVE
    static constexpr int kinds = 10;          // to WM_MBUTTONDBLCLK

    struct Position {
        int x = -1, y = -1;
    };

    // Any thread. A kind outside the table is ignored.
    void event(int kind, int x, int y);
    Position position() const;
    bool waiting(int kind) const;
    // The event's position, or -1, -1 when none came; it is taken.
    Position take(int kind);
    void clear(int kind);

private:
    struct Event {
        bool waiting = false;
        Position at;
    };
    static bool known(int kind) { return kind >= first_kind && kind < first_kind + kinds; }

    mutable std::mutex lock_;
    Position position_{0, 0};
    std::array<Event, kinds> events_{};
};

} // namespace bgi
