// An abort in the web page (abort(), a failed assert, an uncaught
// exception): what the program drew and printed is on the page before the
// runtime stops it, as a desktop window still shows it then.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "window/web/web_window.h"

extern "C" void abort(void)
{
    std::fflush(stdout);
    std::fflush(stderr);
    bgi::show_last_picture();
    EM_ASM({ abort('the program called abort()'); });
    __builtin_trap();
}
