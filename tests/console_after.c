/* random(n) with <stdlib.h> included after the kit's header, as GNU C,
 * where <stdlib.h> declares POSIX's random() too. */
#include <graphics.h>
#include <stdlib.h>

int roll(void)
{
    return random(6) + 1;
}
