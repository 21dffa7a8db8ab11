/* Where programs written for the classic DOS compilers look for getch and
 * kbhit: here they are the BGI kit's own (graphics.h), reading the keys
 * typed into its window. */
#ifndef BGI_CONIO_H
#define BGI_CONIO_H

#include <graphics.h>

#endif
