/* For the web page's tests: a request of 1 GB, then a checked loop of
 * 64 MB pieces until malloc says no, as a program that checks for NULL
 * does; each says what it got. */
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    enum { piece = 64 << 20 };
    static char* pieces[256];
    int n = 0;
    char* big = malloc((size_t)1 << 30);
    printf("1 GB: %s\n", big ? "given" : "NULL");
    free(big);
    while (n < 256 && (pieces[n] = malloc(piece)) != NULL) {
        pieces[n][0] = pieces[n][piece - 1] = 1; /* touched, as used memory is */
        n++;
    }
    printf(n < 256 ? "no more memory after %d pieces of 64 MB\n" : "%d pieces and no end\n", n);
    while (n > 0)
        free(pieces[--n]);
    return 0;
}
