#include "platform/sdl_library.h"

#include <mutex>

namespace bgi::sdl {

namespace {

// Never destroyed: the kit's state, made before it, stops SDL at exit.
std::mutex& lock()
{
    static auto* m = new std::mutex;
    return *m;
}

} // namespace

int start(Uint32 subsystem)
{
    std::lock_guard g(lock());
    return SDL_InitSubSystem(subsystem);
}

void stop(Uint32 subsystem)
{
    std::lock_guard g(lock());
    SDL_QuitSubSystem(subsystem);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

} // namespace bgi::sdl
