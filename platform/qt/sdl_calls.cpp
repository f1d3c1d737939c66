// Looking up the SDL2_mixer calls in the library, once.
#include "platform/qt/sdl_calls.h"

#include <dlfcn.h>

namespace platform::sdl_calls {

const SdlCalls* loadSdl() {
    static const SdlCalls* const loaded = []() -> const SdlCalls* {
        void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return nullptr;
        static SdlCalls calls;
        bool complete = true;
        // dlsym on the mixer's handle also searches the libraries it depends on (SDL2 itself).
#define LANVORN_SDL_RESOLVE(name)                                            \
    calls.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
    complete = complete && calls.name != nullptr;
        LANVORN_SDL_CALLS(LANVORN_SDL_RESOLVE)
#undef LANVORN_SDL_RESOLVE
        return complete ? &calls : nullptr;
    }();
    return loaded;
}

}  // namespace platform::sdl_calls
