// The SDL2_mixer calls the sound service makes, looked up when the first sound plays.
//
// The SDL libraries bring some forty more shared libraries with them (decoders, a synthesiser,
// sound-server clients). Linking them would load all of that at every start, costing start-up
// time and memory also when no sound ever plays; they are opened on the first sound instead.
#pragma once

#define SDL_MAIN_HANDLED  // these files have no main(); keep SDL from renaming one
#include <SDL.h>
#include <SDL_mixer.h>

namespace platform::sdl_calls {

#define LANVORN_SDL_CALLS(X) \
    X(SDL_SetHint)           \
    X(SDL_InitSubSystem)     \
    X(SDL_QuitSubSystem)     \
    X(Mix_SetSoundFonts)     \
    X(Mix_Init)              \
    X(Mix_OpenAudio)         \
    X(Mix_Quit)              \
    X(Mix_AllocateChannels)  \
    X(Mix_HookMusicFinished) \
    X(Mix_HaltChannel)       \
    X(Mix_FreeChunk)         \
    X(Mix_CloseAudio)        \
    X(Mix_Playing)           \
    X(SDL_RWFromConstMem)    \
    X(SDL_LoadWAV_RW)        \
    X(SDL_FreeWAV)           \
    X(SDL_BuildAudioCVT)     \
    X(SDL_ConvertAudio)      \
    X(Mix_QuickLoad_RAW)     \
    X(Mix_PlayChannel)       \
    X(Mix_HaltMusic)         \
    X(Mix_FreeMusic)         \
    X(Mix_LoadMUS_RW)        \
    X(Mix_PlayMusic)         \
    X(Mix_PlayingMusic)      \
    X(Mix_HookMusic)         \
    X(Mix_QuerySpec)

struct SdlCalls {
#define LANVORN_SDL_POINTER(name) decltype(&::name) name = nullptr;
    LANVORN_SDL_CALLS(LANVORN_SDL_POINTER)
#undef LANVORN_SDL_POINTER
};

// The calls, or nullptr when SDL2_mixer is not installed or lacks one of them.
const SdlCalls* loadSdl();

// Only valid once the device is open (loadSdl() has succeeded).
inline const SdlCalls& sdl() { return *loadSdl(); }

}  // namespace platform::sdl_calls
