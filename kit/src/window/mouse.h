// The mouse as the window saw it: its last position and, for each kind of
// event (the WM_ numbers of graphics.h), whether one came since the program
// last took it, and where. The window's thread writes; the program reads.
#pragma once

#include <array>
#include <mutex>

#include "window/input_signal.h"

namespace bgi {

enum class MouseButton { left, right, middle };
enum class Press { down, up, double_click }; // double_click: a second down in the system's time

class Mouse {
public:
    static constexpr int first_kind = 0x0200; // WM_MOUSEMOVE
    static constexpr int kinds = 10;          // to WM_MBUTTONDBLCLK
    static constexpr int move_kind = first_kind;

    // A button's kinds follow the move's, three to a button in the order
    // of Press: WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, then right's, middle's.
    static constexpr int kind(MouseButton button, Press press)
    {
        return first_kind + 1 + 3 * static_cast<int>(button) + static_cast<int>(press);
    }

    struct Position {
        int x = -1, y = -1;
    };

    // Each event of a button is told to signal too, when there is one.
    explicit Mouse(InputSignal* signal = nullptr) : signal_(signal) {}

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

    InputSignal* signal_;
    mutable std::mutex lock_;
    Position position_{0, 0};
    std::array<Event, kinds> events_{};
};

} // namespace bgi
