/* Where programs written for the classic DOS compilers look for delay: here
 * it is the BGI kit's own (graphics.h), which keeps the window live while
 * it sleeps. */
#ifndef BGI_DOS_H
#define BGI_DOS_H

#include <graphics.h>

#endif
