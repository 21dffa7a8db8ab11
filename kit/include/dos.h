/* Where programs written for the classic DOS compilers look for delay and
 * the speaker: delay is the BGI kit's own (graphics.h), which keeps the
 * window live while it sleeps. */
#ifndef BGI_DOS_H
#define BGI_DOS_H

#include <graphics.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A square wave at frequency hertz (up to 20000) through the system's
 * audio until nosound or the next sound; without an audio device, silence
 * and no error. */
void sound(unsigned frequency);
void nosound(void);

#ifdef __cplusplus
}
#endif

#endif
