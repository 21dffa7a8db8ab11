// The console wait for systems without the "pause" command. On a terminal
// it reads one key without Enter or echo and puts the terminal back on every
// way out; otherwise it reads one byte, and end of input ends it at once.
#include "pauza.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

// The terminal mode to put back from a signal handler.
static termios stary;

static void przerwanie(int sig)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &stary);
    signal(sig, SIG_DFL);
    raise(sig);
}

static void jeden_bajt()
{
    char c;
    while (read(STDIN_FILENO, &c, 1) < 0 && errno == EINTR) {
    }
}

void pauza()
{
    const char* zacheta = "Press any key to continue . . . ";
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &stary) != 0) {
        fputs(zacheta, stdout);
        fflush(stdout);
        jeden_bajt();
        return;
    }

    const int sygnaly[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
    struct sigaction nowa = {};
    nowa.sa_handler = przerwanie;
    sigemptyset(&nowa.sa_mask);
    struct sigaction dawne[4];
    for (int i = 0; i < 4; i++)
        sigaction(sygnaly[i], &nowa, &dawne[i]);

    termios surowy = stary;
    surowy.c_lflag &= ~(tcflag_t)(ICANON | ECHO);
    surowy.c_cc[VMIN] = 1;
    surowy.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &surowy);
    // The prompt only once no key can be echoed any more.
    fputs(zacheta, stdout);
    fflush(stdout);

    jeden_bajt();
    // The rest of a key's sequence (an arrow sends three bytes) is not
    // left behind for the shell.
    tcflush(STDIN_FILENO, TCIFLUSH);
    tcsetattr(STDIN_FILENO, TCSANOW, &stary);
    for (int i = 0; i < 4; i++)
        sigaction(sygnaly[i], &dawne[i], nullptr);
    fputs("\n", stdout);
}
