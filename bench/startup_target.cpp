// Opens a window and says so: start-up is measured to this line. With
// "close", it then says "closing" and ends through closegraph: the time to
// its exit is measured from that line.
#include <graphics.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (initwindow(600, 400, "start-up") != 0)
        return 1;
    std::printf("mapped\n");
    std::fflush(stdout);
    if (argc > 1 && std::strcmp(argv[1], "close") == 0) {
        std::printf("closing\n");
        std::fflush(stdout);
        closegraph();
    }
    return 0;
}
