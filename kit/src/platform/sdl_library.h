// SDL's subsystems, which the window and the speaker start and stop from
// threads of their own: SDL_InitSubSystem and SDL_QuitSubSystem under one
// lock, and SDL_Quit once the last of them has stopped.
#pragma once

#include <SDL.h>

namespace bgi::sdl {

// SDL_InitSubSystem's answer: 0, or negative with SDL_GetError's reason.
int start(Uint32 subsystem);
void stop(Uint32 subsystem);

} // namespace bgi::sdl
