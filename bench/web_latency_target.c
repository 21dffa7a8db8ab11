/* For the web page's bench: twenty changes a tenth of a second apart, each
 * said with the moment its drawing call began (absolute milliseconds, the
 * page's clock). */
#include <emscripten/emscripten.h>
#include <graphics.h>
#include <stdio.h>

int main(void)
{
    int i;
    if (initwindow(600, 400, "latency") != 0)
        return 1;
    for (i = 0; i < 20; i++) {
        delay(100);
        const double at = EM_ASM_DOUBLE({ return performance.timeOrigin + performance.now(); });
        putpixel(i, 0, WHITE);
        printf("drawn %.3f\n", at);
    }
    printf("done\n");
    closegraph();
    return 0;
}
