// The finaliser and the end of the program.
#include "state/program_end.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "state/global_state.h"

namespace lanvorn {

namespace {
void (*registeredFinaliser)() = nullptr;
bool finaliserDone = false;
bool atExitHooked = false;

EndHandler& endHandler() {
    static EndHandler h;
    return h;
}

void runFinaliserAtExit() { runFinaliser(); }
}  // namespace

void freeGlobals() { resetGlobals(); }

void registerFinaliser(void (*finaliser)()) {
    registeredFinaliser = finaliser;
    finaliserDone = false;
    // A normal return from main runs it after the windows are gone.
    if (!atExitHooked) {
        atExitHooked = true;
        std::atexit(runFinaliserAtExit);
    }
}

void runFinaliser() {
    if (finaliserDone || !registeredFinaliser) return;
    finaliserDone = true;
    registeredFinaliser();
}

void endProgram(int exitCode) {
    if (auto& h = endHandler()) {
        h(exitCode);
        return;
    }
    runFinaliser();
    std::fflush(nullptr);
    // No static destructors: the toolkit may still hold windows that must not outlive its own
    // globals; the kernel frees the rest (and releases the single-instance lock).
    std::_Exit(exitCode);
}

EndHandler setEndHandler(EndHandler handler) { return std::exchange(endHandler(), std::move(handler)); }

}  // namespace lanvorn
