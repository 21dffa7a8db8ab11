// The console the program runs in, as it was when the window opened, and
// the one way the kit ends the process from its own threads.
#pragma once

#include <memory>

namespace bgi {

class Console {
public:
    // Remembers the console's input mode, if standard input is one. On
    // Windows the console's output code page is UTF-8 from then on, until
    // the process ends (console_win32.cpp).
    Console();
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Puts that mode back if it changed, when the program is in the
    // foreground (on Windows the code page too); never stops the process.
    void restore() const noexcept;

private:
    struct Mode;                       // the platform's words for it
    std::unique_ptr<const Mode> mode_; // none when standard input is no console
};

// Standard input as the keyboard of a program without a window: a byte a
// key. Once input has ended (or fails) every key is Escape, at once.
class InputKeys {
public:
    // Never blocks: a byte waits, or input has ended.
    bool waiting() { return ended_ || input_ready(); }
    // Blocks until a byte comes; 27 at the end of input.
    int take()
    {
        if (!ended_) {
            if (const int c = read_input_byte(); c >= 0)
                return c;
            ended_ = true;
        }
        return 27;
    }

private:
    // The platform's part: whether a read of standard input would return
    // at once (a byte, or its end), and one byte, or -1 at its end.
    static bool input_ready();
    static int read_input_byte();

    bool ended_ = false;
};

// Flushes standard output and error without waiting, puts the console back
// and ends the process with status, without running static destructors:
// the main thread may still be running and using them.
[[noreturn]] void end_process(const Console& console, int status) noexcept;

} // namespace bgi
