// Runs the program named by its arguments with standard input made
// non-blocking first, as a parent process may leave it.
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const int flags = fcntl(STDIN_FILENO, F_GETFL);
    if (flags < 0 || fcntl(STDIN_FILENO, F_SETFL, flags | O_NONBLOCK) != 0)
        return 3;
    execv(argv[1], argv + 1);
    return 4;
}
