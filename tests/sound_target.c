/* The speaker as a handout plays a scale: 440 Hz, a pause, then 1000 Hz,
 * each for 300 ms, without any window. */
#include <dos.h>
#include <stdio.h>

int main(void)
{
    sound(440);
    delay(300);
    nosound();
    delay(200);
    sound(1000);
    delay(300);
    nosound();
    printf("played\n");
    return 0;
}
