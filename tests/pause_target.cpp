// The demonstration's console wait on its own, for the terminal tests:
// waits with pauza(), then says "done". With "window", a window titled
// "pause-window" is open during the wait.
#include <graphics.h>

#include <cstdio>
#include <cstring>

#include "pauza.h"

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "window") == 0 &&
        initwindow(200, 100, "pause-window") != 0)
        return 3;
    pauza();
    std::printf("done\n");
    return 0;
}
