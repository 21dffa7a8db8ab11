// The terminal the program runs in, as it was when the window opened, and
// the one way the kit ends the process from its own thread.
#pragma once

#include <termios.h>

namespace bgi {

class Console {
public:
    // Remembers standard input's terminal mode, if it is a terminal.
    Console();

    // Puts that mode back. Async-signal-safe.
    void restore() const noexcept;

private:
    bool tty_ = false;
    termios saved_{};
};

// Flushes standard output and error, puts the terminal back and ends the
// process with status, without running static destructors: the main thread
// may still be running and using them.
[[noreturn]] void end_process(const Console& console, int status) noexcept;

} // namespace bgi
