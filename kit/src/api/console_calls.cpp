// What programs for the classic DOS compilers took from their stdlib.h,
// conio.h and dos.h besides graphics: random numbers, itoa, the text
// screen's clrscr, gotoxy, colours and cprintf over the program's console,
// and the speaker's sound and nosound.
#include <graphics.h>
#include <conio.h>
#include <dos.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/platform.h"
#include "api/calls.h"
#include "platform/speaker.h"
#include "platform/text_console.h"

int bgi_random(int num)
{
    return num > 0 ? std::rand() % num : 0;
}

void randomize(void)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

#if !defined(_WIN32) // Windows's C runtime has its own
char* itoa(int value, char* string, int radix)
{
    if (!string)
        return string;
    if (radix < 2 || radix > 36) {
        string[0] = '\0';
        return string;
    }
    // Negative in base 10 only; in other bases the bits, as unsigned.
    const bool negative = radix == 10 && value < 0;
    unsigned long magnitude = negative ? 0ul - static_cast<unsigned long>(static_cast<long>(value))
                                       : static_cast<unsigned>(value);
    char digits[40];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdefghijklmnopqrstuvwxyz"[magnitude % static_cast<unsigned>(radix)];
        magnitude /= static_cast<unsigned>(radix);
    } while (magnitude);
    char* out = string;
    if (negative)
        *out++ = '-';
    while (n)
        *out++ = digits[--n];
    *out = '\0';
    return string;
}
#endif

void clrscr(void)
{
    bgi::text_console::clear();
}

void gotoxy(int x, int y)
{
    bgi::text_console::move_to(x, y);
}

void textcolor(int newcolor)
{
    bgi::kit().text_colour = newcolor & 15; // the blink bit is left out
}

void textbackground(int newcolor)
{
    bgi::kit().text_background = newcolor & 7;
}

int cputs(const char* str)
{
    if (!str)
        return -1;
    return bgi::text_console::write(str, bgi::kit().text_colour, bgi::kit().text_background) ? 0 : -1;
}

int cprintf(const char* format, ...)
{
    if (!format)
        return -1;
    std::va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (n > 0) {
        text.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<std::size_t>(n));
    }
    va_end(again);
    if (n < 0)
        return n;
    // As printf: the count of what went out, or -1 when standard output failed.
    return bgi::text_console::write(text, bgi::kit().text_colour, bgi::kit().text_background) ? n : -1;
}

void sound(unsigned frequency)
{
    bgi::Kit& k = bgi::kit();
    if (!k.speaker) {
        // The child of a fork has no audio thread to stop: it lets go of
        // its parent's speaker without closing it.
        [[maybe_unused]] static const bool forgets_in_a_child = [] {
            bgi::platform::on_fork_child([] { (void)bgi::kit().speaker.release(); });
            return true;
        }();
        k.speaker = bgi::open_speaker();
    }
    k.speaker->play(frequency > 20000 ? 20000 : static_cast<int>(frequency));
}

void nosound(void)
{
    if (bgi::Kit& k = bgi::kit(); k.speaker)
        k.speaker->play(0);
}
