// A program for the signal and console tests, recording (BGI_RECORD) in a
// 200 x 100 window; what it does after the window opens is argv[1]:
//   own-handler   installs its own SIGINT handler, says "ready", and once
//                 the handler has run draws a line, says "handled", ends 0;
//   chatter       draws a line, says "ready", then prints lines for ever;
//   draw          draws 40 frames of rectangles and returns 0;
//   closegraph    the same, then closegraph, says "closed", returns 0;
//   text          writes a line of text in the sans-serif font;
//   huge          (instead of the usual window) opens one of 16384 x 16384;
//   xor-poly      draws an XOR outline of 300,000 points across the window;
//   big-poly      fills a polygon of 20 million points;
//   fork          draws a line, forks a child that returns from main (after
//                 a SIGTERM to itself, with "term" as argv[2]), waits for it,
//                 says "child N" (its wait status), draws a bar and returns 0.
#include <graphics.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t interrupted = 0;

void on_interrupt(int)
{
    interrupted = 1;
}

void say(const char* text)
{
    const auto n = static_cast<ssize_t>(std::strlen(text));
    if (write(STDOUT_FILENO, text, static_cast<size_t>(n)) != n)
        _exit(4);
}

void frames()
{
    for (int i = 0; i < 40; ++i) {
        setfillstyle(SOLID_FILL, 1 + i % 15);
        bar((i * 37) % 180, (i * 23) % 80, (i * 37) % 180 + 20, (i * 23) % 80 + 20);
        delay(25);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "huge") == 0)
        return initwindow(16384, 16384, "huge") == 0 ? 0 : 3;
    if (argc < 2 || initwindow(200, 100, "signals") != 0)
        return 3;
    if (std::strcmp(argv[1], "xor-poly") == 0) {
        std::vector<int> points(2 * 300000);
        for (std::size_t i = 0; i < points.size(); i += 2)
            points[i] = i % 4 ? 0 : 199, points[i + 1] = static_cast<int>(i / 2 % 100);
        setwritemode(XOR_PUT);
        drawpoly(static_cast<int>(points.size() / 2), points.data());
        say("drawn\n");
        return 0;
    }
    if (std::strcmp(argv[1], "big-poly") == 0) {
        std::vector<int> points(2 * 20000000, 50);
        fillpoly(static_cast<int>(points.size() / 2), points.data());
        return 0;
    }
    const char* what = argv[1];
    if (std::strcmp(what, "own-handler") == 0) {
        struct sigaction a{};
        a.sa_handler = on_interrupt;
        sigemptyset(&a.sa_mask);
        sigaction(SIGINT, &a, nullptr);
        say("ready\n");
        while (!interrupted)
            pause();
        line(0, 0, 199, 99);
        say("handled\n");
        return 0;
    }
    if (std::strcmp(what, "chatter") == 0) {
        line(0, 0, 199, 99);
        say("ready\n");
        for (long n = 0;; ++n) {
            std::printf("line %ld\n", n);
            std::fflush(stdout);
        }
    }
    if (std::strcmp(what, "draw") == 0 || std::strcmp(what, "closegraph") == 0) {
        frames();
        if (what[0] == 'c') {
            closegraph();
            say("closed\n");
        }
        return 0;
    }
    if (std::strcmp(what, "fork") == 0) {
        line(0, 0, 199, 99);
        const pid_t child = fork();
        if (child == 0) {
            if (argc > 2 && std::strcmp(argv[2], "term") == 0)
                raise(SIGTERM);
            return 0;
        }
        int status = -1;
        waitpid(child, &status, 0);
        std::printf("child %d\n", status);
        std::fflush(stdout);
        setfillstyle(SOLID_FILL, GREEN);
        bar(10, 10, 50, 50);
        return 0;
    }
    if (std::strcmp(what, "text") == 0) {
        settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 2);
        outtextxy(5, 5, "Zloty podzial");
        return 0;
    }
    return 2;
}
