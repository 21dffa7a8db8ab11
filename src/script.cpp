// The delay: 26 x ile turns of an empty loop, the only clock the
// demonstration has, so its pace follows the speed of the processor.
#include "script.h"

void czekaj(std::uint32_t ile)
{
    for (std::uint32_t i = 0; i < ile; i++)
        for (std::int32_t j = 0; j <= 25; j++)
            // An empty asm that may change j: the compiler must run every turn
            // and cannot fold the loops, yet j stays in a register.
            __asm__ volatile("" : "+r"(j));
}
