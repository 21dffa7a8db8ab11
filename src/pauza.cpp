// The console wait for systems without the "pause" command. On a terminal
// it reads one key without Enter or echo and puts the terminal back on every
// way out; otherwise it reads one byte, and end of input ends it at once.
#include "pauza.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

// Every signal from outside whose default ends the program, SIGPIPE (the
// prompt written to a pipe nobody reads) among them.
static const int sygnaly[] = {SIGINT,  SIGQUIT, SIGTERM, SIGHUP,  SIGPIPE,   SIGALRM,
                              SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF, SIGPWR};
static const int ile = sizeof sygnaly / sizeof sygnaly[0];
// What a signal handler needs: the terminal mode to put back, and what
// each signal did before the wait.
static termios stary, surowy;
static struct sigaction dawne[ile];
static struct sigaction dawne_wznowienie;

static void przerwanie(int sig)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &stary);
    // Then the signal does what it did before the wait (ends the program,
    // or first finishes a recording); it comes once this handler returns.
    for (int i = 0; i < ile; i++)
        if (sygnaly[i] == sig)
            sigaction(sig, &dawne[i], nullptr);
    raise(sig);
}

// Back from Ctrl+Z: the shell has put its own mode on the terminal, so the
// key would wait for Enter and show. The wait's mode goes back on.
static void wznowienie(int)
{
    if (tcgetpgrp(STDIN_FILENO) == getpgrp())
        tcsetattr(STDIN_FILENO, TCSANOW, &surowy);
}

static void jeden_bajt()
{
    char c;
    for (;;) {
        if (read(STDIN_FILENO, &c, 1) >= 0)
            return;
        // Non-blocking input (a parent's choice) with no key yet is not its end.
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd wejscie = {STDIN_FILENO, POLLIN, 0};
            poll(&wejscie, 1, -1);
        } else if (errno != EINTR) {
            return;
        }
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

    struct sigaction nowa = {};
    nowa.sa_handler = przerwanie;
    sigemptyset(&nowa.sa_mask);
    bool moje[ile] = {};
    for (int i = 0; i < ile; i++) {
        // An ignored signal stays ignored.
        sigaction(sygnaly[i], nullptr, &dawne[i]);
        if (dawne[i].sa_handler != SIG_IGN)
            moje[i] = sigaction(sygnaly[i], &nowa, nullptr) == 0;
    }

    surowy = stary;
    surowy.c_lflag &= ~(tcflag_t)(ICANON | ECHO);
    surowy.c_cc[VMIN] = 1;
    surowy.c_cc[VTIME] = 0;
    struct sigaction wznow = {};
    wznow.sa_handler = wznowienie;
    sigemptyset(&wznow.sa_mask);
    wznow.sa_flags = SA_RESTART;
    sigaction(SIGCONT, &wznow, &dawne_wznowienie);
    tcsetattr(STDIN_FILENO, TCSANOW, &surowy);
    // The prompt only once no key can be echoed any more.
    fputs(zacheta, stdout);
    fflush(stdout);

    jeden_bajt();
    // The rest of a key's sequence (an arrow sends three bytes) is not
    // left behind for the shell.
    tcflush(STDIN_FILENO, TCIFLUSH);
    sigaction(SIGCONT, &dawne_wznowienie, nullptr);
    tcsetattr(STDIN_FILENO, TCSANOW, &stary);
    for (int i = 0; i < ile; i++)
        if (moje[i])
            sigaction(sygnaly[i], &dawne[i], nullptr);
    fputs("\n", stdout);
}
