// The console the program runs in, as it was when the window opened, and
// the one way the kit ends the process from its own threads.
#pragma once

#if !defined(_WIN32)
#include <termios.h>
#endif

namespace bgi {

class Console {
public:
    // Remembers the console's input mode, if standard input is one.
    Console();

    // Puts that mode back. Async-signal-safe on POSIX.
    void restore() const noexcept;

private:
    bool saved_ = false;
#if defined(_WIN32)
    unsigned long mode_ = 0; // GetConsoleMode's
#else
    termios mode_{};
#endif
};

// Standard input as the keyboard of a program without a window: a byte a
// key. Once input has ended (or fails) every key is Escape, at once.
class InputKeys {
public:
    // Never blocks: a byte waits, or input has ended.
    bool waiting();
    // Blocks until a byte comes; 27 at the end of input.
    int take();

private:
    bool ended_ = false;
};

// Flushes standard output and error, puts the console back and ends the
// process with status, without running static destructors: the main thread
// may still be running and using them.
[[noreturn]] void end_process(const Console& console, int status) noexcept;

} // namespace bgi
